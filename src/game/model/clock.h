#pragma once
// The game clock of the main window. It is not a counter: it keeps the second of the
// day at which the sudoku's elapsed time was zero, and every reading derives the
// elapsed time from it. Continuing a saved time, resuming after a pause and charging
// a penalty all move that start back.
//
//   ClockStart      second of the day at which the elapsed time was 0; lies below 0
//                   once the time is a day or more (continued so, or counted so: the
//                   tick that sees the start's time of day come round moves it a day
//                   back); below 0 it moves a day back at every midnight, so that the
//                   days keep counting
//   ElapsedSeconds  the elapsed time as last computed (tick, penalty, continuation)
//   ClockNow        the last reading of the time of day, 0..86399
//
// A reading below ClockStart means that midnight has passed since the start: the
// reading counts as 86400 more. Midnight is a reading more than half a day below the
// last one. All values are 32-bit.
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
