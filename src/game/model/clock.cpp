#include "game/model/clock.h"

namespace kvr {

void GameClock::continueFrom(int elapsed, int now) {
    ClockNow = now;
    ElapsedSeconds = elapsed;
    // The start lies before the last midnight when more time has passed than today has.
    ClockStart = elapsed > now ? now + kSecondsPerDay - elapsed : now - elapsed;
}

int GameClock::tick(int now) {
    ClockNow = now;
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
