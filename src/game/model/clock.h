#pragma once
// The game clock of the main window. It is not a counter: it keeps the second of the
// day at which the sudoku's elapsed time was zero, and every reading derives the
// elapsed time from it. Continuing a saved time, resuming after a pause and charging
// a penalty all move that start back.
//
//   ClockStart      second of the day at which the elapsed time was 0, counted from
//                   today's midnight: a start above the time of day lay yesterday;
//                   below 0 the start lies further back (set so by a continued time of
//                   a day or more, and by every midnight and whole day the tick sees)
//   ElapsedSeconds  the elapsed time as last computed (tick, penalty, continuation)
//   ClockNow        the last reading of the time of day, 0..86399
//
// A reading below a ClockStart of 0 or more means that midnight has passed since the
// start: the reading counts as 86400 more. Midnight is a reading more than half a day
// below the last one; a smaller fall is the time of day put back, which the elapsed
// time rides out. All values are 32-bit.
#include <string>

namespace kvr {

inline constexpr int kSecondsPerDay = 86400;

struct GameClock {
    int ClockStart = 0;
    int ElapsedSeconds = 0;
    int ClockNow = 0;
    int lastReading = 0;  // the time of day of the last start, continuation or tick

    // The elapsed time counts from zero at `now` (ElapsedSeconds is left alone: the
    // first tick computes it).
    void start(int now) {
        ClockNow = lastReading = now;
        ClockStart = now;
    }
    // The start rule: `elapsed` goes on from `now`.
    void continueFrom(int elapsed, int now);
    // One reading at `now`: ElapsedSeconds = now - ClockStart (across midnight + 86400),
    // every whole day that passed since the start included.
    int tick(int now);
    // A time penalty of `seconds` charged at `now`.
    void penalty(int seconds, int now) { continueFrom(ElapsedSeconds + seconds, now); }
};

// "MM:SS": two-digit minutes and seconds (7 -> "07"); from 100 minutes on all the
// minutes' digits (125 -> "125:04").
std::string minutesSecondsText(int minutes, int seconds);
// The clock display of an elapsed time in seconds.
inline std::string clockText(int elapsed) { return minutesSecondsText(elapsed / 60, elapsed % 60); }

}  // namespace kvr
