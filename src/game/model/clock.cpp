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
    const int fall = lastReading - now;
    if (fall > 0) {
        // The start counted from the midnight of the last reading's day first (a start
        // above that reading lay on the day before it).
        if (ClockStart > lastReading) ClockStart -= kSecondsPerDay;
        // A fall of more than half a day is midnight: the new day counts from a day later.
        // A smaller one is the time of day put back (daylight saving, a corrected clock):
        // the game's time goes on from where it was.
        ClockStart -= fall > kSecondsPerDay / 2 ? kSecondsPerDay : fall;
    } else if (ClockStart > lastReading && ClockStart <= now) {
        // The start, at yesterday's time of day, has come round: a whole day has passed.
        ClockStart -= kSecondsPerDay;
    }
    ClockNow = lastReading = now;
    const int t = now < ClockStart ? now + kSecondsPerDay : now;
    ElapsedSeconds = t - ClockStart;
    return ElapsedSeconds;
}

std::string minutesSecondsText(int minutes, int seconds) {
    auto lastTwoDigits = [](int v) {
        std::string s = std::to_string(v + 100);
        if (s.size() < 2) s.insert(0, 2 - s.size(), '0');
        return s.substr(s.size() - 2);
    };
    // From 100 minutes on every digit of the minutes shows.
    const std::string m = minutes >= 100 ? std::to_string(minutes) : lastTwoDigits(minutes);
    return m + ":" + lastTwoDigits(seconds);
}

}  // namespace kvr
