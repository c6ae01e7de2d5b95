/*
 * Checks the generator's repeatability, range bounds and spread, then that an Engine seeds the
 * global generator from its constructor argument. The seeds are fixed, so the statistical checks
 * come out the same on each run.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/core/Random.h"
#include "support/EngineFixture.h"

namespace {

// Takes the generator by reference, so a second call continues the sequence where the first
// stopped.
std::vector<uint32_t> Draw(Random& r, int n) {
    std::vector<uint32_t> v;
    for (int i = 0; i < n; ++i) v.push_back(r.NextU32());
    return v;
}

TEST(Random, SameSeedRepeatsTheSequence) {
    Random a(42), b(42);
    EXPECT_EQ(Draw(a, 200), Draw(b, 200));
    // Re-seeding starts over.
    Random c(42);
    const auto first = Draw(c, 50);
    Draw(c, 17);
    c.Seed(42);
    EXPECT_EQ(Draw(c, 50), first);
}

TEST(Random, DifferentSeedsGiveDifferentSequences) {
    for (uint64_t s : {0ull, 1ull, 2ull, 0xFFFFFFFFull}) {
        Random a(s), b(s + 1);
        const auto va = Draw(a, 100), vb = Draw(b, 100);
        int same = 0;
        // Unrelated 32-bit sequences agree at a given position about once in 2^32 draws, so even 3
        // matches in 100 would mean related states.
        for (size_t i = 0; i < va.size(); ++i) same += va[i] == vb[i];
        EXPECT_LT(same, 3) << "seeds " << s << " and " << s + 1;
        EXPECT_GT(std::set<uint32_t>(va.begin(), va.end()).size(), 95u) << "seed " << s;
    }
}

TEST(Random, IntRangeIncludesBothEnds) {
    Random r(7);
    std::set<int> seen;
    // Six values share 2000 draws, about 333 each, so a missing end is not bad luck.
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2, 3}));
}

TEST(Random, IntRangeReturnsFromWhenEmpty) {
    Random r(7);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(9, 2), 9);
    EXPECT_EQ(r.Range(-1, -4), -1);
}

TEST(Random, FloatRangeStaysWithinBounds) {
    Random r(11);
    // Both start outside the range, so the first draw replaces them.
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.Range(-2.5f, 4.0f);
        ASSERT_GE(v, -2.5f);
        ASSERT_LE(v, 4.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // And actually spans them.
    EXPECT_LT(lo, -2.49f);
    // The outer 0.01 of a range 6.5 wide should catch about 31 of the 20000 draws.
    EXPECT_GT(hi, 3.99f);
    EXPECT_EQ(r.Range(3.0f, 3.0f), 3.0f);
    EXPECT_EQ(r.Range(3.0f, 1.0f), 3.0f);
}

TEST(Random, RangeZeroToHundredIsRoughlyUniform) {
    Random r(2024);
    constexpr int kDraws = 101 * 1000;
    std::vector<int> count(101, 0);
    for (int i = 0; i < kDraws; ++i) {
        const int v = r.Range(0, 100);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 100);
        ++count[static_cast<size_t>(v)];
    }
    // About 32 is one standard deviation of a bucket of 1000.
    for (int v = 0; v <= 100; ++v) {
        // The limits lie more than 4 standard deviations from 1000, which leaves room for 101
        // buckets to pass together.
        EXPECT_GT(count[static_cast<size_t>(v)], 850) << "value " << v;
        EXPECT_LT(count[static_cast<size_t>(v)], 1150) << "value " << v;
    }
    // The two halves balance too (a bias toward low values would show here).
    int low = 0;
    for (int v = 0; v < 50; ++v) low += count[static_cast<size_t>(v)];
    EXPECT_NEAR(low, 50 * 1000, 1000);
}

TEST(Random, AnEngineSeedsTheGlobalGenerator) {
    std::vector<uint32_t> first;
    {
        // The block ends this engine before the next is built, so each sequence starts from a
        // newly seeded generator.
        Engine e(99);
        first = Draw(Random::Global(), 20);
    }
    {
        Engine e(99);
        EXPECT_EQ(Draw(Random::Global(), 20), first);
    }
    Engine other(100);
    EXPECT_NE(Draw(Random::Global(), 20), first);
}

}  // namespace
