#pragma once
// Writing a file so that it appears only whole.
//
// QSaveFile writes into a temporary file beside the file and renames it over the file at
// commit(). Opened buffered, it keeps writes under 16 KB in memory and writes them out inside
// commit(), which does not look at that last write: a temporary file cut short by a full disk
// would take the place of a good file and be reported as saved. Here every byte is written
// and flushed, and the counts checked, before anything is committed.
#include <QByteArray>
#include <QString>

class QIODevice;
class QSaveFile;

namespace kvr {

// Writes all of `bytes` to `device`; a file is flushed to the operating system too. False
// when any of it did not get there (the file's error says why).
bool writeWhole(QIODevice& device, const QByteArray& bytes);

// writeWhole into an open QSaveFile, then its commit: true only when the file now holds
// `bytes` exactly. On false nothing is committed: once `file` is destroyed its temporary
// file is gone, and a file of that name is as it was.
bool commitWhole(QSaveFile& file, const QByteArray& bytes);

// The same for a file written in one go: `path` holds `bytes`, or is as it was.
bool saveWhole(const QString& path, const QByteArray& bytes);

}  // namespace kvr
