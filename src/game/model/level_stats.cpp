/*
 * Keeps a level's timed-solve statistics and a sudoku's time to beat in the records'
 * minutes/seconds fields, and reads the number at the head of a typed answer. addSolve and
 * beatTimeToBeat judge a solve against a best where 0:00 stands for none, and bookSolve runs both
 * on one solve. addSolve and removeSolve call updateAverage after each change to the count or
 * totals. Arithmetic on whole seconds is done in 64 bits before it is narrowed back to int fields.
 */
#include "game/model/level_stats.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace kvr {

namespace {
constexpr int64_t kNumberLimit = 1'000'000'000'000;  // answers beyond this are all "too large"
constexpr int kFieldMax = 32767;                     // 16-bit minutes fields

// A 32-bit count or total stops at the top of its field instead of running over (a record
// that ran over would read back as damaged, and the level's statistics would be lost).
int addSaturated(int value, int64_t more) {
    // Widening first means value + more cannot overflow before the clamp: a count at 2147483647
    // plus 1 stays 2147483647.
    return int(std::min<int64_t>(int64_t(value) + more, std::numeric_limits<int32_t>::max()));
}
}  // namespace

int64_t roundHalfEven(int64_t num, int64_t den) {
    int64_t q = num / den, r = num % den;  // truncated toward zero
    if (r < 0) {                           // floor division
        --q;
        r += den;
    }
    const int64_t twice = 2 * r;
    // Rounds up past one half, or at exactly one half when q is odd: 7/2 gives q=3, r=1, twice ==
    // den, q odd, so 4; 5/2 stays 2; -7/2 floors to -4, r=1, q even, so -4.
    if (twice > den || (twice == den && (q & 1))) ++q;
    return q;
}

void updateAverage(LevelRecord& level) {
    if (level.SolveCount < 1) {
        level.AverageMinutes = level.AverageSeconds = 0;
        return;
    }
    // Example: totals of 10 min 30 s over 4 solves give 630/4 = 157.5, which rounds to 158, that
    // is 2:38. The minutes stop at the 16-bit field's top.
    const int64_t a = std::max<int64_t>(0, roundHalfEven(secondsOf(level.TotalMinutes, level.TotalSeconds), level.SolveCount));
    level.AverageMinutes = int(std::min<int64_t>(a / 60, kFieldMax));
    level.AverageSeconds = int(a % 60);
}

bool addSolve(LevelRecord& level, int elapsed) {
    const int e = std::max(0, elapsed);
    level.SolveCount = addSaturated(level.SolveCount, 1);
    // A solve of 125 s adds 2 to TotalMinutes and 5 to TotalSeconds; the seconds are not carried,
    // so TotalSeconds can pass 59.
    level.TotalMinutes = addSaturated(level.TotalMinutes, e / 60);
    level.TotalSeconds = addSaturated(level.TotalSeconds, e % 60);
    updateAverage(level);
    const bool noLevelBest = level.LevelBestMinutes == 0 && level.LevelBestSeconds == 0;
    // An equal time is not a new best; only a strictly lower one replaces it.
    if (!noLevelBest && e >= secondsOf(level.LevelBestMinutes, level.LevelBestSeconds)) return false;
    level.LevelBestMinutes = e / 60;
    level.LevelBestSeconds = e % 60;
    return true;
}

bool beatTimeToBeat(PuzzleRecord& puzzle, int elapsed) {
    const int e = std::max(0, elapsed);
    const bool noBest = puzzle.BestMinutes == 0 && puzzle.BestSeconds == 0;
    if (!noBest && e >= secondsOf(puzzle.BestMinutes, puzzle.BestSeconds)) return false;
    puzzle.BestMinutes = e / 60;
    puzzle.BestSeconds = e % 60;
    return true;
}

SolveBooking bookSolve(LevelRecord& level, PuzzleRecord& puzzle, int elapsed) {
    SolveBooking out;
    out.newLevelBest = addSolve(level, elapsed);
    out.newSudokuBest = beatTimeToBeat(puzzle, elapsed);
    return out;
}

LevelRecord withStatistics(const LevelRecord& game, const LevelRecord& statistics) {
    LevelRecord out = statistics;
    out.LastNumber = game.LastNumber;
    out.SavedFlag = game.SavedFlag;
    return out;
}

LevelRecord levelRecordAfterGame(const LevelRecord& stored, const LevelRecord& booked, int number, bool slotEmptied) {
    LevelRecord out = withStatistics(stored, booked);
    // Example: the stored record names a saved game of sudoku 12 and the game of sudoku 7 ends
    // with its slot emptied; 12 stays named, while the statistics still come from booked.
    if (slotEmptied && (!stored.namesSavedGame() || stored.LastNumber == number)) {
        out.LastNumber = number;
        out.SavedFlag = 0;
    }
    return out;
}

void removeSolve(LevelRecord& level, int minutes, int seconds) {
    level.SolveCount = std::max(0, level.SolveCount - 1);
    if (level.SolveCount < 1) {
        level.TotalMinutes = level.TotalSeconds = 0;
        level.AverageMinutes = level.AverageSeconds = 0;
        return;
    }
    const int64_t total = std::max<int64_t>(
        0, secondsOf(level.TotalMinutes, level.TotalSeconds) - secondsOf(minutes, seconds));
    // The fields are subtracted apart first: 5:40 minus 2:10 stays 3:30, but 5:10 minus 2:40 gives
    // s = -30, so both fields are rebuilt from the 150-second total as 2:30.
    int64_t m = int64_t(level.TotalMinutes) - minutes;
    int64_t s = int64_t(level.TotalSeconds) - seconds;
    if (m < 0 || s < 0) {
        // Keep the total but make both fields non-negative.
        m = total / 60;
        s = total % 60;
    }
    level.TotalMinutes = int(m);
    level.TotalSeconds = int(s);
    updateAverage(level);
}

void clearStatistics(LevelRecord& level) {
    level.SolveCount = 0;
    level.TotalMinutes = level.TotalSeconds = 0;
    level.AverageMinutes = level.AverageSeconds = 0;
    level.LevelBestMinutes = level.LevelBestSeconds = 0;
}

int64_t leadingNumber(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    int64_t whole = 0;
    bool saturated = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        whole = whole * 10 + (s[i++] - '0');
        // whole is below the limit before each step, so whole * 10 + digit stays well inside
        // int64. Once the limit is reached, the rest of the digits are skipped and no fraction is
        // read.
        if (whole >= kNumberLimit) {
            whole = kNumberLimit;
            saturated = true;
            while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        }
    }
    if (!saturated && i < s.size() && s[i] == '.') {
        ++i;
        // Round on the exact decimal fraction: above, below or exactly one half.
        int first = -1;
        bool restNonZero = false;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            const int d = s[i++] - '0';
            if (first < 0)
                first = d;
            else if (d)
                restNonZero = true;
        }
        // Only the first fraction digit and whether any later digit is non-zero count: "2.5" gives
        // 2, "3.5" gives 4, "2.51" gives 3, and "4." stays 4. The sign is applied last, so "-2.5"
        // gives -2.
        if (first > 5 || (first == 5 && (restNonZero || (whole & 1)))) ++whole;
    }
    return negative ? -whole : whole;
}

}  // namespace kvr
