#pragma once
// The generator's pseudo-random numbers: uniform draws in [0, 1) and a reseed at the
// start of every grid and every digging.
//
//   ClockRandom      the program's source: each reseed takes the clock (and a counter,
//                    so two reseeds within one clock tick still differ)
//   SeededRandom     fixed seed for tests and the bench: the k-th reseed always gives
//                    the same sequence, so a run is repeatable, yet successive grids differ
//
// State: one 64-bit word, stepped by splitmix64; a draw uses its top 53 bits.
#include <cstdint>

namespace kvr {

class Random {
public:
    virtual ~Random() = default;
    virtual double next() = 0;  // uniform in [0, 1)
    virtual void reseed() = 0;
};

class SplitMix {
public:
    void seed(uint64_t s) { state_ = s; }
    uint64_t next64() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double nextDouble() { return double(next64() >> 11) * (1.0 / 9007199254740992.0); }

private:
    uint64_t state_ = 0;
};

class SeededRandom : public Random {
public:
    explicit SeededRandom(uint64_t seed) : seed_(seed) { gen_.seed(seed); }
    double next() override { return gen_.nextDouble(); }
    void reseed() override {
        SplitMix mix;
        mix.seed(seed_ ^ (0xD1B54A32D192ED03ull * ++reseed_));
        gen_.seed(mix.next64());
    }

private:
    uint64_t seed_;
    uint64_t reseed_ = 0;
    SplitMix gen_;
};

class ClockRandom : public Random {
public:
    ClockRandom() { reseed(); }
    double next() override { return gen_.nextDouble(); }
    void reseed() override;

private:
    uint64_t counter_ = 0;
    SplitMix gen_;
};

}  // namespace kvr
