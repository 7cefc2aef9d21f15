#pragma once
// The three fixed-length record formats of the data folder, and record access by number.
//
// Every file is a plain run of records of one length: no header, no trailer, no gaps.
// Record n (1-based) occupies bytes (n-1)*size .. n*size-1. Integers are little-endian
// two's complement; "16" below = signed 16-bit, "32" = signed 32-bit, bytes unsigned.
//
//   PuzzleRecord    166 bytes   "Sudoku_<Level>.sds"  one per sudoku of the level
//     0   81 bytes  Givens      0 empty, 1..9 given
//     81  81 bytes  Solution    1..9
//     162 16        BestMinutes
//     164 16        BestSeconds 0..59   (0:00 = no time to beat yet)
//
//   ProgressRecord 1449 bytes   "Sudoku_<Level>.sdl"  the saved game slot, same number as the sudoku
//     0    81 bytes      CellValues     0 empty
//     81   16            SavedMinutes
//     83   16            SavedSeconds   0..59
//     85   81 x 16       SavedMarks     bit d set = candidate d shown (1022 = all nine)
//     247  16            SavedStepCount 0..100
//     249  100 x 16      SavedAction    move-history steps 1..100, then
//     449  100 x 16      SavedCell      cell, cell mask, column, row and box masks
//     649  100 x 16      SavedCellMask
//     849  100 x 16      SavedColumnMask
//     1049 100 x 16      SavedRowMask
//     1249 100 x 16      SavedBoxMask
//
//   LevelRecord      26 bytes   "LevelsLog.ksl"       record number = level
//     0  32 LastNumber   4  16 SavedFlag (-1/0)   6 16 LevelBestMinutes  8 16 LevelBestSeconds
//     10 32 SolveCount  14  32 TotalMinutes      18 32 TotalSeconds     22 16 AverageMinutes
//     24 16 AverageSeconds
//
// In memory every count, number and time is 32-bit; encoding clamps a value to its
// field's range. Decoded records are checked with valid(): a value outside its
// documented range marks the record as damaged input.
//
// Record access (RecordFile) follows the file rules of the program: the count is the
// number of WHOLE records (a partial last record is ignored); reading gives zeros for
// bytes beyond the end; writing beyond the end extends the file with zero records;
// every operation opens and closes the file and reports failure through its result. Only a
// regular file is opened: a pipe, device or folder under a record file's name is never
// waited on and counts as a file that cannot be opened (its count is 0).
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace kvr {

struct PuzzleRecord {
    static constexpr int kSize = 166;
    static constexpr int kBestTimeAt = 162;  // BestMinutes, BestSeconds: the last four bytes
    std::array<uint8_t, 81> Givens{};
    std::array<uint8_t, 81> Solution{};
    int BestMinutes = 0;
    int BestSeconds = 0;
    bool operator==(const PuzzleRecord&) const = default;

    std::array<uint8_t, kSize> encode() const;
    static PuzzleRecord decode(std::span<const uint8_t, kSize> bytes);
    bool valid() const;
    // Whether Solution is a complete grid (every row, column and box holds 1..9 once) that
    // keeps every given. A record whose solution fails this is damaged wherever the
    // solution would be shown or printed.
    bool solutionSolvesGivens() const;
    // Whether the best time lies in its range (minutes 0 or more, seconds 0..59); a time
    // outside it counts as no time (0:00).
    bool bestTimeValid() const { return BestMinutes >= 0 && BestSeconds >= 0 && BestSeconds <= 59; }
    void clearDamagedBestTime() {
        if (!bestTimeValid()) BestMinutes = BestSeconds = 0;
    }
};

struct ProgressRecord {
    static constexpr int kSize = 1449;
    static constexpr int kSteps = 100;
    std::array<uint8_t, 81> CellValues{};
    int SavedMinutes = 0;
    int SavedSeconds = 0;
    std::array<int, 81> SavedMarks{};
    int SavedStepCount = 0;
    // Index 0 is step 1.
    std::array<int, kSteps> SavedAction{};
    std::array<int, kSteps> SavedCell{};
    std::array<int, kSteps> SavedCellMask{};
    std::array<int, kSteps> SavedColumnMask{};
    std::array<int, kSteps> SavedRowMask{};
    std::array<int, kSteps> SavedBoxMask{};
    bool operator==(const ProgressRecord&) const = default;

    std::array<uint8_t, kSize> encode() const;
    static ProgressRecord decode(std::span<const uint8_t, kSize> bytes);
    // Checks the digits, the clock, the step count and the steps in effect (1..SavedStepCount).
    bool valid() const;
    // An all-zero record holds no saved game.
    bool empty() const { return *this == ProgressRecord{}; }
};

struct LevelRecord {
    static constexpr int kSize = 26;
    int LastNumber = 0;
    int SavedFlag = 0;
    int LevelBestMinutes = 0;
    int LevelBestSeconds = 0;
    int SolveCount = 0;
    int TotalMinutes = 0;
    int TotalSeconds = 0;
    int AverageMinutes = 0;
    int AverageSeconds = 0;
    bool operator==(const LevelRecord&) const = default;

    // Whether the record names a saved game to continue (of sudoku `number`, when given).
    bool namesSavedGame() const { return LastNumber >= 1 && SavedFlag != 0; }
    bool namesSavedGame(int number) const { return namesSavedGame() && LastNumber == number; }

    std::array<uint8_t, kSize> encode() const;
    static LevelRecord decode(std::span<const uint8_t, kSize> bytes);
    bool valid() const;
};

// File names in the data folder; levels 1 (Easy) to 9 (Outlaw). Out-of-range levels give "".
namespace files {
std::string levelName(int level);       // "Easy" .. "Outlaw"
std::string collectionName(int level);  // "Sudoku_Easy.sds"
std::string saveName(int level);        // "Sudoku_Easy.sdl"
inline constexpr const char* kLevelLog = "LevelsLog.ksl";
// The names of the nine collections, their save files and the level log.
std::vector<std::string> dataFileNames();
}  // namespace files

// Raw record access by 1-based number over one file path.
class RecordFileBase {
public:
    RecordFileBase(std::filesystem::path path, int recordSize) : path_(std::move(path)), size_(recordSize) {}
    const std::filesystem::path& path() const { return path_; }
    // Whole records in the file; a missing or unreadable file holds none. Never creates the file.
    int count() const;
    // Reads record n into out (zeros for missing bytes). Creates the file, empty, when missing.
    // False when n < 1 or the file cannot be opened or read.
    bool readRaw(int n, std::span<uint8_t> out) const;
    // Writes record n, extending the file with zero records when it is shorter. The record
    // is written whole, or the file stays byte for byte as it was: a write cut off part-way
    // (a full disk, a quota, a file size limit inside the record) is taken back, checked.
    bool writeRaw(int n, std::span<const uint8_t> bytes) const;
    // Writes record n only when it already exists (n <= count()); never extends the file.
    bool overwriteRaw(int n, std::span<const uint8_t> bytes) const;

    // What a write of record n may change, kept to be put back: whether the file was
    // missing, its length, and the record's bytes it held (none past its end).
    struct Kept {
        bool missing = false;
        int64_t length = 0;
        int64_t at = 0;
        std::vector<uint8_t> bytes;
    };
    // Keeps what a write of record n may change; false when the file cannot be read (a
    // missing file can: it is kept as missing). Costs one record, whatever the file's length.
    bool keep(int n, Kept& out) const;
    // Puts `kept` back after later writes of that record: its bytes written again and the
    // file cut to its old length, or removed when it was missing. True when a read-back
    // finds the file as it was.
    bool putBack(const Kept& kept) const;

protected:
    std::filesystem::path path_;
    int size_;
};

template <class R> class RecordFile : public RecordFileBase {
public:
    explicit RecordFile(std::filesystem::path path) : RecordFileBase(std::move(path), R::kSize) {}
    bool read(int n, R& out) const {
        std::array<uint8_t, R::kSize> b{};
        const bool ok = readRaw(n, b);
        out = R::decode(b);
        return ok;
    }
    bool write(int n, const R& r) const { return writeRaw(n, r.encode()); }
    bool overwrite(int n, const R& r) const { return overwriteRaw(n, r.encode()); }
    // Appends at count + 1 (a partial last record is overwritten). Returns the new number, 0 on failure.
    int append(const R& r) const {
        const int n = count() + 1;
        return write(n, r) ? n : 0;
    }
    // Reads every whole record; false when the file cannot be read.
    bool readAll(std::vector<R>& out) const;
};

// Replaces the whole file by the given records: writes a temporary file beside it ("2" and
// the file's name), then renames it over the original in one step. On failure the original
// stays as it was.
bool rebuildFile(const std::filesystem::path& path, std::span<const uint8_t> bytes);

template <class R> bool rebuildRecords(const std::filesystem::path& path, std::span<const R> records) {
    std::vector<uint8_t> bytes;
    bytes.reserve(records.size() * R::kSize);
    for (const R& r : records) {
        const auto b = r.encode();
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    return rebuildFile(path, bytes);
}

// Writes `bytes` as a new file `path`, flushed and synced to the disk; a file or link left
// under the name goes first, a folder there makes the write fail. On failure nothing stays
// under the name. `step`, when given, is asked halfway through ("write half") and before the
// sync ("sync"); false makes the write fail there (a seam for crash-safety tests).
bool writeNewFileSynced(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                        bool (*step)(const char* name) = nullptr);

// The temporary name rebuildFile writes under, beside `path`.
std::filesystem::path rebuildTemporaryPath(const std::filesystem::path& path);

bool readWholeFile(const std::filesystem::path& path, std::vector<uint8_t>& out);

template <class R> bool RecordFile<R>::readAll(std::vector<R>& out) const {
    out.clear();
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path_, bytes)) return false;
    const size_t n = bytes.size() / R::kSize;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i)
        out.push_back(R::decode(std::span<const uint8_t, R::kSize>(bytes.data() + i * R::kSize, R::kSize)));
    return true;
}

using PuzzleFile = RecordFile<PuzzleRecord>;
using ProgressFile = RecordFile<ProgressRecord>;
using LevelLogFile = RecordFile<LevelRecord>;

}  // namespace kvr
