/*
 * Expands a 64-bit seed into four 32-bit state words and draws from them. Value01 and both Range
 * functions take their bits from NextU32, so they share one sequence and the order of calls
 * decides what each gets.
 */
#include "platform/core/Random.h"

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t v, int k) { return (v << k) | (v >> (32 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
    uint64_t x = seed;
    uint64_t a = SplitMix(x), b = SplitMix(x);
    st_[0] = static_cast<uint32_t>(a);
    st_[1] = static_cast<uint32_t>(a >> 32);
    st_[2] = static_cast<uint32_t>(b);
    st_[3] = static_cast<uint32_t>(b >> 32);
    // The state must not be all zero: NextU32 would then return 0 for ever.
    if ((st_[0] | st_[1] | st_[2] | st_[3]) == 0) st_[0] = 1;
}

uint32_t Random::NextU32() {
    const uint32_t result = Rotl(st_[1] * 5, 7) * 9;
    const uint32_t t = st_[1] << 9;
    st_[2] ^= st_[0];
    st_[3] ^= st_[1];
    st_[1] ^= st_[2];
    st_[0] ^= st_[3];
    st_[2] ^= t;
    st_[3] = Rotl(st_[3], 11);
    return result;
}

int Random::Range(int from, int to) {
    if (to <= from) return from;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(to) - from) + 1;
    // Rejection keeps the draw exactly uniform.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    // For 1 to 6 the span is 6 and 2^32 % 6 is 4, so `limit` is 4294967292 and the top four values
    // are drawn again.
    uint64_t v;
    do {
        v = NextU32();
    } while (v >= limit);
    return static_cast<int>(static_cast<int64_t>(from) + static_cast<int64_t>(v % span));
}

float Random::Value01() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

float Random::Range(float from, float to) {
    if (!(to > from)) return from;
    float v = from + (to - from) * Value01();
    // Rounding in the sum can pass the upper end.
    return v > to ? to : v;
}
