#pragma once
#include <cstdint>

#include "platform/core/Current.h"

// The one random generator of the game (xoshiro128**, seeded through splitmix64).
// Its sequence is defined here, not by the standard library, so a seed repeats
// a run on every build.
class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    // Uniform integer in [from, to], both ends included; `from` when to <= from.
    int Range(int from, int to);
    // Uniform float in [from, to], both ends included; `from` when to <= from.
    float Range(float from, float to);
    float Value01();  // uniform in [0, 1]

    // The generator that all game randomness goes through: the engine
    // context's, seeded with the engine's seed.
    static Random& Global() { return Current<Random>::Get(); }
    static void InitState(uint64_t seed) { Global().Seed(seed); }

private:
    uint32_t st_[4] = {};
};
