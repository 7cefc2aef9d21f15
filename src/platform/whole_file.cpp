#include "platform/whole_file.h"

#include <QFileDevice>
#include <QSaveFile>

namespace kvr {

bool writeWhole(QIODevice& device, const QByteArray& bytes) {
    if (device.write(bytes) != bytes.size()) return false;
    // A file device may still hold the tail in its buffer: a write that fails there shows
    // only in flush().
    auto* file = qobject_cast<QFileDevice*>(&device);
    return !file || file->flush();
}

bool commitWhole(QSaveFile& file, const QByteArray& bytes) { return writeWhole(file, bytes) && file.commit(); }

bool saveWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && commitWhole(file, bytes);
}

}  // namespace kvr
