#pragma once
// The settings file's format: the INI text QSettings reads and writes in its IniFormat, so a
// file either side wrote reads on the other, registered as a format of its own for one
// reason: its writer checks that the whole text reached the file. QSettings writes through a
// QSaveFile that it commits without looking at the last buffered write, so on a full disk
// IniFormat renames a cut (even empty) file over the settings and reports no error. A write
// function that fails keeps QSettings from committing: the file stays as it was and the
// store's status becomes AccessError, the values still waiting to be written.
//
//   [General]            keys without a section
//   [Section]            percent-escaped names ("%General" for a section called General)
//   Key=value            "sub/key" written "sub\key"; values escaped and quoted as QSettings
//                        does; a value starting with '@' is doubled ("@@")
//   ; comment            from a ';' outside quotes to the end of the line
//
// Reading is forgiving: a line it cannot place is skipped, never an error. Values this
// program never writes (lists, Qt's "@Variant(...)"-style values) are kept as the text that
// stood in the file, held as a QByteArray, and written back unchanged.
#include <QSettings>

namespace kvr {

// The format, registered once with the extension "conf" (the user's store keeps its name).
QSettings::Format settingsFileFormat();

// The text the writer puts in the file for `values`, and what the reader makes of a text.
QByteArray settingsFileText(const QSettings::SettingsMap& values);
QSettings::SettingsMap parseSettingsFileText(const QByteArray& text);

}  // namespace kvr
