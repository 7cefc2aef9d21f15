#pragma once
// A level record of the level log from its figures in whole seconds, for tests with and
// without windows. No Qt.
#include "core/records.h"

namespace kvrtest {

// `count` timed solves of `totalMinutes`:`totalSeconds` in all, the level best `best` and the
// average `average` (seconds), and the game to continue (`last`, `saved`).
inline kvr::LevelRecord stats(int count, int totalMinutes, int totalSeconds, int best, int average, int last = 0,
                              int saved = 0) {
    kvr::LevelRecord l;
    l.LastNumber = last;
    l.SavedFlag = saved;
    l.SolveCount = count;
    l.TotalMinutes = totalMinutes;
    l.TotalSeconds = totalSeconds;
    l.LevelBestMinutes = best / 60;
    l.LevelBestSeconds = best % 60;
    l.AverageMinutes = average / 60;
    l.AverageSeconds = average % 60;
    return l;
}

}  // namespace kvrtest
