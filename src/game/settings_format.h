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
//   [Section]            percent-escaped names ("%General" for a section called General,
//                        in any case)
//   Key=value            "sub/key" written "sub\key"; values escaped and quoted as QSettings
//                        does; a value starting with '@' is doubled ("@@")
//   ; comment            from a ';' outside quotes to the end of the line
//
// Reading reads every text as QSettings' IniFormat reader does, so that no file reads worse
// for this format than for Qt's: a byte-order mark at the start is passed over, each value is
// decoded from UTF-8 as one piece, and a line it cannot place is skipped, never an error.
// Where the two differ:
//   - a quote opened and never closed ends at the first line break after it; QSettings
//     takes the rest of the file into that one value;
//   - values of Qt's own types ("@ByteArray(...)", "@Variant(...)", "@Rect(...)" and the
//     like), which this program never writes, are kept as the text that stood in the file,
//     held as UTF-8 bytes, and written back as they stood; QSettings makes them values of
//     their types, and reads a "@Rect(...)" with the wrong count of numbers as text;
//   - a key that two sections name alike ("a\b" before any section and "b" in [a]) takes the
//     value of the section whose name sorts last; QSettings takes the value of the section
//     it happens to read last.
// The writer writes the text QSettings writes for the same keys and values, byte for byte,
// but for the order of the sections: those of a file read in keep their file order in
// QSettings and follow key order here.
#include <QSettings>

namespace kvr {

// The format, registered once with the extension "conf" (the user's store keeps its name).
QSettings::Format settingsFileFormat();

// The text the writer puts in the file for `values`, and what the reader makes of a text.
QByteArray settingsFileText(const QSettings::SettingsMap& values);
QSettings::SettingsMap parseSettingsFileText(const QByteArray& text);

}  // namespace kvr
