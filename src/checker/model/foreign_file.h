#pragma once
// A foreign sudoku file in hand and the layout that finds the 81 values of each of its
// records, with the five layout bars of the checker window (their values, maxima and
// labels), the two byte grids of the record shown and its text dump.
//
//   bytes        the whole file (at most kMaxBytes), read once when it is opened
//   layout       HeaderLength  bytes before the first record       0 .. headerMax (<= 500)
//                ValueWidth    bytes from one value to the next     1 .. 5
//                LineWidth     bytes from one row to the next       9 .. 100
//                RecordLength  bytes from one record to the next    81 .. lengthMax (<= 32767)
//   offset(n, r, c) = HeaderLength + (n - 1) * RecordLength + r * LineWidth + c * ValueWidth
//
// Only the byte at such an offset is read. Every offset is checked against the file's
// length before its byte is read, whatever the layout says: a value beyond the end of the
// file is missing (shown as nothing, and not a sudoku value). The bars' handlers keep every
// field within its range, so a record always starts inside the file, but rows longer than
// the record can still reach past its end.
//
// The bars of the window mirror this state; a bar the program moves itself never runs a
// handler again (the window sets them with their signals blocked). The one place where a
// lowered bar does run its handler is the record-number bar lowered by a record-length
// move: the record shown then changes and its dump is written, as when the user moves it.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kvr {

class ForeignFile {
public:
    static constexpr int64_t kMaxBytes = 64LL << 20;  // larger files are not read
    static constexpr int kMissing = 256;              // cellValue beyond the end of the file

    enum class OpenResult { Opened, TooSmall, TooLarge, ReadError };
    // Reads the whole file. Anything but Opened leaves the file in hand, the layout and the
    // display as they were. Opened resets the layout, shows record 1 and returns to Adjust mode.
    OpenResult open(const std::filesystem::path& path);
    // The same from bytes already in memory (the file's name is only remembered).
    OpenResult openBytes(const std::string& name, std::vector<uint8_t> bytes);

    bool inHand() const { return !bytes_.empty(); }
    const std::string& name() const { return name_; }
    int length() const { return int(bytes_.size()); }

    // --- the layout ---
    int HeaderLength = 0, ValueWidth = 1, LineWidth = 9, RecordLength = 81;
    int RecordNumber = 1, RecordCount = 0;
    int headerMax = 0, lengthMax = 81, recordMax = 1;  // the bars' maxima (their minima never change)
    int recordBar = 1;                                 // the record-number bar's value
    int recordLabel = 1;                               // the number LabelRecord shows

    // Whole records after the header.
    int recordCount() const;
    int64_t cellOffset(int n, int r, int c) const;
    // The byte at an offset; -1 outside the file.
    int byteAt(int64_t offset) const;
    // The value of row r, column c of record n: the byte (binary), or 0..9 for the digits and
    // 0 for any other byte (ascii); kMissing beyond the end of the file.
    int cellValue(int n, int r, int c, bool ascii) const;

    // --- the bars moved by the user (values outside the bar's range are brought into it) ---
    void moveHeader(int value);
    void moveRecordLength(int value);
    void moveLineWidth(int value);
    void moveValueWidth(int value);
    void moveRecordBar(int value);

    // --- the mode and the form of the dump ---
    bool importMode = false;  // Option2: Adjust (false) or Import
    bool ascii = false;       // Option1: Binary filedump (false) or Ascii filedump
    // Adjust mode takes the record number back from the bar and shows it; Import mode
    // counts the records. The caller sets the buttons.
    void chooseMode(bool import);
    // The navigation of Import mode (the buttons keep it within 1..RecordCount).
    void showRecord(int n);

    // --- what the window shows ---
    std::array<std::string, 162> label3;  // the bytes of the record shown: decimal, then as characters
    std::string dump;                     // SudTekst: the text dump, raw bytes in the Ascii form
    std::string headerLabel() const { return "File Header Length : " + std::to_string(HeaderLength); }
    std::string widthLabel() const { return "Value Width : " + std::to_string(ValueWidth); }
    std::string lineLabel() const { return "Line Width : " + std::to_string(LineWidth); }
    std::string lengthLabel() const { return "Record Length : " + std::to_string(RecordLength); }
    std::string recordLabelText() const { return "Record Number : " + std::to_string(recordLabel); }

    // Shows record RecordNumber in the two byte grids.
    void showForeignRecord();
    // Writes the text dump of record RecordNumber.
    void dumpForeignRecord();

private:
    // The record-number bar's maximum from the record count; a lowered value runs the
    // bar's own handling unless the program is inside a guarded change.
    void setRecordMax(bool guarded);
    void takeRecordNumberBack() { RecordNumber = recordLabel = recordBar; }
    // Keeps the header and the record inside the file after a width change.
    void clampHeader();

    std::string name_;
    std::vector<uint8_t> bytes_;
};

}  // namespace kvr
