/*
 * Spreads a 64-bit seed over four words of state and maps 32-bit draws onto real and integer
 * ranges. Each draw advances the shared state, so the order of calls decides who gets which
 * number.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// k must lie between 1 and 31, since a shift by 32 is undefined.
uint32_t Rotl(uint32_t v, int k) { return (v << k) | (v >> (32 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
    uint64_t x = seed;
    uint64_t a = SplitMix(x), b = SplitMix(x);
    s_[0] = static_cast<uint32_t>(a);
    s_[1] = static_cast<uint32_t>(a >> 32);
    s_[2] = static_cast<uint32_t>(b);
    s_[3] = static_cast<uint32_t>(b >> 32);
    // From an all-zero state NextU32 would return 0 forever.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Random::NextU32() {
    uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

float Random::Range(float a, float b) {
    // Divide by 2^32 - 1 so that both 0 and 1 are reachable.
    double u = static_cast<double>(NextU32()) / 4294967295.0;
    return static_cast<float>(a + (static_cast<double>(b) - a) * u);
}

double Random::RangeDouble(double a, double b) {
    double u = static_cast<double>(NextU32()) / 4294967295.0;
    return a + (b - a) * u;
}

int Random::RangeInt(int lo, int hi) {
    if (lo > hi) {
        int t = lo;
        lo = hi;
        hi = t;
    }
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    // The full int range has 2^32 values, so one draw covers it directly.
    if (span > 0xFFFFFFFFull) return static_cast<int>(lo + static_cast<int64_t>(NextU32()));
    // Rejection keeps every value equally likely.
    uint32_t s = static_cast<uint32_t>(span);
    // For s = 10 the limit is 4294967290, and the six draws from there up are retried. For s = 8
    // it wraps to 0, which accepts every draw.
    uint32_t limit = static_cast<uint32_t>(0x100000000ull - (0x100000000ull % s));
    uint32_t v;
    do {
        v = NextU32();
    } while (limit != 0 && v >= limit);
    return static_cast<int>(lo + static_cast<int64_t>(v % s));
}

}  // namespace engine
