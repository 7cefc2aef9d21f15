/*
 * Loads a foreign file whole into memory and reads nine rows of nine values per record, placed by
 * header, value, line and record widths that five bars set. open checks the file on disk and hands
 * its bytes to openBytes, which resets the layout and the bars' maxima. Each move handler clamps
 * its value, adjusts the widths that depend on it, recomputes the record-number maximum, takes the
 * record number back from the bar and redraws the byte grids. Every read goes through byteAt, so
 * an offset past the end counts as missing.
 */
#include "checker/model/foreign_file.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace kvr {

namespace fs = std::filesystem;

ForeignFile::OpenResult ForeignFile::open(const fs::path& path) {
    std::error_code ec;
    // Only a regular file is read: a pipe or a device is never waited on.
    if (!fs::is_regular_file(path, ec) || ec) return OpenResult::ReadError;
    const auto size = fs::file_size(path, ec);
    if (ec) return OpenResult::ReadError;
    // Fewer than 81 bytes cannot hold one record of 81 one-byte values.
    if (size < 81) return OpenResult::TooSmall;
    if (size > uintmax_t(kMaxBytes)) return OpenResult::TooLarge;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    std::ifstream in(path, std::ios::binary);
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size())) ||
        in.gcount() != std::streamsize(bytes.size()))
        return OpenResult::ReadError;
    return openBytes(path.string(), std::move(bytes));
}

ForeignFile::OpenResult ForeignFile::openBytes(const std::string& name, std::vector<uint8_t> bytes) {
    if (bytes.size() < 81) return OpenResult::TooSmall;
    if (int64_t(bytes.size()) > kMaxBytes) return OpenResult::TooLarge;
    name_ = name;
    bytes_ = std::move(bytes);
    HeaderLength = 0;
    ValueWidth = 1;
    LineWidth = 9;
    RecordLength = 81;
    RecordNumber = recordBar = recordLabel = 1;
    // For a 1000-byte file, headerMax = min(919, 500) = 500 and lengthMax = min(1000, 32767) =
    // 1000.
    headerMax = std::min(length() - RecordLength, 500);
    lengthMax = std::min(length() - HeaderLength, 32767);
    // Guarded, because showForeignRecord follows here anyway; 1000 bytes give 12 whole records,
    // which the bar caps at 10.
    setRecordMax(true);
    // A new file starts in Adjust mode, so that navigation and imports stay within it.
    importMode = false;
    showForeignRecord();
    dump.clear();  // the dump of the file before is no record of this one
    return OpenResult::Opened;
}

int ForeignFile::recordCount() const {
    if (!inHand() || RecordLength <= 0) return 0;
    return std::max(0, (length() - HeaderLength) / RecordLength);
}

int64_t ForeignFile::cellOffset(int n, int r, int c) const {
    // Example: header 10, record 2 of length 100, row 1 of width 12 and column 3 of width 1 give
    // 10 + 100 + 12 + 3 = 125.
    return int64_t(HeaderLength) + int64_t(n - 1) * RecordLength + int64_t(r) * LineWidth + int64_t(c) * ValueWidth;
}

int ForeignFile::byteAt(int64_t offset) const {
    if (offset < 0 || offset >= int64_t(bytes_.size())) return -1;
    return bytes_[size_t(offset)];
}

int ForeignFile::cellValue(int n, int r, int c, bool asAscii) const {
    const int b = byteAt(cellOffset(n, r, c));
    if (b < 0) return kMissing;
    if (!asAscii) return b;
    // In the Ascii form '7' gives 7, and a space or a letter gives 0.
    return b >= '0' && b <= '9' ? b - '0' : 0;
}

void ForeignFile::showForeignRecord() {
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            const int b = byteAt(cellOffset(RecordNumber, r, c));
            const size_t cell = size_t(9 * r + c);
            // The first 81 labels hold the byte in decimal and the next 81 hold it as a character;
            // a missing byte leaves both empty.
            label3[cell] = b < 0 ? std::string() : std::to_string(b);
            label3[81 + cell] = b < 0 ? std::string() : std::string(1, char(b));
        }
}

void ForeignFile::dumpForeignRecord() {
    dump.clear();
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            const int b = byteAt(cellOffset(RecordNumber, r, c));
            if (b < 0) continue;  // beyond the end of the file: nothing
            dump += ascii ? std::string(1, char(b)) : std::to_string(b);
        }
}

void ForeignFile::setRecordMax(bool guarded) {
    recordMax = std::clamp(recordCount(), 1, 10);
    if (recordBar > recordMax) {
        recordBar = recordMax;
        // Only moveRecordLength passes false, so its lowered bar selects and dumps the new record.
        if (!guarded) moveRecordBar(recordBar);
    }
}

void ForeignFile::clampHeader() {
    // Pulls the header back until header plus record fits the file, but never below 0.
    if (int64_t(HeaderLength) + RecordLength > length()) HeaderLength = std::max(0, length() - RecordLength);
}

void ForeignFile::moveHeader(int value) {
    if (!inHand()) return;
    HeaderLength = std::clamp(value, 0, headerMax);
    // The floor of 81 keeps the record-length range nonempty even when the header leaves fewer
    // bytes.
    lengthMax = std::max(81, std::min(length() - HeaderLength, 32767));
    RecordLength = std::min(RecordLength, lengthMax);
    setRecordMax(true);
    takeRecordNumberBack();
    showForeignRecord();
}

void ForeignFile::moveRecordLength(int value) {
    if (!inHand()) return;
    RecordLength = std::clamp(value, 81, lengthMax);
    setRecordMax(false);
    takeRecordNumberBack();
    showForeignRecord();
}

void ForeignFile::moveLineWidth(int value) {
    if (!inHand()) return;
    const int spare = std::max(0, RecordLength - 9 * LineWidth);
    LineWidth = std::clamp(value, 9, 100);
    // Nine values must fit in one line, so value width 2 with line width 15 drops to 1.
    if (LineWidth < 9 * ValueWidth) ValueWidth = LineWidth / 9;
    // A record longer than the bar allows is cut to its maximum.
    RecordLength = std::min(9 * LineWidth + spare, lengthMax);
    clampHeader();
    setRecordMax(true);
    takeRecordNumberBack();
    showForeignRecord();
}

void ForeignFile::moveValueWidth(int value) {
    if (!inHand()) return;
    const int lineSpare = std::max(0, LineWidth - 9 * ValueWidth);
    const int recordSpare = std::max(0, RecordLength - 9 * LineWidth);
    ValueWidth = std::clamp(value, 1, 5);
    LineWidth = std::min(9 * ValueWidth + lineSpare, 100);
    RecordLength = std::min(9 * LineWidth + recordSpare, lengthMax);
    clampHeader();
    setRecordMax(true);
    takeRecordNumberBack();
    showForeignRecord();
}

void ForeignFile::moveRecordBar(int value) {
    if (!inHand()) return;
    recordBar = std::clamp(value, 1, recordMax);
    RecordNumber = recordLabel = recordBar;
    showForeignRecord();
    dumpForeignRecord();
}

void ForeignFile::chooseMode(bool import) {
    if (!inHand()) return;
    importMode = import;
    if (import) {
        // The count is taken only here; showRecord clamps to it even if the layout changes
        // afterwards.
        RecordCount = recordCount();
        return;
    }
    takeRecordNumberBack();
    showForeignRecord();
}

void ForeignFile::showRecord(int n) {
    if (!inHand() || !importMode) return;
    // With a count of zero, record 1 can still be chosen.
    RecordNumber = std::clamp(n, 1, std::max(RecordCount, 1));
    showForeignRecord();
    dumpForeignRecord();
}

}  // namespace kvr
