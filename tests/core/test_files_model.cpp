// The clock, best times and level statistics, the sudoku number answer, and a game in
// the save record and back.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

#include "core/main_board.h"
#include "core/records.h"
#include "game/model/clock.h"
#include "game/model/level_stats.h"
#include "game/model/save_record.h"
#include "puzzle_files.h"

using namespace kvr;

namespace {

// Converts a time of day to seconds after midnight, the unit every clock reading in these tests
// uses; for example hms(23, 59, 30) is 23*3600 + 59*60 + 30 = 86370.
constexpr int hms(int h, int m, int s) { return h * 3600 + m * 60 + s; }

// Builds a puzzle record from one line of the puzzle file: givens as digits 1 to 9 with 0 for an
// empty cell, and the solution taken over cell by cell. The index goes through at(), so an index
// past the file's lines throws.
PuzzleRecord puzzleRecord(int index) {
    // The file is read on the first call only and kept for every later call and test, so each
    // index names the same puzzle throughout the run.
    static const auto lines = kvrtest::readPuzzles("random-2000.txt");
    const auto& l = lines.at(size_t(index));
    PuzzleRecord r;
    for (int c = 0; c < 81; ++c) {
        // A '.' in the puzzle text is an empty cell and becomes 0; any other character is taken as
        // a digit, so '7' becomes 7.
        r.Givens[size_t(c)] = l.puzzle[size_t(c)] == '.' ? 0 : uint8_t(l.puzzle[size_t(c)] - '0');
        r.Solution[size_t(c)] = l.solution[size_t(c)];
    }
    return r;
}

// Plays moves on a freshly laid-out board: first every wrong candidate is discarded,
// then the solution digits are placed, until `steps` moves are recorded.
void play(MainBoard& b, const PuzzleRecord& p, int steps) {
    // Both loops test StepNumber before each move, so playing stops as soon as the wanted count is
    // reached, even in the middle of a cell. Removals run first, so small counts consist only of
    // discarded candidates.
    for (int c = 0; c < 81 && b.history.StepNumber < steps; ++c)
        for (int d = 1; d <= 9 && b.history.StepNumber < steps; ++d)
            if (d != p.Solution[size_t(c)] && b.hasCandidate(d, c)) b.removeCandidate(d, c);
    // Only empty cells get a digit, so givens and cells that are already filled add no step.
    for (int c = 0; c < 81 && b.history.StepNumber < steps; ++c)
        if (b.CellValues[size_t(c)] == 0) b.placeDigitRecorded(p.Solution[size_t(c)], c);
    // A fatal assertion here returns only from play; the calling test goes on, but the failure is
    // still recorded against it.
    ASSERT_EQ(b.history.StepNumber, steps) << "the puzzle offers too few moves";
}

// Encodes the record and decodes the bytes again, so a test checks the values a saved slot would
// give back rather than the ones in memory.
ProgressRecord throughFile(const ProgressRecord& p) { return ProgressRecord::decode(p.encode()); }

// A clock started at `start`, or continued there from `continued` seconds (when 0 or more).
GameClock clockFrom(int start, int continued) {
    // A negative continued value selects a fresh start; otherwise the clock resumes the given
    // elapsed time at the time of day `start`.
    GameClock c;
    if (continued < 0)
        c.start(start);
    else
        c.continueFrom(continued, start);
    return c;
}

}  // namespace

// ------------------------------------------------------------------ clock

TEST(GameClock, ReadingsAcrossMidnightDaysAndPenalties) {
    // One clock reading: how the clock was started, the penalties charged, and the time of day of
    // the single tick with its expected elapsed seconds and text.
    struct Case {
        const char* what;
        int start;               // time of day the clock starts counting from zero
        int continued;           // or -1: an elapsed time continued at `start`
        std::vector<int> penalties;  // charged at `start`
        int now;
        int elapsed;
        const char* shown;
    };
    // Worked case: started at 86370 s and read at 15 s past midnight gives 86400 - 86370 + 15 = 45
    // s, shown as 00:45. Minutes are never turned into hours, so 6005 s shows as 100:05.
    const std::vector<Case> cases = {
        {"opened 23:59:30, read 00:00:15", hms(23, 59, 30), -1, {}, hms(0, 0, 15), 45, "00:45"},
        {"99 minutes 59 seconds", 0, -1, {}, 5999, 5999, "99:59"},
        {"100 minutes 5 seconds", 0, -1, {}, 6005, 6005, "100:05"},
        {"125 minutes 30 seconds", 0, -1, {}, 7530, 7530, "125:30"},
        {"continued 12:34 at 00:05:00", hms(0, 5, 0), 754, {}, hms(0, 5, 0), 754, "12:34"},
        {"continued, later across midnight", hms(23, 50, 0), 600, {}, hms(0, 0, 10), 1210, "20:10"},
        {"penalty 20 at 1:10", hms(14, 0, 0), 70, {20}, hms(14, 0, 0), 90, "01:30"},
        {"penalties add up", hms(14, 0, 0), 0, {10, 15, 120}, hms(14, 0, 1), 146, "02:26"},
    };
    // Each case builds its own clock, so no reading carries over from one case to the next.
    for (const Case& k : cases) {
        GameClock c = clockFrom(k.start, k.continued);
        // Penalties are charged at the start time, before the one tick, so the reading must
        // include them: 70 s plus a 20 s penalty reads 90 s, shown as 01:30.
        for (int p : k.penalties) c.penalty(p, k.start);
        EXPECT_EQ(c.tick(k.now), k.elapsed) << k.what;
        EXPECT_EQ(clockText(c.ElapsedSeconds), k.shown) << k.what;
        // The tick also stores the time of day it was given as ClockNow.
        EXPECT_EQ(c.ClockNow, k.now) << k.what;
    }
}

// Continuing 754 s at 300 s after midnight puts the start on the previous day: 300 + 86400 - 754 =
// 85946.
TEST(GameClock, StartRuleMovesTheStartBeforeMidnight) {
    GameClock c;
    c.continueFrom(754, 300);
    EXPECT_EQ(c.ClockStart, 300 + 86400 - 754);

    // Started 23:59:30, 40 s at 00:00:10, then a penalty of 20 s.
    c.start(hms(23, 59, 30));
    // Started at 86370 and read at 10 s past midnight: 86400 - 86370 + 10 = 40 s.
    EXPECT_EQ(c.tick(10), 40);
    // The penalty moves the start 20 s earlier instead of changing the reading directly:
    // ClockStart goes from 86370 to 86350, and the elapsed time from 40 to 60.
    c.penalty(20, 10);
    EXPECT_EQ(c.ElapsedSeconds, 60);
    EXPECT_EQ(c.ClockStart, 86350);
    // One second later the reading is 61, so the penalty stays counted after the next tick.
    EXPECT_EQ(c.tick(11), 61);
}

// Checks clocks kept running for more than a day, and clocks whose time of day is set back. Each
// case feeds its readings to one clock in order, so every expected value depends on the ticks
// before it.
TEST(GameClock, AGameOpenForDaysCountsThem) {
    // A sequence of ticks on one clock, each pair giving a time of day and the elapsed seconds
    // expected after it.
    struct Case {
        const char* what;
        int start;      // time of day the clock starts counting from zero
        int continued;  // or -1: an elapsed time continued at `start`
        std::vector<std::pair<int, int>> readings;  // time of day, elapsed time
    };
    // Seconds in one day, the step by which the elapsed time grows each time a full day passes.
    const int day = 86400;
    const std::vector<Case> cases = {
        {"opened 10:00, read through the next day",
         hms(10, 0, 0),
         -1,
         {{hms(23, 59, 59), hms(13, 59, 59)},
          {hms(0, 0, 1), hms(14, 0, 1)},
          {hms(9, 59, 59), day - 1},
          {hms(10, 0, 0), day},
          {hms(10, 0, 5), day + 5},
          {hms(23, 59, 59), day + hms(13, 59, 59)},
          {hms(0, 0, 0), day + hms(14, 0, 0)},
          {hms(10, 0, 1), 2 * day + 1}}},
        {"opened 10:00, the next reading after the start's hour",
         hms(10, 0, 0),
         -1,
         {{hms(23, 0, 0), hms(13, 0, 0)}, {hms(1, 0, 0), hms(15, 0, 0)}, {hms(12, 0, 0), day + hms(2, 0, 0)}}},
        {"the start's time of day passed between the last reading and midnight",
         hms(23, 59, 50),
         -1,
         {{hms(0, 0, 0), 10}, {hms(12, 0, 0), hms(12, 0, 10)}, {hms(23, 59, 40), day - 10}, {hms(0, 0, 5), day + 15}}},
        {"continued 12:34 at 00:05:00, its start yesterday",
         hms(0, 5, 0),
         754,
         {{hms(23, 52, 25), day - 1}, {hms(23, 52, 26), day}, {hms(0, 0, 0), day + 454}}},
        {"the time of day put back an hour is no midnight: the time goes on",
         hms(2, 30, 0),
         -1,
         {{hms(2, 59, 59), hms(0, 29, 59)}, {hms(2, 0, 0), hms(0, 29, 59)}, {hms(2, 30, 0), hms(0, 59, 59)},
          {hms(23, 59, 59), day - hms(1, 30, 2)}, {hms(0, 0, 1), day - hms(1, 30, 0)}}},
        {"a clock corrected by two seconds at the start",
         hms(12, 0, 0),
         -1,
         {{hms(11, 59, 58), 0}, {hms(12, 0, 0), 2}, {hms(12, 0, 5), 7}}},
        {"continued 10:00 at 00:05, read at 23:50 and past midnight",
         hms(0, 5, 0),
         600,
         {{hms(23, 50, 0), 600 + hms(23, 45, 0)}, {hms(0, 0, 10), 600 + hms(23, 55, 10)}}},
        {"the time of day put back 8 hours adds nothing",
         hms(12, 0, 0),
         -1,
         {{hms(13, 0, 0), hms(1, 0, 0)}, {hms(5, 0, 0), hms(1, 0, 0)}, {hms(5, 0, 10), hms(1, 0, 10)}}},
        {"the time of day put back one second loses nothing",
         hms(12, 0, 0),
         -1,
         {{hms(13, 0, 0), hms(1, 0, 0)}, {hms(12, 59, 59), hms(1, 0, 0)}, {hms(13, 0, 0), hms(1, 0, 1)}}},
    };
    for (const Case& k : cases) {
        GameClock c = clockFrom(k.start, k.continued);
        // The readings run in the order listed. For example, in the set-back case 2:59:59 reads
        // 29:59, the set-back reading at 2:00 keeps 29:59, and 2:30 then reads 59:59.
        for (const auto& [now, elapsed] : k.readings) EXPECT_EQ(c.tick(now), elapsed) << k.what << " at " << now;
    }

    // A day's time shows all its minutes.
    EXPECT_EQ(clockText(day + 5), "1440:05");
}

// The saved time here is 25 hours, more than the 86400 s of a day, so the whole day has to survive
// continuation, midnight and penalties.
TEST(GameClock, ATimeOfMoreThanADayKeepsItsDays) {
    // Saved at 25:00:00 (90000 s), continued at 01:00:01: no day may be lost, neither at
    // the continuation nor at the next midnight, nor by a penalty.
    GameClock c;
    // Continued at 01:00:01 with 90000 s already elapsed; the first tick at the same moment must
    // still read 90000.
    c.continueFrom(90000, hms(1, 0, 1));
    EXPECT_EQ(c.tick(hms(1, 0, 1)), 90000);
    EXPECT_EQ(c.tick(hms(1, 0, 11)), 90010);
    // 22:59:58 after the continuation, so the reading is 90000 + 82798.
    EXPECT_EQ(c.tick(hms(23, 59, 59)), 90000 + hms(22, 59, 58));
    // Past midnight the count goes on: 23:00:00 since the continuation, not a reading that has
    // fallen back.
    EXPECT_EQ(c.tick(hms(0, 0, 1)), 90000 + hms(23, 0, 0));
    EXPECT_EQ(c.tick(hms(0, 0, 2)), 90000 + hms(23, 0, 1));
    c.penalty(20, hms(0, 0, 2));
    // One second from 0:00:02 plus the 20 s penalty: 23:00:01 + 21 = 23:00:22.
    EXPECT_EQ(c.tick(hms(0, 0, 3)), 90000 + hms(23, 0, 22));

    // The top of the saved minutes field, continued just before midnight.
    const int top = 32767 * 60 + 59;
    c.continueFrom(top, hms(23, 59, 59));
    EXPECT_EQ(c.tick(hms(0, 0, 9)), top + 10);

    // Exactly a day more than the time of day, and a day less a second.
    c.continueFrom(86400 + 300, 300);
    EXPECT_EQ(c.tick(301), 86701);
    // 86699 s, one second short of that, reads 86700 one second later, so no day is gained or lost
    // at this boundary.
    c.continueFrom(86399 + 300, 300);
    EXPECT_EQ(c.tick(301), 86700);
}

// ------------------------------------------------------------------ statistics and best times

TEST(LevelStats, CountsAndTotalsStopAtTheTopOfTheirFields) {
    // The largest 32-bit value; the counts and totals must stop at it rather than wrap to
    // negative.
    constexpr int kTop = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* what;
        int count, minutes, seconds;
    };
    const Case cases[] = {
        {"count at the top", kTop, 100, 50},
        {"minutes at the top", 5, kTop, 50},
        {"seconds near the top", 5, 100, kTop - 3},
        {"all at the top", kTop, kTop, kTop},
    };
    for (const Case& k : cases) {
        LevelRecord level;
        level.SolveCount = k.count;
        level.TotalMinutes = k.minutes;
        level.TotalSeconds = k.seconds;
        PuzzleRecord puzzle;
        // A solve of 3599 s (59:59) adds 59 to the minutes and 59 to the seconds, each stopping at
        // kTop.
        bookSolve(level, puzzle, 3599);
        EXPECT_EQ(level.SolveCount, k.count == kTop ? kTop : k.count + 1) << k.what;
        EXPECT_EQ(level.TotalMinutes, k.minutes == kTop ? kTop : k.minutes + 59) << k.what;
        // The expected sum is worked out in 64 bits so the test itself does not overflow; kTop - 3
        // + 59 gives kTop.
        EXPECT_EQ(level.TotalSeconds, std::min<int64_t>(int64_t(k.seconds) + 59, kTop)) << k.what;
        // The record still reads back as a level's statistics, not as damaged input.
        const auto bytes = level.encode();
        // Values at the top must still pass the decoded record's validity check and come back
        // field for field.
        EXPECT_TRUE(LevelRecord::decode(bytes).valid()) << k.what;
        EXPECT_EQ(LevelRecord::decode(bytes), level) << k.what;
    }
}

// Minutes and seconds are totalled separately and the average is taken over all seconds. For
// example 70 s and 55 s give 1 min 65 s, 125 s in all; 125 / 2 = 62.5 rounds to even 62, shown as
// 01:02.
TEST(LevelStats, AverageOfTimedSolvesRoundsHalvesToEven) {
    struct Case {
        std::vector<int> solves;
        int total_minutes, total_seconds;
        const char* average;
    };
    // Last case: 21 min 60 s is 1320 s, and 1320 / 3 = 440 s, or 07:20; the 60 s stay in the
    // seconds total.
    const std::vector<Case> cases = {
        {{70, 55}, 1, 65, "01:02"},  // 62.5 -> 62
        {{1, 2}, 0, 3, "00:02"},     // 1.5 -> 2
        {{2, 3}, 0, 5, "00:02"},     // 2.5 -> 2
        {{600, 659, 61}, 21, 60, "07:20"},  // seconds are not carried
    };
    for (const Case& k : cases) {
        LevelRecord level;
        PuzzleRecord puzzle;
        // Each solve is booked in turn on the same level and puzzle.
        for (int e : k.solves) bookSolve(level, puzzle, e);
        EXPECT_EQ(level.SolveCount, int(k.solves.size()));
        EXPECT_EQ(level.TotalMinutes, k.total_minutes);
        EXPECT_EQ(level.TotalSeconds, k.total_seconds);
        EXPECT_EQ(minutesSecondsText(level.AverageMinutes, level.AverageSeconds), k.average);
    }
}

// A zero best means none is stored, so any solve, even one of 0 s, sets it. A time equal to a
// stored best is not a new best, as the equal cases show.
TEST(LevelStats, TimeToBeatAndLevelBest) {
    struct Case {
        const char* what;
        int best, levelBest, elapsed;  // seconds; 0 = none
        bool newBest, newLevelBest;
        int bestAfter, levelBestAfter;
    };
    const std::vector<Case> cases = {
        {"first solve, level best 2:10 stays", 0, 130, 205, true, false, 205, 130},
        {"equal to the time to beat", 205, 180, 205, false, false, 205, 180},
        {"equal to the level best", 300, 205, 205, true, false, 205, 205},
        {"beats both", 300, 250, 200, true, true, 200, 200},
        {"erased level best, beats own time", 300, 0, 200, true, true, 200, 200},
        {"erased level best, does not beat own time", 180, 0, 200, false, true, 180, 200},
        {"slower than its own time, faster than the level best", 120, 300, 200, false, true, 120, 200},
        {"slower than its own time and the level best", 120, 150, 200, false, false, 120, 150},
        {"a solve in 0:00 still counts as beating none", 0, 0, 0, true, true, 0, 0},
        {"125:04 is stored whole", 0, 0, 125 * 60 + 4, true, true, 125 * 60 + 4, 125 * 60 + 4},
    };
    for (const Case& k : cases) {
        LevelRecord level;
        // Splits the seconds into the record's two fields: 130 s becomes 2 minutes and 10 seconds.
        level.LevelBestMinutes = k.levelBest / 60;
        level.LevelBestSeconds = k.levelBest % 60;
        PuzzleRecord puzzle;
        puzzle.BestMinutes = k.best / 60;
        puzzle.BestSeconds = k.best % 60;
        // The booking reports separately whether the puzzle's own best and the level best were
        // beaten.
        const SolveBooking b = bookSolve(level, puzzle, k.elapsed);
        EXPECT_EQ(b.newSudokuBest, k.newBest) << k.what;
        EXPECT_EQ(b.newLevelBest, k.newLevelBest) << k.what;
        EXPECT_EQ(secondsOf(puzzle.BestMinutes, puzzle.BestSeconds), k.bestAfter) << k.what;
        EXPECT_EQ(secondsOf(level.LevelBestMinutes, level.LevelBestSeconds), k.levelBestAfter) << k.what;
        // Every case starts from an empty level, so exactly one solve is counted.
        EXPECT_EQ(level.SolveCount, 1) << k.what;
    }
}

// The level log's record once the game of sudoku 7 is over: the statistics booked in memory,
// the game to continue from the file.
TEST(LevelStats, RecordAfterAGameNamesOnlyAGameThatStillWaits) {
    // storedLast and storedSaved are the log's record before the game; last and saved are what
    // must be written. In these cases a saved flag of -1 naming sudoku 3 or 1 survives an emptied
    // slot, while a record naming 7, or naming no waiting game, becomes 7 with flag 0.
    struct Case {
        const char* what;
        int storedLast, storedSaved;
        bool slotEmptied;
        int last, saved;  // written
    };
    const std::vector<Case> cases = {
        {"its own saved game", 7, -1, true, 7, 0},
        {"no game waits, another last sudoku", 3, 0, true, 7, 0},
        {"an empty record", 0, 0, true, 7, 0},
        {"a flag without a sudoku", 0, -1, true, 7, 0},
        {"another sudoku's saved game", 3, -1, true, 3, -1},
        {"a saved game of sudoku 1", 1, -1, true, 1, -1},
        {"a scan's sudoku keeps its own saved game named", 7, -1, false, 7, -1},
        {"a scan's sudoku moves no last sudoku", 3, 0, false, 3, 0},
    };
    for (const Case& k : cases) {
        const LevelRecord stored{.LastNumber = k.storedLast, .SavedFlag = k.storedSaved, .LevelBestMinutes = 4,
                                 .LevelBestSeconds = 10, .SolveCount = 2, .TotalMinutes = 10, .TotalSeconds = 4,
                                 .AverageMinutes = 5, .AverageSeconds = 2};
        // The solve booked in memory; its last sudoku is Next's place in this run.
        const LevelRecord booked{.LastNumber = 9, .SavedFlag = 0, .LevelBestMinutes = 3, .LevelBestSeconds = 5,
                                 .SolveCount = 3, .TotalMinutes = 13, .TotalSeconds = 9, .AverageMinutes = 4,
                                 .AverageSeconds = 23};
        // The game just ended is sudoku 7.
        const LevelRecord out = levelRecordAfterGame(stored, booked, 7, k.slotEmptied);
        EXPECT_EQ(out.LastNumber, k.last) << k.what;
        EXPECT_EQ(out.SavedFlag, k.saved) << k.what;
        // Every field other than the last sudoku and the saved flag must come from the booked
        // statistics in memory, never from the stored record.
        LevelRecord statistics = out;
        statistics.LastNumber = booked.LastNumber;
        statistics.SavedFlag = booked.SavedFlag;
        EXPECT_EQ(statistics, booked) << k.what;
    }
}

// Takes one solve's time out of the count and totals. For example 20:05 less 4:30 gives 15:35, or
// 935 s; 935 / 2 = 467.5 rounds to even 468, shown as 07:48.
TEST(LevelStats, ErasingASudokuTimeTakesOneSolveOut) {
    struct Case {
        const char* what;
        int count, minutes, seconds, levelBest;  // before
        int removeMinutes, removeSeconds;
        int countAfter, minutesAfter, secondsAfter;
        const char* average;
    };
    const std::vector<Case> cases = {
        {"3 solves of 30:00 less 12:00", 3, 30, 0, 480, 12, 0, 2, 18, 0, "09:00"},
        {"10:01 over 2 rounds down", 3, 12, 1, 0, 2, 0, 2, 10, 1, "05:00"},
        {"10:03 over 2 rounds up", 3, 12, 3, 0, 2, 0, 2, 10, 3, "05:02"},
        {"the only solve", 1, 4, 7, 247, 4, 7, 0, 0, 0, "00:00"},
        {"a count of 0 stays 0", 0, 0, 0, 0, 3, 0, 0, 0, 0, "00:00"},
        {"seconds borrow from minutes", 3, 20, 5, 0, 4, 30, 2, 15, 35, "07:48"},  // 935 / 2 = 467.5 -> 468
        {"totals never go below 0", 2, 1, 0, 0, 5, 0, 1, 0, 0, "00:00"},
    };
    // The last sudoku, the saved flag and the level best are set up so the test can show that the
    // removal leaves them as they were.
    for (const Case& k : cases) {
        LevelRecord level;
        level.LastNumber = 17;
        level.SavedFlag = -1;
        level.SolveCount = k.count;
        level.TotalMinutes = k.minutes;
        level.TotalSeconds = k.seconds;
        level.LevelBestMinutes = k.levelBest / 60;
        level.LevelBestSeconds = k.levelBest % 60;
        // A count of 0 stays 0, and totals stop at 0: 1:00 less 5:00 gives 0:00.
        removeSolve(level, k.removeMinutes, k.removeSeconds);
        EXPECT_EQ(level.SolveCount, k.countAfter) << k.what;
        EXPECT_EQ(level.TotalMinutes, k.minutesAfter) << k.what;
        EXPECT_EQ(level.TotalSeconds, k.secondsAfter) << k.what;
        EXPECT_EQ(minutesSecondsText(level.AverageMinutes, level.AverageSeconds), k.average) << k.what;
        EXPECT_EQ(secondsOf(level.LevelBestMinutes, level.LevelBestSeconds), k.levelBest) << k.what;
        EXPECT_EQ(level.LastNumber, 17) << k.what;
        // The record must stay valid after each removal, including those cut off at zero.
        EXPECT_TRUE(level.valid()) << k.what;
    }
}

// ------------------------------------------------------------------ the sudoku number answer

TEST(SudokuNumberAnswer, LeadingNumberRoundedHalfToEven) {
    // The number at the start of the answer, rounded half to even: 7.5 gives 8, 6.5 gives 6, -6.5
    // gives -6, while 2.50001 is past the half and gives 3. A leading space and a '+' are
    // accepted, trailing text is ignored, an answer that does not start with a number gives 0, and
    // a huge number is capped at 10^12.
    const std::vector<std::pair<const char*, int64_t>> cases = {
        {"7.5", 8},   {"6.5", 6},    {" 9", 9},     {"abc", 0},  {"-3", -3},   {"0", 0},     {"26", 26},
        {"2.51", 3},  {"2.50001", 3}, {"1.49", 1},  {"12abc", 12}, {".5", 0},  {"+4", 4},    {"", 0},
        {"99999999999999999999", 1'000'000'000'000}, {"-6.5", -6}, {"3 4", 3},
    };
    for (const auto& [answer, number] : cases) EXPECT_EQ(leadingNumber(answer), number) << '"' << answer << '"';
}

// ------------------------------------------------------------------ the save record

TEST(SaveRecord, HoldsBoardCandidatesStepsAndClock) {
    // Plays five moves on puzzle 0 and checks that the save record copies the clock, the steps,
    // the digits and the candidate marks.
    const PuzzleRecord puzzle = puzzleRecord(0);
    MainBoard b;
    b.layOut(puzzle.Givens);
    play(b, puzzle, 5);

    ProgressRecord p;
    // Pre-filling the array shows that only the entries for recorded steps are overwritten.
    p.SavedAction.fill(77);  // entries beyond the steps keep what they hold
    // 754 s is saved as 12 minutes and 34 seconds.
    fillSaveRecord(p, b, 754);
    EXPECT_EQ(p.SavedMinutes, 12);
    EXPECT_EQ(p.SavedSeconds, 34);
    EXPECT_EQ(p.SavedStepCount, 5);
    for (int k = 1; k <= 5; ++k) {
        // History steps are numbered from 1, while the saved lists start at index 0.
        EXPECT_EQ(p.SavedAction[size_t(k - 1)], b.history.at(k).UndoAction);
        EXPECT_EQ(p.SavedCell[size_t(k - 1)], b.history.at(k).UndoCell);
        EXPECT_EQ(p.SavedCellMask[size_t(k - 1)], b.history.at(k).UndoCellMask);
    }
    EXPECT_EQ(p.SavedAction[5], 77);
    for (int c = 0; c < 81; ++c) {
        EXPECT_EQ(p.CellValues[size_t(c)], b.CellValues[size_t(c)]);
        if (b.CellValues[size_t(c)] != 0) {
            // A filled cell is saved with no marks at all.
            EXPECT_EQ(p.SavedMarks[size_t(c)], 0) << c;
        }
    }

    // An empty cell showing 2, 5 and 7 is saved as 4 + 32 + 128.
    int empty = 0;
    while (b.CellValues[size_t(empty)] != 0) ++empty;
    // On the board, digit d is bit d - 1 (2 + 16 + 64 = 82 for 2, 5 and 7). The saved marks use
    // bit d, which doubles the value to 164 and leaves bit 0 unused.
    b.CandidateMask[size_t(empty)] = (1 << 1) | (1 << 4) | (1 << 6);
    // Saving again with 0 s also resets the saved clock fields.
    fillSaveRecord(p, b, 0);
    EXPECT_EQ(p.SavedMarks[size_t(empty)], 164);
    EXPECT_EQ(p.SavedMinutes, 0);
    EXPECT_EQ(p.SavedSeconds, 0);
}

// With 150 steps only the history is lost: the record has room for 100 steps, so it stores a count
// of 0 and the restored game has no undo history, while the board itself still matches.
TEST(SaveRecord, ContinuesExactlyAsSaved) {
    struct Case {
        int steps;
        int historyAfter;  // steps that come back: all of them, or none past the record's room
    };
    for (const Case k : {Case{1, 1}, Case{37, 37}, Case{100, 100}, Case{150, 0}}) {
        const PuzzleRecord puzzle = puzzleRecord(3);
        MainBoard played;
        played.layOut(puzzle.Givens);
        play(played, puzzle, k.steps);
        ProgressRecord p;
        fillSaveRecord(p, played, 61);
        const ProgressRecord stored = throughFile(p);
        // The decoded record must pass the check before it is restored.
        ASSERT_EQ(checkSavedGame(stored, puzzle), SavedGame::Game) << k.steps;

        MainBoard restored;
        // The board first shows another puzzle, so any leftover state that the restore does not
        // overwrite would make the comparisons fail.
        restored.layOut(puzzleRecord(7).Givens);  // whatever the board showed before
        restoreSavedGame(restored, stored, puzzle);
        EXPECT_EQ(restored.CandidateMask, played.CandidateMask) << k.steps;
        EXPECT_EQ(restored.Caption, played.Caption) << k.steps;
        EXPECT_EQ(restored.CellValues, played.CellValues) << k.steps;
        EXPECT_EQ(restored.Givens, puzzle.Givens) << k.steps;
        EXPECT_EQ(restored.history.StepNumber, k.historyAfter) << k.steps;
        EXPECT_EQ(restored.history.LastStep, k.historyAfter) << k.steps;
        // The second command flag is set only when steps were restored.
        EXPECT_EQ(restored.history.commands, (HistoryCommands{true, k.historyAfter > 0, false})) << k.steps;
        // Each restored step must equal the step that was played, from 1 up to the restored count.
        for (int n = 1; n <= k.historyAfter; ++n) EXPECT_EQ(restored.history.at(n), played.history.at(n)) << n;
        if (k.steps > 100) {
            // The first 100 steps are in the lists all the same.
            EXPECT_EQ(stored.SavedStepCount, 0);
            // Index 99 holds step 100, the last one there is room for.
            EXPECT_EQ(stored.SavedAction[99], played.history.at(100).UndoAction);
            EXPECT_EQ(stored.SavedCell[99], played.history.at(100).UndoCell);
        }
    }
}

// A valid six-step record is damaged one field at a time; emptied records must read as no game,
// and out-of-range fields as damaged.
TEST(SaveRecord, DamagedOrEmptySlotsAreNotContinued) {
    const PuzzleRecord puzzle = puzzleRecord(0);
    MainBoard b;
    b.layOut(puzzle.Givens);
    play(b, puzzle, 6);
    ProgressRecord good;
    fillSaveRecord(good, b, 300);
    ASSERT_EQ(checkSavedGame(good, puzzle), SavedGame::Game);
    // Finds the first given cell, the target of the overwritten-given case.
    int given = 0;
    while (puzzle.Givens[size_t(given)] == 0) ++given;

    struct Case {
        const char* what;
        std::function<void(ProgressRecord&)> damage;
        SavedGame expected;
    };
    const std::vector<Case> cases = {
        {"all zero", [](ProgressRecord& p) { p = ProgressRecord{}; }, SavedGame::None},
        {"emptied after a solve", [](ProgressRecord& p) { p.CellValues.fill(0), p.SavedStepCount = 0; }, SavedGame::None},
        {"digit 10", [](ProgressRecord& p) { p.CellValues[40] = 10; }, SavedGame::Damaged},
        {"60 seconds", [](ProgressRecord& p) { p.SavedSeconds = 60; }, SavedGame::Damaged},
        {"negative minutes", [](ProgressRecord& p) { p.SavedMinutes = -1; }, SavedGame::Damaged},
        {"101 steps", [](ProgressRecord& p) { p.SavedStepCount = 101; }, SavedGame::Damaged},
        {"negative step count", [](ProgressRecord& p) { p.SavedStepCount = -2; }, SavedGame::Damaged},
        {"step on cell 81", [](ProgressRecord& p) { p.SavedCell[2] = 81; }, SavedGame::Damaged},
        {"step of kind 0", [](ProgressRecord& p) { p.SavedAction[0] = 0; }, SavedGame::Damaged},
        {"candidate bit 0", [](ProgressRecord& p) { p.SavedMarks[0] |= 1; }, SavedGame::Damaged},
        {"given overwritten",
         [given, &puzzle](ProgressRecord& p) { p.CellValues[size_t(given)] = uint8_t(puzzle.Givens[size_t(given)] % 9 + 1); },
         SavedGame::Damaged},
        {"steps beyond the count are not checked", [](ProgressRecord& p) { p.SavedCell[50] = 999; }, SavedGame::Game},
    };
    for (const Case& k : cases) {
        ProgressRecord p = good;
        k.damage(p);
        // The damage is checked after encoding and decoding, as a slot read from the file.
        EXPECT_EQ(checkSavedGame(throughFile(p), puzzle), k.expected) << k.what;
    }
}

// A puzzle can be played only with a full solution that agrees with its givens and a best time
// with seconds below 60.
TEST(SaveRecord, OnlyCompleteConsistentSudokusArePlayable) {
    const PuzzleRecord good = puzzleRecord(0);
    EXPECT_TRUE(playablePuzzle(good));
    PuzzleRecord noSolution = good;
    noSolution.Solution.fill(0);
    EXPECT_FALSE(playablePuzzle(noSolution));
    EXPECT_FALSE(playablePuzzle(PuzzleRecord{}));
    PuzzleRecord clash = good;
    int c = 0;
    while (clash.Givens[size_t(c)] == 0) ++c;
    // Gives the cell a different digit from 1 to 9 in the solution: 9 becomes 1, 4 becomes 5.
    clash.Solution[size_t(c)] = uint8_t(clash.Givens[size_t(c)] % 9 + 1);
    EXPECT_FALSE(playablePuzzle(clash));
    PuzzleRecord badTime = good;
    // 75 seconds is outside the 0 to 59 range of the seconds field.
    badTime.BestSeconds = 75;
    EXPECT_FALSE(playablePuzzle(badTime));
}
