// Seedable pseudo-random numbers. The sequence for a seed is the same on every platform:
// the generator (xoshiro128**, seeded through splitmix64) and the range mappings are our own.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);

    uint32_t NextU32();
    // Uniform real in [a, b]: both ends can be drawn.
    float Range(float a, float b);
    double RangeDouble(double a, double b);
    // Uniform real in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }
    // Uniform integer in the closed range [lo, hi] (lo > hi swaps them).
    int RangeInt(int lo, int hi);
    bool Chance(float p) { return Value() < p; }

private:
    uint32_t s_[4] = {};
};

}  // namespace engine
