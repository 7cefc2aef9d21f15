#include "game/model/clock.h"

namespace kvr {

void GameClock::continueFrom(int elapsed, int now) {
    ClockNow = lastReading = now;
    ElapsedSeconds = elapsed;
    // The start lies before the last midnight when more time has passed than today has,
    // and further back than a day (below 0) when a day or more has passed.
    if (elapsed <= now)
        ClockStart = now - elapsed;
    else if (elapsed < kSecondsPerDay)
        ClockStart = now + kSecondsPerDay - elapsed;
    else
        ClockStart = now - elapsed;
}

int GameClock::tick(int now) {
    // A start more than a day back counts on across midnight: the day that passed moves it.
    if (ClockStart < 0 && now < lastReading) ClockStart -= kSecondsPerDay;
    ClockNow = lastReading = now;
    const int t = now < ClockStart ? now + kSecondsPerDay : now;
    ElapsedSeconds = t - ClockStart;
    return ElapsedSeconds;
}

std::string twoDigitTime(int minutes, int seconds) {
    auto field = [](int v) {
        std::string s = std::to_string(v + 100);
        if (s.size() < 2) s.insert(0, 2 - s.size(), '0');
        return s.substr(s.size() - 2);
    };
    return field(minutes) + ":" + field(seconds);
}

}  // namespace kvr
