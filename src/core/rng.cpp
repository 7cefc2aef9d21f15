/*
 * Reseeds the clock generator from the current clock time, mixed with a counter through
 * splitmix64.
 */
#include "core/rng.h"

#include <chrono>

namespace kvr {

void ClockRandom::reseed() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    SplitMix mix;
    mix.seed(uint64_t(now) ^ (0xD1B54A32D192ED03ull * ++counter_));
    gen_.seed(mix.next64());
}

}  // namespace kvr
