// Record layouts and record access of the level collection, save and level log files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>
#include <algorithm>
#include <vector>

#include "../ui/file_size_limit.h"
#include "core/records.h"

namespace fs = std::filesystem;
using namespace kvr;

namespace {

class TempDir {
public:
    TempDir() {
        path_ = fs::temp_directory_path() /
                ("kvr-records-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

std::vector<uint8_t> bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Reads two little-endian bytes as a signed 16-bit value, so the bytes FF FF give -1, as the level
// record's field at byte 4 expects.
int le16(const uint8_t* b) { return int16_t(uint16_t(b[0] | (b[1] << 8))); }
// Reads four little-endian bytes as a signed 32-bit value; the top byte is widened to uint32_t
// before its shift so it never lands in the sign bit of an int.
int le32(const uint8_t* b) { return int32_t(uint32_t(b[0] | (b[1] << 8) | (b[2] << 16) | (uint32_t(b[3]) << 24))); }

// Builds a record that differs by seed, for byte-layout and file tests only: Givens are (7i +
// seed) mod 10, so some cells are 0, and Solution is 1 + (i + seed) mod 9; with seed 3, cell 0
// gets given 3 and solution 4. The solution is not a valid grid.
PuzzleRecord samplePuzzle(int seed) {
    PuzzleRecord r;
    for (int i = 0; i < 81; ++i) {
        r.Givens[i] = uint8_t((i * 7 + seed) % 10);
        r.Solution[i] = uint8_t(1 + (i + seed) % 9);
    }
    r.BestMinutes = 4;
    r.BestSeconds = 7;
    return r;
}

}  // namespace

// Layout is 81 given bytes, 81 solution bytes, then two 16-bit little-endian time fields at bytes
// 162 and 164, for 166 bytes in all.
TEST(Records, PuzzleRecordLayout) {
    const PuzzleRecord r = samplePuzzle(3);
    const auto b = r.encode();
    ASSERT_EQ(b.size(), 166u);
    for (int i = 0; i < 81; ++i) {
        EXPECT_EQ(b[i], r.Givens[i]);
        EXPECT_EQ(b[81 + i], r.Solution[i]);
    }
    EXPECT_EQ(le16(&b[162]), 4);  // BestMinutes
    EXPECT_EQ(le16(&b[164]), 7);  // BestSeconds
    EXPECT_EQ(PuzzleRecord::decode(b), r);
}

// Layout: 81 cell bytes, minutes at 81, seconds at 83, 81 16-bit marks from 85 to 246, the step
// count at 247, then six arrays of 100 16-bit entries of 200 bytes each, starting at 249, 449,
// 649, 849, 1049 and 1249.
TEST(Records, ProgressRecordLayout) {
    // A game of three steps: a placement in A1, a removed candidate, a reset cell.
    ProgressRecord r;
    r.CellValues[0] = 5;
    r.SavedMinutes = 12;
    r.SavedSeconds = 34;
    r.SavedMarks[0] = 0;          // filled cell
    // Digit d is bit d of a mark, so 2 + 512 shows candidates 1 and 9 and bit 0 is never a digit
    // (the value 1 is rejected below).
    r.SavedMarks[1] = 2 + 512;    // candidates 1 and 9 shown
    r.SavedStepCount = 3;
    const int actions[3] = {5, -3, 15}, cells[3] = {0, 1, 2};
    for (int k = 0; k < 3; ++k) {
        r.SavedAction[k] = actions[k];
        r.SavedCell[k] = cells[k];
        r.SavedCellMask[k] = 1 << k;
        // Every array gets its own values per step, so a field stored at another array's offset
        // would fail its check.
        r.SavedColumnMask[k] = 0x100 >> k;
        r.SavedRowMask[k] = 0x0F0 + k;
        r.SavedBoxMask[k] = 0x1FF - k;
    }
    const auto b = r.encode();
    ASSERT_EQ(b.size(), 1449u);
    EXPECT_EQ(b[0], 5);
    EXPECT_EQ(le16(&b[81]), 12);
    EXPECT_EQ(le16(&b[83]), 34);
    EXPECT_EQ(le16(&b[85]), 0);
    EXPECT_EQ(le16(&b[87]), 514);
    EXPECT_EQ(le16(&b[247]), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(le16(&b[249 + 2 * k]), actions[k]);
        EXPECT_EQ(le16(&b[449 + 2 * k]), cells[k]);
        EXPECT_EQ(le16(&b[649 + 2 * k]), 1 << k);
        EXPECT_EQ(le16(&b[849 + 2 * k]), 0x100 >> k);
        EXPECT_EQ(le16(&b[1049 + 2 * k]), 0x0F0 + k);
        EXPECT_EQ(le16(&b[1249 + 2 * k]), 0x1FF - k);
    }
    // Box-mask entry 99 sits at bytes 1447 and 1448, the record's last two bytes, so the arrays
    // fill the record exactly.
    EXPECT_EQ(le16(&b[1249 + 2 * 99]), 0);  // the last entry ends the record
    EXPECT_EQ(ProgressRecord::decode(b), r);
    EXPECT_TRUE(r.valid());
    EXPECT_FALSE(r.empty());
    EXPECT_TRUE(ProgressRecord{}.empty());
}

TEST(Records, LevelRecordLayout) {
    // Encoded widths in this order are 32, 16, 16, 16, 32, 32, 32, 16 and 16 bits, giving offsets
    // 0, 4, 6, 8, 10, 14, 18, 22 and 24 and 26 bytes.
    LevelRecord r{70000, -1, 3, 59, 123456, 2000000, 61, 16, 30};
    const auto b = r.encode();
    ASSERT_EQ(b.size(), 26u);
    EXPECT_EQ(le32(&b[0]), 70000);
    EXPECT_EQ(le16(&b[4]), -1);
    EXPECT_EQ(le16(&b[6]), 3);
    EXPECT_EQ(le16(&b[8]), 59);
    EXPECT_EQ(le32(&b[10]), 123456);
    EXPECT_EQ(le32(&b[14]), 2000000);
    EXPECT_EQ(le32(&b[18]), 61);  // seconds are summed, not carried
    EXPECT_EQ(le16(&b[22]), 16);
    EXPECT_EQ(le16(&b[24]), 30);
    EXPECT_EQ(LevelRecord::decode(b), r);
    // valid() accepts the 61 stored at byte 18, so that 32-bit field is not held to 0..59.
    EXPECT_TRUE(r.valid());
}

// Fields that are wider in memory saturate at 32767 when encoded; keeping only the low 16 bits
// would turn 40000 into -25536.
TEST(Records, SixteenBitFieldsClampInsteadOfWrapping) {
    PuzzleRecord r;
    r.BestMinutes = 40000;  // 32-bit in memory
    EXPECT_EQ(PuzzleRecord::decode(r.encode()).BestMinutes, 32767);
    LevelRecord l;
    l.AverageMinutes = 70000;
    EXPECT_EQ(LevelRecord::decode(l.encode()).AverageMinutes, 32767);
}

// Each case starts from a record that valid() accepts, as the three assertions below confirm, and
// changes one field, so each rejection comes from that one change.
TEST(Records, DamagedValuesAreRejected) {
    struct Case {
        const char* what;
        std::function<bool()> valid;
    };
    auto puzzle = [](auto change) {
        PuzzleRecord r = samplePuzzle(1);
        change(r);
        return r.valid();
    };
    auto progress = [](auto change) {
        ProgressRecord r;
        // One recorded step, action 4 on cell 80, the last cell, so both values sit at the top of
        // their allowed ranges.
        r.SavedStepCount = 1;
        r.SavedAction[0] = 4;
        r.SavedCell[0] = 80;
        change(r);
        return r.valid();
    };
    auto level = [](auto change) {
        LevelRecord r{3, -1, 1, 2, 3, 4, 5, 1, 2};
        change(r);
        return r.valid();
    };
    ASSERT_TRUE(puzzle([](PuzzleRecord&) {}));
    ASSERT_TRUE(progress([](ProgressRecord&) {}));
    ASSERT_TRUE(level([](LevelRecord&) {}));
    const Case cases[] = {
        {"given above 9", [&] { return puzzle([](PuzzleRecord& r) { r.Givens[40] = 10; }); }},
        {"solution byte above 9", [&] { return puzzle([](PuzzleRecord& r) { r.Solution[80] = 200; }); }},
        {"best seconds 60", [&] { return puzzle([](PuzzleRecord& r) { r.BestSeconds = 60; }); }},
        {"negative best time", [&] { return puzzle([](PuzzleRecord& r) { r.BestMinutes = -1; }); }},
        {"cell value above 9", [&] { return progress([](ProgressRecord& r) { r.CellValues[3] = 12; }); }},
        {"saved seconds 75", [&] { return progress([](ProgressRecord& r) { r.SavedSeconds = 75; }); }},
        {"negative saved minutes", [&] { return progress([](ProgressRecord& r) { r.SavedMinutes = -5; }); }},
        {"step count 101", [&] { return progress([](ProgressRecord& r) { r.SavedStepCount = 101; }); }},
        {"negative step count", [&] { return progress([](ProgressRecord& r) { r.SavedStepCount = -1; }); }},
        {"step cell 81", [&] { return progress([](ProgressRecord& r) { r.SavedCell[0] = 81; }); }},
        {"step digit 0", [&] { return progress([](ProgressRecord& r) { r.SavedAction[0] = 0; }); }},
        {"step removes digit 10", [&] { return progress([](ProgressRecord& r) { r.SavedAction[0] = -10; }); }},
        {"step peer mask above 511", [&] { return progress([](ProgressRecord& r) { r.SavedBoxMask[0] = 512; }); }},
        {"mark of digit 0", [&] { return progress([](ProgressRecord& r) { r.SavedMarks[5] = 1; }); }},
        {"negative last number", [&] { return level([](LevelRecord& r) { r.LastNumber = -2; }); }},
        {"saved flag 1", [&] { return level([](LevelRecord& r) { r.SavedFlag = 1; }); }},
        {"level best seconds 60", [&] { return level([](LevelRecord& r) { r.LevelBestSeconds = 60; }); }},
        {"negative solve count", [&] { return level([](LevelRecord& r) { r.SolveCount = -1; }); }},
        {"negative total seconds", [&] { return level([](LevelRecord& r) { r.TotalSeconds = -1; }); }},
        {"average seconds 61", [&] { return level([](LevelRecord& r) { r.AverageSeconds = 61; }); }},
    };
    // Each damaged record must fail; the stream message names the case that did not.
    for (const Case& c : cases) EXPECT_FALSE(c.valid()) << c.what;
    // Steps beyond the step count are stored as they stand and not judged.
    EXPECT_TRUE(progress([](ProgressRecord& r) { r.SavedCell[1] = 9999; }));
}

// Levels 1 to 9 map to names in this order; both name functions give an empty string outside 1..9.
TEST(Records, FileNamesByLevel) {
    const char* names[] = {"Easy", "Medium", "Hard", "Crazy", "Insane", "Kamikaze", "Extreme", "Mayhem", "Outlaw"};
    for (int level = 1; level <= 9; ++level) {
        EXPECT_EQ(files::collectionName(level), std::string("Sudoku_") + names[level - 1] + ".sds");
        EXPECT_EQ(files::saveName(level), std::string("Sudoku_") + names[level - 1] + ".sdl");
    }
    EXPECT_EQ(files::collectionName(0), "");
    EXPECT_EQ(files::saveName(10), "");
    EXPECT_STREQ(files::kLevelLog, "LevelsLog.ksl");
}

// Record n starts at byte (n - 1) * 166, so record 12 starts at 11 * 166 = 1826, and writing it
// into a missing file fills records 1 to 11 with zeros.
TEST(RecordFiles, WritingRecordTwelveOfAnEmptyFile) {
    TempDir dir;
    const PuzzleFile f(dir / "Sudoku_Easy.sds");
    const PuzzleRecord r = samplePuzzle(5);
    ASSERT_TRUE(f.write(12, r));
    const auto bytes = bytesOf(f.path());
    ASSERT_EQ(bytes.size(), 166u * 12);
    EXPECT_EQ(f.count(), 12);
    const auto enc = r.encode();
    EXPECT_TRUE(std::equal(enc.begin(), enc.end(), bytes.begin() + 1826));  // record 12 starts at byte 1826
    PuzzleRecord back;
    ASSERT_TRUE(f.read(12, back));
    EXPECT_EQ(back, r);
    ASSERT_TRUE(f.read(11, back));  // skipped records read as zeros
    EXPECT_EQ(back, PuzzleRecord{});
    // append writes at count + 1 and returns that record number.
    EXPECT_EQ(f.append(r), 13);
    EXPECT_EQ(f.count(), 13);
}

// Level records are 26 bytes, so writing record 5 into a new file makes 5 * 26 = 130 bytes;
// reading record 9, past the end, succeeds and clears the record.
TEST(RecordFiles, LevelLogWrittenOnlyForLevelFive) {
    TempDir dir;
    const LevelLogFile log(dir / files::kLevelLog);
    LevelRecord five{7, -1, 2, 30, 1, 2, 30, 2, 30};
    ASSERT_TRUE(log.write(5, five));
    EXPECT_EQ(fs::file_size(log.path()), 130u);
    LevelRecord nine{1, 1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_TRUE(log.read(9, nine));  // beyond the end: all zeros
    EXPECT_EQ(nine, LevelRecord{});
    LevelRecord back;
    ASSERT_TRUE(log.read(5, back));
    EXPECT_EQ(back, five);
}

// Three records plus 50 extra bytes make 548 bytes; count() rounds 548 / 166 down to 3.
TEST(RecordFiles, PartialLastRecordIsNotCounted) {
    TempDir dir;
    const PuzzleFile f(dir / "Sudoku_Hard.sds");
    for (int n = 1; n <= 3; ++n) ASSERT_TRUE(f.write(n, samplePuzzle(n)));
    {
        std::ofstream out(f.path(), std::ios::binary | std::ios::app);
        out << std::string(50, '\x07');
    }
    EXPECT_EQ(f.count(), 3);
    std::vector<PuzzleRecord> all;
    ASSERT_TRUE(f.readAll(all));
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2], samplePuzzle(3));
    // Reading the partial record gives zeros for its missing bytes.
    PuzzleRecord partial;
    // Record 4 starts at byte 498 and the file holds only its first 50 bytes, so Givens 0 to 49
    // read back as 7 and the rest as 0.
    ASSERT_TRUE(f.read(4, partial));
    EXPECT_EQ(partial.Givens[49], 7);
    EXPECT_EQ(partial.Givens[50], 0);
    // The next append replaces the partial record.
    EXPECT_EQ(f.append(samplePuzzle(9)), 4);
    EXPECT_EQ(fs::file_size(f.path()), 166u * 4);
}

// A missing file counts as 0 records without being created; a read creates it empty and gives back
// a zeroed record.
TEST(RecordFiles, MissingFiles) {
    TempDir dir;
    const ProgressFile f(dir / "Sudoku_Medium.sdl");
    EXPECT_EQ(f.count(), 0);
    EXPECT_FALSE(fs::exists(f.path()));  // counting does not create it
    ProgressRecord r;
    r.SavedMinutes = 9;
    EXPECT_TRUE(f.read(1, r));  // record access creates the file, empty
    EXPECT_EQ(r, ProgressRecord{});
    EXPECT_TRUE(fs::exists(f.path()));
    EXPECT_EQ(fs::file_size(f.path()), 0u);
    EXPECT_FALSE(f.read(0, r));  // numbers start at 1
}

// The parent path is a regular file, so opening fails; a failed append returns 0 rather than a
// record number.
TEST(RecordFiles, FailedWritesAreReported) {
    TempDir dir;
    {
        std::ofstream(dir / "plain-file") << "x";
    }
    // A path under a regular file cannot be created, whoever runs the test.
    const PuzzleFile bad(dir / "plain-file" / "Sudoku_Easy.sds");
    EXPECT_FALSE(bad.write(1, samplePuzzle(1)));
    EXPECT_EQ(bad.append(samplePuzzle(1)), 0);
    PuzzleRecord r;
    EXPECT_FALSE(bad.read(1, r));
    // Record number 0 is refused before any file access.
    EXPECT_FALSE(bad.write(0, samplePuzzle(1)));

    // Overwriting never extends: a record number past the end is refused, file untouched.
    const PuzzleFile f(dir / "Sudoku_Easy.sds");
    // Writing record 2 zero-fills record 1 and makes the file 332 bytes, so record 3 lies past the
    // end, where overwrite refuses.
    ASSERT_TRUE(f.write(2, samplePuzzle(2)));
    EXPECT_FALSE(f.overwrite(3, samplePuzzle(3)));
    EXPECT_EQ(fs::file_size(f.path()), 332u);
    EXPECT_TRUE(f.overwrite(1, samplePuzzle(4)));
    ASSERT_TRUE(f.read(1, r));
    EXPECT_EQ(r, samplePuzzle(4));
}

// rebuildRecords writes the kept records in the order given; the temporary file, named with a "2"
// prefix in the same directory, is gone afterwards.
TEST(RecordFiles, RebuildReplacesTheFileInOneStep) {
    TempDir dir;
    const fs::path path = dir / "Sudoku_Crazy.sds";
    const PuzzleFile f(path);
    for (int n = 1; n <= 4; ++n) ASSERT_TRUE(f.write(n, samplePuzzle(n)));
    const std::vector<PuzzleRecord> keep = {samplePuzzle(4), samplePuzzle(2)};
    ASSERT_TRUE(rebuildRecords<PuzzleRecord>(path, keep));
    std::vector<PuzzleRecord> all;
    ASSERT_TRUE(f.readAll(all));
    EXPECT_EQ(all, keep);
    EXPECT_FALSE(fs::exists(dir / "2Sudoku_Crazy.sds"));

    // When the temporary file cannot be written the original stays as it was.
    fs::create_directory(dir / "2Sudoku_Crazy.sds");
    // A directory with the temporary file's name blocks the rebuild, which must then fail and
    // leave the original file's bytes unchanged.
    const auto before = bytesOf(path);
    EXPECT_FALSE(rebuildRecords<PuzzleRecord>(path, std::vector<PuzzleRecord>{samplePuzzle(7)}));
    EXPECT_EQ(bytesOf(path), before);
}

TEST(Records, SolutionThatDoesNotSolveItsGivensIsDamaged) {
    // A valid grid: row r, column c holds (3r + r/3 + c) mod 9 + 1.
    PuzzleRecord good;
    for (int c = 0; c < 81; ++c) {
        // Row 0 is 1 to 9; each row in a band shifts by 3 and each band adds 1, so row 3, column 0
        // gets (9 + 1) mod 9 + 1 = 2. Rows, columns and boxes each hold every digit once.
        const int r = c / 9, k = c % 9;
        good.Solution[size_t(c)] = uint8_t((3 * r + r / 3 + k) % 9 + 1);
        // Every fourth cell is given, matching the solution, so the base record passes.
        good.Givens[size_t(c)] = (c % 4 == 0) ? good.Solution[size_t(c)] : 0;
    }
    ASSERT_TRUE(good.solutionSolvesGivens());
    struct Case {
        const char* what;
        void (*change)(PuzzleRecord&);
    };
    const Case cases[] = {
        {"all zeros", [](PuzzleRecord& r) { r.Solution.fill(0); }},
        {"one empty cell", [](PuzzleRecord& r) { r.Solution[80] = 0; }},
        {"contradicts a given", [](PuzzleRecord& r) { r.Givens[0] = uint8_t(r.Solution[0] % 9 + 1); }},
        {"two 8s in a row (a swap inside the last row's boxes)", [](PuzzleRecord& r) { r.Solution[72] = r.Solution[73]; }},
        {"rows swapped across bands keep rows and columns but not boxes",
         [](PuzzleRecord& r) { std::swap_ranges(r.Solution.begin(), r.Solution.begin() + 9, r.Solution.begin() + 27); r.Givens.fill(0); }},
        {"byte above 9", [](PuzzleRecord& r) { r.Solution[40] = 12; }},
    };
    for (const Case& c : cases) {
        PuzzleRecord r = good;
        c.change(r);
        EXPECT_FALSE(r.solutionSolvesGivens()) << c.what;
    }
    // Times: out of range counts as no time.
    for (auto [m, s, ok] : {std::tuple{0, -5, false}, {1, 99, false}, {-1, 0, false}, {0, 59, true}, {120, 0, true}}) {
        PuzzleRecord r = good;
        r.BestMinutes = m;
        r.BestSeconds = s;
        EXPECT_EQ(r.bestTimeValid(), ok) << m << ":" << s;
        r.clearDamagedBestTime();
        EXPECT_EQ(r.BestMinutes, ok ? m : 0);
        EXPECT_EQ(r.BestSeconds, ok ? s : 0);
    }
}

namespace {

// Kind picks the record type and Op the file call used in the table-driven test below.
enum class Kind { Puzzle, Progress, Level };
enum class Op { Write, Overwrite, Append };

// 166, 1449 or 26 bytes, the record size of that kind.
int recordSize(Kind k) {
    return k == Kind::Puzzle ? PuzzleRecord::kSize : k == Kind::Progress ? ProgressRecord::kSize : LevelRecord::kSize;
}

// Writes `bytes` as record `n` through the typed writer of its kind (decoding and encoding
// give back every byte of all three layouts). Append writes at count + 1 and says whether
// that was `n`.
template <class R> bool writeTyped(Op op, const fs::path& path, int n, const std::vector<uint8_t>& bytes) {
    const RecordFile<R> f(path);
    // Decodes the first R::kSize bytes, so the vector must hold at least that many.
    const R r = R::decode(std::span<const uint8_t, R::kSize>(bytes.data(), R::kSize));
    switch (op) {
    case Op::Write:
        return f.write(n, r);
    case Op::Overwrite:
        return f.overwrite(n, r);
    case Op::Append:
        // An append counts as written only if it landed at record n; the append cases set n to the
        // number of whole records plus 1.
        return f.append(r) == n;
    }
    // Reached only by an Op value outside the three cases.
    return false;
}

bool writeRecord(Kind k, Op op, const fs::path& path, int n, const std::vector<uint8_t>& bytes) {
    switch (k) {
    case Kind::Puzzle:
        return writeTyped<PuzzleRecord>(op, path, n, bytes);
    case Kind::Progress:
        return writeTyped<ProgressRecord>(op, path, n, bytes);
    case Kind::Level:
        return writeTyped<LevelRecord>(op, path, n, bytes);
    }
    return false;
}

}  // namespace

// A write cut off inside its record (a full disk, a quota, a file size limit) reports the
// failure and leaves the file byte for byte as it was: the bytes written before the cut
// are put back, and what the write added past the old end is cut off again (a file it
// made goes). With the limit at the record's end the same write goes through, whole.
TEST(RecordFiles, ARecordCutOffPartWayLeavesTheFileAsItWas) {
    struct Case {
        const char* what;
        Kind kind;
        Op op;
        // records is the number of whole records before the write; -1 means the file does not
        // exist.
        int records;   // whole records in the file before; -1: no file
        int partial;   // bytes of a partial last record after them
        int number;    // the record written
        int cut;       // bytes of it the limit lets through
        bool timeOnly; // the new record is the old one with another time to beat
    };
    const Case cases[] = {
        {"a time to beat, cut inside it", Kind::Puzzle, Op::Overwrite, 4, 0, 3, 163, true},
        {"a sudoku overwritten, cut 40 bytes in", Kind::Puzzle, Op::Overwrite, 4, 0, 3, 40, false},
        {"slot 3, cut 40 bytes in", Kind::Progress, Op::Write, 4, 0, 3, 40, false},
        {"slot 2, cut 551 bytes in", Kind::Progress, Op::Write, 3, 0, 2, 551, false},
        {"slot 3, cut before its last byte", Kind::Progress, Op::Write, 3, 0, 3, 1448, false},
        {"the slot right after the end", Kind::Progress, Op::Write, 3, 0, 4, 1000, false},
        {"a slot past the end, over a gap", Kind::Progress, Op::Write, 3, 0, 5, 100, false},
        {"slot 1 of a missing save file", Kind::Progress, Op::Write, -1, 0, 1, 40, false},
        {"Medium's level record, cut 12 bytes in", Kind::Level, Op::Write, 9, 0, 2, 12, false},
        {"Medium's level record, refused at its first byte", Kind::Level, Op::Write, 9, 0, 2, 0, false},
        {"a level record past the end", Kind::Level, Op::Write, 3, 0, 7, 5, false},
        {"an appended sudoku", Kind::Puzzle, Op::Append, 3, 0, 4, 81, false},
        {"an appended sudoku over a partial last record", Kind::Puzzle, Op::Append, 3, 50, 4, 100, false},
    };
    for (const Case& c : cases) {
        // Each case runs twice: first with the size limit inside the record, where the write must
        // be refused, and then with the limit at the record's end, where it must succeed.
        for (const bool refused : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (refused ? ", refused" : ", limit at the record's end"));
            TempDir dir;
            const fs::path path = dir / "records";
            const int size = recordSize(c.kind);
            std::vector<uint8_t> before;
            if (c.records >= 0) {
                before.resize(size_t(c.records * size + c.partial));
                // Old bytes run 1 to 9, varying with the record index, while new record bytes run
                // 11 to 23, so any byte the write leaves behind shows in the comparison.
                for (size_t i = 0; i < before.size(); ++i) before[i] = uint8_t(1 + (i * 7 + i / size_t(size)) % 9);
                std::ofstream(path, std::ios::binary)
                    .write(reinterpret_cast<const char*>(before.data()), std::streamsize(before.size()));
            }
            // Byte offset of record number; for Progress record 3 it is 2 * 1449 = 2898.
            const size_t at = size_t(c.number - 1) * size_t(size);
            std::vector<uint8_t> record(static_cast<size_t>(size));
            for (size_t i = 0; i < record.size(); ++i) record[i] = uint8_t(11 + (i * 5) % 13);
            // The new record is the old one with two best-time bytes raised, so only those bytes
            // differ.
            if (c.timeOnly) {
                std::copy_n(before.begin() + long(at), size, record.begin());
                record[PuzzleRecord::kBestTimeAt] = uint8_t(record[PuzzleRecord::kBestTimeAt] + 3);
                record[PuzzleRecord::kBestTimeAt + 2] = uint8_t(record[PuzzleRecord::kBestTimeAt + 2] + 5);
            }
            // The bytes the limit lets through change the file (but for a cut at the start).
            ASSERT_TRUE(c.cut == 0 || at + size_t(c.cut) > before.size() ||
                        !std::equal(record.begin(), record.begin() + c.cut, before.begin() + long(at)));

            bool written;
            {
                // The limit applies only inside this block: at + cut bytes for the refused run
                // (exactly at the record's start when cut is 0), or at + size for the full run.
                kvrtest::FileSizeLimit limit(rlim_t(at + size_t(refused ? c.cut : size)));
                written = writeRecord(c.kind, c.op, path, c.number, record);
            }
            if (refused) {
                EXPECT_FALSE(written);
                // A file that was missing before the refused write must be missing again, and an
                // existing file must match its old bytes exactly.
                EXPECT_EQ(fs::exists(path), c.records >= 0);
                if (c.records >= 0) {
                    EXPECT_EQ(bytesOf(path), before);
                }
            } else {
                EXPECT_TRUE(written);
                std::vector<uint8_t> expected = before;
                // Expected file: the old bytes, padded with zeros up to the record's end if that
                // lies past them, then the record copied in at its offset; the gap and
                // partial-append cases rely on this zero padding.
                expected.resize(std::max(expected.size(), at + size_t(size)), 0);
                std::copy(record.begin(), record.end(), expected.begin() + long(at));
                EXPECT_EQ(bytesOf(path), expected);
            }
        }
    }
}
