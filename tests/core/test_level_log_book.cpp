// The level log's bookkeeping over a data folder of its own: what a game earns is added to
// the record as the log holds it when it is written, never to figures counted on a log that
// could not be read; the slots that wait are emptied only after the log has taken the record,
// and one failed slot write does not stop the others; waiting games and times to beat follow
// their sudokus. A save and an erase of times that are refused part-way leave their files as
// they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "../ui/file_size_limit.h"
#include "level_record_stats.h"
#include "core/records.h"
#include "game/model/level_log_book.h"

using namespace kvr;
namespace fs = std::filesystem;

namespace {

class LevelLogBookTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("kvr-level-log-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        book_.setFolder(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    fs::path logPath() const { return dir_ / files::kLevelLog; }
    LevelRecord logged(int level) const {
        LevelRecord r;
        EXPECT_TRUE(LevelLogFile(logPath()).read(level, r));
        return r;
    }
    void writeLogged(int level, const LevelRecord& r) const { ASSERT_TRUE(LevelLogFile(logPath()).write(level, r)); }
    ProgressRecord slot(int level, int number) const {
        ProgressRecord p;
        EXPECT_TRUE(ProgressFile(dir_ / files::saveName(level)).read(number, p));
        return p;
    }
    // A saved game of `steps` moves in slot `number`.
    void writeSlot(int level, int number, int steps) const {
        ProgressRecord p;
        p.SavedStepCount = steps;
        p.SavedMinutes = 1;
        ASSERT_TRUE(ProgressFile(dir_ / files::saveName(level)).write(number, p));
    }
    std::vector<uint8_t> logBytes() const { return bytesOf(logPath()); }
    static std::vector<uint8_t> bytesOf(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // A folder in place of the level log: it can be neither read nor written.
    void blockLog() {
        kept_ = logBytes();
        fs::remove(logPath());
        fs::create_directory(logPath());
    }
    void unblockLog() {
        fs::remove(logPath());
        std::ofstream(logPath(), std::ios::binary).write(reinterpret_cast<const char*>(kept_.data()), long(kept_.size()));
    }
    // Sudoku `n` of a collection: givens and a solution that tell it from the others, no time.
    static PuzzleRecord crazy(int n) {
        PuzzleRecord p;
        for (int c = 0; c < 81; ++c) {
            p.Solution[size_t(c)] = uint8_t(1 + (c + n) % 9);
            if (c % 3 == 0) p.Givens[size_t(c)] = p.Solution[size_t(c)];
        }
        return p;
    }
    static EndedGame solved(int number, int seconds) {
        EndedGame g;
        g.number = number;
        g.timed = true;
        g.seconds = seconds;
        g.slotEmptied = true;
        return g;
    }

    fs::path dir_;
    LevelLogBook book_;
    std::vector<uint8_t> kept_;
};

using kvrtest::stats;

// Hard has two solves (0:25 in all, best 0:12) and a saved game of sudoku 5. The log cannot
// be read from the start of the run when sudoku 3 is solved in 0:20: nothing is written,
// nothing is shown as counted, and once the log can be read the solve is added to the two
// on disk - whether the log was read in between or not.
TEST_F(LevelLogBookTest, AGameIsAddedToTheRecordAsTheLogHoldsItWhenWritten) {
    for (const bool readInBetween : {false, true}) {
        SCOPED_TRACE(readInBetween ? "read in between" : "written at once");
        writeLogged(3, stats(2, 0, 25, 12, 12, 5, -1));
        writeSlot(3, 3, 4);
        writeSlot(3, 5, 7);
        blockLog();
        LevelLogBook book(dir_);
        EXPECT_FALSE(book.counted(3).has_value());
        EXPECT_FALSE(book.endGame(3, solved(3, 20)).written);
        EXPECT_TRUE(book.waiting(3));
        EXPECT_FALSE(book.counted(3).has_value());
        EXPECT_EQ(slot(3, 3).SavedStepCount, 4);  // the log may still name it
        unblockLog();

        const LevelRecord expected = stats(3, 0, 45, 12, 15, 5, -1);  // sudoku 5's game still waits
        if (readInBetween) {
            EXPECT_EQ(book.counted(3), expected);
        }
        EXPECT_TRUE(book.writeWaiting().ok());
        EXPECT_EQ(logged(3), expected);
        EXPECT_FALSE(book.waiting());
        EXPECT_EQ(slot(3, 3).SavedStepCount, 0);
        EXPECT_EQ(slot(3, 5).SavedStepCount, 7);
        EXPECT_EQ(book.counted(3), expected);
    }
}

// Read once, then unreadable: what is shown is the record as last read with what waits.
TEST_F(LevelLogBookTest, TheRecordLastReadCountsWhatWaitsWhileTheLogCannotBeRead) {
    writeLogged(7, stats(2, 10, 0, 240, 300));
    EXPECT_EQ(book_.counted(7), stats(2, 10, 0, 240, 300));
    blockLog();
    EXPECT_FALSE(book_.endGame(7, solved(4, 200)).ok());
    EXPECT_EQ(book_.counted(7), stats(3, 13, 20, 200, 267, 4));
    EXPECT_FALSE(book_.counted(6).has_value());
}

// Extreme's record is read, then a solve of 3:20 is refused by the write (the log cannot
// grow into Extreme's record) and waits; then the log cannot be read at all. What is shown
// is the record as last read with the waiting solve counted once: three solves, not four as
// if the refused record had reached the log, nor two as if the solve were lost.
TEST_F(LevelLogBookTest, ARefusedRecordIsNotTakenForTheOneLastRead) {
    writeLogged(7, stats(2, 10, 0, 240, 300));
    EXPECT_EQ(book_.counted(7), stats(2, 10, 0, 240, 300));
    {
        kvrtest::FileSizeLimit refused(6 * LevelRecord::kSize);
        EXPECT_FALSE(book_.endGame(7, solved(4, 200)).written);
    }
    blockLog();
    EXPECT_EQ(book_.counted(7), stats(3, 13, 20, 200, 267, 4));
}

// A write the log refuses changes nothing: not the log, not a slot, not what waits.
TEST_F(LevelLogBookTest, ARefusedWriteChangesNothing) {
    writeLogged(9, stats(1, 2, 0, 120, 120));
    writeSlot(9, 2, 3);
    blockLog();
    book_.endGame(9, solved(2, 100));
    unblockLog();
    const auto before = logBytes();
    {
        kvrtest::FileSizeLimit refused(8 * LevelRecord::kSize);  // Outlaw's record cannot be written
        const LogWrite w = book_.update(9, [](LevelRecord& r) { r.SolveCount = 0; });
        EXPECT_FALSE(w.written);
    }
    EXPECT_EQ(logBytes(), before);
    EXPECT_EQ(slot(9, 2).SavedStepCount, 3);
    ASSERT_EQ(book_.waitingAt(9).size(), 1u);
    EXPECT_EQ(book_.counted(9), stats(2, 3, 40, 100, 110, 2));
}

// A sudoku solved while the log refused, then played again and saved: the save's record
// names its slot, which is therefore not emptied after the write.
TEST_F(LevelLogBookTest, TheSlotTheRecordNamesIsNotEmptied) {
    writeSlot(4, 6, 5);
    blockLog();
    book_.endGame(4, solved(6, 90));
    unblockLog();
    writeSlot(4, 6, 2);  // the new game's save
    const LogWrite w = book_.update(4, [](LevelRecord& r) {
        r.LastNumber = 6;
        r.SavedFlag = -1;
    });
    EXPECT_TRUE(w.ok());
    EXPECT_EQ(slot(4, 6).SavedStepCount, 2);
    EXPECT_EQ(logged(4), stats(1, 1, 30, 90, 90, 6, -1));
}

// Two slots wait, 5 then 1; the save file cannot grow up to slot 5. Slot 5's write fails and
// is reported, slot 1 is emptied all the same, and the solves no longer wait. Slot 5 waits,
// and is emptied at the next chance once there is room - but not once the player has saved a
// new game of sudoku 5, which the record then names.
TEST_F(LevelLogBookTest, OneFailedSlotWriteDoesNotStopTheOthers) {
    for (const bool savedSince : {false, true}) {
        SCOPED_TRACE(savedSince ? "sudoku 5 saved since" : "nothing since");
        fs::remove(dir_ / files::saveName(5));
        fs::remove(logPath());
        LevelLogBook book(dir_);
        writeSlot(5, 1, 3);
        writeSlot(5, 5, 4);
        blockLog();
        book.endGame(5, solved(5, 100));
        book.endGame(5, solved(1, 200));
        unblockLog();
        LogWrite w;
        {
            kvrtest::FileSizeLimit full(4 * ProgressRecord::kSize);
            w = book.writeWaiting();
        }
        EXPECT_TRUE(w.written);
        EXPECT_TRUE(w.othersFailed);
        EXPECT_EQ(slot(5, 1).SavedStepCount, 0);
        EXPECT_EQ(slot(5, 5).SavedStepCount, 4);
        EXPECT_TRUE(book.waiting(5));
        EXPECT_TRUE(book.waitingAt(5).empty());
        EXPECT_EQ(logged(5), stats(2, 4, 60, 100, 150, 1));

        ProgressRecord newGame;
        newGame.SavedStepCount = 2;
        if (savedSince) {
            EXPECT_TRUE(book.saveGame(5, 5, newGame).ok());
        }
        EXPECT_TRUE(book.writeWaiting().ok());
        EXPECT_FALSE(book.waiting());
        EXPECT_EQ(slot(5, 5).SavedStepCount, savedSince ? 2 : 0);
        EXPECT_EQ(logged(5), stats(2, 4, 60, 100, 150, savedSince ? 5 : 1, savedSince ? -1 : 0));
    }
}

// The checker renumbered Kamikaze: sudoku 3 went to another level, 5 became 4. Both solves
// still count at Kamikaze; only slot 4 is emptied, and slot 2 (where a gone record's number
// would point) keeps its game.
TEST_F(LevelLogBookTest, WaitingGamesFollowTheirSudokus) {
    for (int n : {2, 3, 4, 5}) writeSlot(6, n, n);
    blockLog();
    book_.endGame(6, solved(3, 100));
    book_.endGame(6, solved(5, 50));
    unblockLog();
    book_.followRecords([](int level, int number, bool& stays) {
        stays = !(level == 6 && number == 3);
        if (level != 6) return number;
        return number == 3 ? 2 : number > 3 ? number - 1 : number;
    });
    EXPECT_TRUE(book_.writeWaiting().ok());
    EXPECT_EQ(slot(6, 2).SavedStepCount, 2);
    EXPECT_EQ(slot(6, 3).SavedStepCount, 3);
    EXPECT_EQ(slot(6, 4).SavedStepCount, 0);
    EXPECT_EQ(logged(6), stats(2, 1, 90, 50, 75, 4));
}

// Kamikaze: six sudokus. Sudoku 5 is solved in 0:27 and sudoku 3 in 0:40 while the collection
// cannot be written from record 3 on: both times wait. Then the checker renumbers Kamikaze as
// above - 3 goes to another level, 4 to 6 move down one - and there is room again. Sudoku 5's
// time, now record 4's, is counted and written there; record 5, another sudoku now, keeps
// none, and sudoku 3's time is no longer this level's: record 3 takes none either.
TEST_F(LevelLogBookTest, AWaitingTimeToBeatFollowsItsSudoku) {
    const PuzzleFile collection(dir_ / files::collectionName(6));
    for (int n = 1; n <= 6; ++n) ASSERT_EQ(collection.append(crazy(n)), n);
    {
        kvrtest::FileSizeLimit refused(2 * PuzzleRecord::kSize + 100);
        for (const auto& [number, seconds] : {std::pair{5, 27}, std::pair{3, 40}}) {
            EndedGame g = solved(number, seconds);
            g.slotEmptied = false;
            g.newTimeToBeat = true;
            EXPECT_TRUE(book_.endGame(6, g).othersFailed);
        }
    }
    fs::remove(collection.path());
    for (int n : {1, 2, 4, 5, 6}) ASSERT_GE(collection.append(crazy(n)), 1);
    book_.followRecords([](int level, int number, bool& stays) {
        stays = !(level == 6 && number == 3);
        if (level != 6) return number;
        return number > 3 ? number - 1 : number;
    });
    EXPECT_EQ(book_.withTimeToBeat(6, 4, crazy(5)).BestSeconds, 27);
    EXPECT_EQ(book_.withTimeToBeat(6, 5, crazy(6)), crazy(6));
    EXPECT_EQ(book_.withTimeToBeat(6, 3, crazy(4)), crazy(4));

    EXPECT_TRUE(book_.writeWaiting().ok());
    EXPECT_FALSE(book_.waiting());
    PuzzleRecord expected = crazy(5);
    expected.BestSeconds = 27;
    const std::vector<PuzzleRecord> now = {crazy(1), crazy(2), crazy(4), expected, crazy(6)};
    for (int n = 1; n <= 5; ++n) {
        PuzzleRecord stored;
        ASSERT_TRUE(collection.read(n, stored));
        EXPECT_EQ(stored, now[size_t(n - 1)]) << "record " << n;
    }
}

// Crazy: three sudokus. Sudoku 2 is solved in 0:27 while neither its record in the collection
// nor its slot can be written: the level's record takes the solve, the time waits and is
// counted as sudoku 2's time to beat, and a later refused solve in 0:30 does not replace it.
// Once there is room the next write puts it into record 2 and empties the slot - unless the
// record holds a better time by then (0:20 stays); over a worse one (0:40) it goes.
TEST_F(LevelLogBookTest, ARefusedTimeToBeatWaitsAndIsWrittenWhereStillBetter) {
    for (const int meanwhile : {0, 20, 40}) {
        SCOPED_TRACE("record 2 holds " + std::to_string(meanwhile) + " s meanwhile");
        fs::remove(dir_ / files::collectionName(4));
        fs::remove(logPath());
        const PuzzleFile collection(dir_ / files::collectionName(4));
        for (int n = 1; n <= 3; ++n) ASSERT_EQ(collection.append(crazy(n)), n);
        writeSlot(4, 2, 6);
        LevelLogBook book(dir_);
        EndedGame fast = solved(2, 27), slow = solved(2, 30);
        fast.newTimeToBeat = slow.newTimeToBeat = true;
        {
            kvrtest::FileSizeLimit refused(PuzzleRecord::kSize + 100);
            const LogWrite w = book.endGame(4, fast);
            EXPECT_TRUE(w.written);
            EXPECT_TRUE(w.othersFailed);
            EXPECT_TRUE(book.endGame(4, slow).written);
        }
        PuzzleRecord stored;
        ASSERT_TRUE(collection.read(2, stored));
        EXPECT_EQ(stored, crazy(2));
        EXPECT_EQ(book.withTimeToBeat(4, 2, stored).BestSeconds, 27);
        EXPECT_EQ(book.withTimeToBeat(4, 1, crazy(1)), crazy(1));
        EXPECT_EQ(slot(4, 2).SavedStepCount, 6);
        EXPECT_EQ(logged(4), stats(2, 0, 57, 27, 28, 2));
        if (meanwhile) {
            stored.BestSeconds = meanwhile;
            ASSERT_TRUE(collection.write(2, stored));
        }

        EXPECT_TRUE(book.writeWaiting().ok());
        EXPECT_FALSE(book.waiting());
        ASSERT_TRUE(collection.read(2, stored));
        PuzzleRecord expected = crazy(2);
        expected.BestSeconds = meanwhile == 20 ? 20 : 27;
        EXPECT_EQ(stored, expected);
        EXPECT_EQ(slot(4, 2).SavedStepCount, 0);
    }
}

// A time to beat waits for record 2 of Crazy. An erase of sudoku 2's time that the level log
// refuses leaves it waiting; one that goes through takes it, and nothing writes it later -
// also when record 2 still refused the time at the erase (its slot's emptying waits on).
TEST_F(LevelLogBookTest, AnEraseTakesTheWaitingTimeWholeOrNotAtAll) {
    for (const bool room : {true, false}) {
        SCOPED_TRACE(room ? "room again at the erase" : "record 2 still refused at the erase");
        fs::remove(dir_ / files::collectionName(4));
        fs::remove(dir_ / files::saveName(4));
        fs::remove(logPath());
        LevelLogBook book(dir_);
        const PuzzleFile collection(dir_ / files::collectionName(4));
        for (int n = 1; n <= 3; ++n) ASSERT_EQ(collection.append(crazy(n)), n);
        EndedGame g = solved(2, 27);
        g.newTimeToBeat = true;
        std::optional<kvrtest::FileSizeLimit> refused(std::in_place, PuzzleRecord::kSize + 100);
        book.endGame(4, g);
        if (room) refused.reset();
        const auto takeOff = [](LevelRecord& r) { r.SolveCount -= 1; };
        blockLog();
        EXPECT_FALSE(book.eraseTimes(4, 2, takeOff).written);
        EXPECT_EQ(book.withTimeToBeat(4, 2, crazy(2)).BestSeconds, 27);
        unblockLog();
        const LogWrite erased = book.eraseTimes(4, 2, takeOff);
        EXPECT_TRUE(erased.written);
        EXPECT_EQ(erased.othersFailed, !room);
        EXPECT_EQ(book.withTimeToBeat(4, 2, crazy(2)), crazy(2));
        EXPECT_EQ(logged(4).SolveCount, 0);
        refused.reset();
        EXPECT_TRUE(book.writeWaiting().ok());
        EXPECT_FALSE(book.waiting());
        PuzzleRecord stored;
        ASSERT_TRUE(collection.read(2, stored));
        EXPECT_EQ(stored, crazy(2));
    }
}

// The writes of several levels summed up: a refused record or a failed write of a slot or a
// time to beat, first or last, is not forgotten by a write that went through after or before it.
TEST(LogWriteTest, TheSumKeepsEveryFailure) {
    const LogWrite done, refused{.written = false}, slotFailed{.othersFailed = true};
    struct Case {
        const char* name;
        LogWrite first, second;
        bool written, othersFailed;
    };
    for (const Case& c : {Case{"refused, then written", refused, done, false, false},
                          Case{"written, then refused", done, refused, false, false},
                          Case{"a slot failed, then done", slotFailed, done, true, true},
                          Case{"done, then a slot failed", done, slotFailed, true, true}}) {
        SCOPED_TRACE(c.name);
        LogWrite sum = c.first;
        sum += c.second;
        EXPECT_EQ(sum.written, c.written);
        EXPECT_EQ(sum.othersFailed, c.othersFailed);
        EXPECT_FALSE(sum.ok());
    }
}

// A game of `steps` moves whose every field tells it from another game. The box masks of its
// steps count down from 511: a game of 100 steps ends its record with a nonzero byte (step
// 100's box mask is 412), where a shorter game's record ends in zeros.
ProgressRecord game(int steps, int minutes) {
    ProgressRecord p;
    for (int c = 0; c < 81; ++c) p.CellValues[size_t(c)] = uint8_t((c * 5 + steps) % 10);
    p.SavedMinutes = minutes;
    p.SavedSeconds = 7;
    for (int c = 0; c < 81; ++c) p.SavedMarks[size_t(c)] = (c + steps) % 2 ? 1022 : 0;
    p.SavedStepCount = steps;
    for (int k = 0; k < steps; ++k) {
        p.SavedAction[size_t(k)] = 1 + k % 9;
        p.SavedCell[size_t(k)] = k % 81;
        p.SavedCellMask[size_t(k)] = 1 << (k % 9);
        p.SavedBoxMask[size_t(k)] = 511 - k;
    }
    return p;
}

// A Save refused by the level log or by the save file itself leaves the save file byte for
// byte as it was - an old game in the slot, a file that ends before the slot or inside it,
// no file at all - and the log too, whose Medium record still names a saved game of Medium
// 1. A file size limit cannot refuse the log alone: every level record lies below the end
// of the first slot, so a limit inside Medium's record refuses the slot first. The game
// saved has a full history of 100 steps, so its slot ends in a nonzero byte where the old
// game's ends in a zero: a log that refuses the game after its slot was written leaves the
// slot to be put back to its very last byte.
TEST_F(LevelLogBookTest, ARefusedSaveLeavesTheSaveFileAsItWas) {
    enum class Refusal { None, UnreadableLog, LimitInLevelRecord, LimitInSlot };
    struct SaveFile {
        const char* what;
        int slots;    // whole slots before; -1: no save file
        int partial;  // bytes of a slot cut short after them
        int number;   // the slot saved
    };
    const SaveFile saveFiles[] = {
        {"a game in slot 3", 4, 0, 3},
        {"slot 5, past the end", 3, 0, 5},
        {"slot 3, cut short", 2, 700, 3},
        {"no save file", -1, 0, 3},
    };
    const std::pair<Refusal, const char*> refusals[] = {
        {Refusal::None, "nothing refused"},
        {Refusal::UnreadableLog, "log unreadable"},
        {Refusal::LimitInLevelRecord, "limit 12 bytes into Medium's level record"},
        {Refusal::LimitInSlot, "limit 40 bytes into the slot"},
    };
    const fs::path savePath = dir_ / files::saveName(2);
    for (const SaveFile& f : saveFiles) {
        for (const auto& [refusal, refusalName] : refusals) {
            SCOPED_TRACE(std::string(f.what) + ", " + refusalName);
            fs::remove(savePath);
            writeLogged(2, stats(2, 5, 0, 120, 150, 1, -1));
            if (f.slots >= 0) {
                const ProgressFile slots(savePath);
                for (int n = 1; n <= f.slots; ++n) ASSERT_TRUE(slots.write(n, game(n, 10 + n)));
                const auto cutShort = game(9, 30).encode();
                std::ofstream(savePath, std::ios::binary | std::ios::app)
                    .write(reinterpret_cast<const char*>(cutShort.data()), f.partial);
            }
            const std::vector<uint8_t> saveBefore = bytesOf(savePath), logBefore = logBytes();
            const ProgressRecord saved = game(ProgressRecord::kSteps, 2);
            LevelLogBook book(dir_);
            LogWrite w;
            if (refusal == Refusal::UnreadableLog) blockLog();
            {
                std::optional<kvrtest::FileSizeLimit> limit;
                if (refusal == Refusal::LimitInLevelRecord) limit.emplace(LevelRecord::kSize + 12);
                if (refusal == Refusal::LimitInSlot) limit.emplace((f.number - 1) * ProgressRecord::kSize + 40);
                w = book.saveGame(2, f.number, saved);
            }
            if (refusal == Refusal::UnreadableLog) unblockLog();
            if (refusal == Refusal::None) {
                EXPECT_TRUE(w.ok());
                EXPECT_EQ(slot(2, f.number), saved);
                EXPECT_EQ(logged(2), stats(2, 5, 0, 120, 150, f.number, -1));
                continue;
            }
            EXPECT_FALSE(w.written);
            EXPECT_EQ(fs::exists(savePath), f.slots >= 0);
            EXPECT_EQ(bytesOf(savePath), saveBefore);
            EXPECT_EQ(logBytes(), logBefore);
        }
    }
}

// A Hard collection of 50 sudokus with times to beat on 1, 2 and 50. An erase of times (all
// of them, or sudoku 50's) stopped by a file size limit inside a later record, or by a log
// that cannot be read, leaves the collection and the log byte for byte as they were: the
// times erased before the refusal are put back. Not stopped, it erases them and the level's
// statistics together.
TEST_F(LevelLogBookTest, AStoppedEraseLeavesTheLevelAsItWas) {
    struct Case {
        const char* what;
        int number;  // the sudoku whose time goes; 0: all
        bool unreadableLog;
        int limitRecord;  // the record the limit falls in (0: none)
        int limitAt;      // bytes into it
    };
    const Case cases[] = {
        {"all, nothing refused", 0, false, 0, 0},
        {"all, limit inside sudoku 50's time", 0, false, 50, PuzzleRecord::kBestTimeAt + 1},
        {"all, limit 40 bytes into sudoku 50", 0, false, 50, 40},
        {"all, limit inside sudoku 2's time", 0, false, 2, PuzzleRecord::kBestTimeAt + 3},
        {"all, log unreadable", 0, true, 0, 0},
        {"sudoku 50, nothing refused", 50, false, 0, 0},
        {"sudoku 50, limit inside its time", 50, false, 50, PuzzleRecord::kBestTimeAt + 1},
    };
    const fs::path collectionPath = dir_ / files::collectionName(3);
    const LevelRecord hard = stats(3, 30, 0, 400, 600, 4, -1);
    const int timed[] = {1, 2, 50};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(collectionPath);
        const PuzzleFile collection(collectionPath);
        for (int n = 1; n <= 50; ++n) {
            PuzzleRecord p;
            for (int i = 0; i < 81; ++i) {
                p.Givens[size_t(i)] = uint8_t((i * 7 + n) % 10);
                p.Solution[size_t(i)] = uint8_t(1 + (i + n) % 9);
            }
            if (std::find(std::begin(timed), std::end(timed), n) != std::end(timed)) {
                p.BestMinutes = 300 + n;  // two bytes apart from 0:00
                p.BestSeconds = 10 + n % 50;
            }
            ASSERT_TRUE(collection.write(n, p));
        }
        writeLogged(3, hard);
        const std::vector<uint8_t> collectionBefore = bytesOf(collectionPath), logBefore = logBytes();
        LevelLogBook book(dir_);
        const auto statistics = [](LevelRecord& r) { r = stats(0, 0, 0, 0, 0, r.LastNumber, r.SavedFlag); };
        if (c.unreadableLog) blockLog();
        LogWrite w;
        {
            std::optional<kvrtest::FileSizeLimit> limit;
            if (c.limitRecord) limit.emplace((c.limitRecord - 1) * PuzzleRecord::kSize + c.limitAt);
            w = book.eraseTimes(3, c.number, statistics);
        }
        if (c.unreadableLog) unblockLog();
        if (c.unreadableLog || c.limitRecord) {
            EXPECT_FALSE(w.written);
            EXPECT_EQ(bytesOf(collectionPath), collectionBefore);
            EXPECT_EQ(logBytes(), logBefore);
            continue;
        }
        EXPECT_TRUE(w.ok());
        EXPECT_EQ(logged(3), stats(0, 0, 0, 0, 0, 4, -1));
        for (int n : timed) {
            PuzzleRecord p;
            ASSERT_TRUE(collection.read(n, p));
            const bool erased = c.number == 0 || c.number == n;
            EXPECT_EQ(p.BestMinutes, erased ? 0 : 300 + n) << "sudoku " << n;
            EXPECT_EQ(p.BestSeconds, erased ? 0 : 10 + n % 50) << "sudoku " << n;
        }
    }
}

}  // namespace
