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
    // The time of day falls by more than half a day only at midnight; a clock put back
    // an hour is no new day.
    const bool midnight = lastReading - now > kSecondsPerDay / 2;
    int elapsed = 0;
    if (ClockStart < 0) {
        // A start more than a day back counts on across midnight: the day that passed moves it.
        if (midnight) ClockStart -= kSecondsPerDay;
        elapsed = now - ClockStart;
    } else {
        elapsed = now < ClockStart ? now + kSecondsPerDay - ClockStart : now - ClockStart;
        // The start's time of day has come round since the last reading: a whole day has
        // passed, and the start moves before today so that the day keeps counting.
        const bool dayPassed = midnight ? (ClockStart > lastReading || ClockStart <= now)
                                        : (lastReading < ClockStart && ClockStart <= now);
        if (dayPassed) {
            elapsed += kSecondsPerDay;
            ClockStart = now - elapsed;
        }
    }
    ClockNow = lastReading = now;
    ElapsedSeconds = elapsed;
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
