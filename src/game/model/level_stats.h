#pragma once
// Best times and level statistics: what a timed solve books, what erasing a sudoku's
// time takes out again, and the reading of the sudoku number the player types.
//
// Times are whole seconds, minutes x 60 + seconds, computed in 64 bits where totals
// are multiplied out. The level statistics keep the total minutes and total seconds
// apart (seconds not carried); the average is derived from them and never read back.
#include <cstdint>
#include <string_view>

#include "core/records.h"

namespace kvr {

// num / den (den > 0) rounded to the nearest whole number, a half to the even neighbour.
int64_t roundHalfEven(int64_t num, int64_t den);

// Whole seconds of a minutes/seconds pair.
inline int64_t secondsOf(int64_t minutes, int64_t seconds) { return minutes * 60 + seconds; }

// The average of the level's timed solves into AverageMinutes/AverageSeconds; all zero
// while SolveCount is below 1.
void updateAverage(LevelRecord& level);

// What a timed solve of `elapsed` seconds changed.
struct SolveBooking {
    bool newSudokuBest = false;  // the time to beat was beaten (or there was none)
    bool newLevelBest = false;   // ... and so was the level best (or there was none)
};

// Counts a timed solve of `elapsed` seconds in the level's statistics: count, totals and
// average (the count and totals stop at the top of their 32-bit fields), and the level best
// when `elapsed` is below it or there is none. True when the level best was beaten.
bool addSolve(LevelRecord& level, int elapsed);
// Makes `elapsed` the sudoku's time to beat when it is below it or there is none; true then.
bool beatTimeToBeat(PuzzleRecord& puzzle, int elapsed);

// Books a timed solve: count, totals and average (the count and totals stop at the top of
// their 32-bit fields); then the sudoku's time to beat when `elapsed` is below it or there
// is none, and the level best on the same terms: it is the best of every timed solve of the
// level, whether or not the solve beat its sudoku's own time.
SolveBooking bookSolve(LevelRecord& level, PuzzleRecord& puzzle, int elapsed);

// The level log's record of a level once the game of sudoku `number` is over. The
// statistics are those of `booked` (the record in memory, the solve booked); the game to
// continue is that of `stored` (the record in the level log), changed only when the game's
// save slot was emptied (`slotEmptied`): a record that names that slot as a waiting game
// says that no game waits, a record that names no waiting game gets `number` as its last
// sudoku (Next goes on after it), and a waiting game of another sudoku stays named.
LevelRecord levelRecordAfterGame(const LevelRecord& stored, const LevelRecord& booked, int number, bool slotEmptied);

// `game`'s game to continue (LastNumber, SavedFlag) with the statistics of `statistics`.
LevelRecord withStatistics(const LevelRecord& game, const LevelRecord& statistics);

// Takes a time to beat of minutes:seconds out of the statistics (one timed solve
// fewer). The count never goes below 0; totals that would drop below 0 are borrowed
// between minutes and seconds and otherwise stop at 0, so that the record stays one
// that reads back as valid. The level best is left alone.
void removeSolve(LevelRecord& level, int minutes, int seconds);

// Erases count, totals, average and level best; LastNumber and SavedFlag stay.
void clearStatistics(LevelRecord& level);

// The number at the start of an answer: leading blanks skipped, an optional sign,
// digits with an optional decimal fraction, rounded half to even. Anything else gives
// 0; values beyond +-1e12 saturate there.
int64_t leadingNumber(std::string_view answer);

}  // namespace kvr
