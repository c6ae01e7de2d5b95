/*
 * Checks WORLD's static helpers: clock text, random ranges, colour mixing, the blink signal, the
 * visible world size and the two shuffles. The colour and clock-text tests need no fixture state,
 * the random ones run on an engine fixture, and the blink and screen-size ones on a game fixture.
 * Random results are judged by sampling: a loop checks the rule on each draw and gathers what came
 * out, and the expectations after it ask whether the gathered results cover enough.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "platform/core/Time.h"
#include "support/GameFixture.h"
#include "world/WORLD.h"

namespace {

struct TimeCase {
    int seconds;
    const char* text;
};

class TimeToStringCases : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeToStringCases, FormatsSecondsAsTheClockShowsThem) {
    EXPECT_EQ(WORLD::TimeToString(GetParam().seconds), GetParam().text);
}

// The values sit on both sides of each change of format: 59 to 60 brings in minutes, 3599 to 3600
// hours. Only the leading part goes unpadded: 3725 = 1 × 3600 + 2 × 60 + 5 gives "1:02:05".
INSTANTIATE_TEST_SUITE_P(Clock, TimeToStringCases,
                         ::testing::Values(TimeCase{0, "0"}, TimeCase{7, "7"}, TimeCase{59, "59"}, TimeCase{60, "1:00"},
                                           TimeCase{65, "1:05"}, TimeCase{600, "10:00"}, TimeCase{3599, "59:59"},
                                           TimeCase{3600, "1:00:00"}, TimeCase{3725, "1:02:05"},
                                           TimeCase{36000, "10:00:00"}));

// Draws go through the running engine's generator.
class RandRange : public EngineTest {};
class Shuffle : public EngineTest {};

// Equal or reversed bounds yield the second argument, even when it is the smaller: (5, 3) gives 3.
TEST_F(RandRange, AnEmptyRangeGivesItsUpperEnd) {
    EXPECT_EQ(WORLD::RandRange(5, 3), 3);
    EXPECT_EQ(WORLD::RandRange(3, 3), 3);
    EXPECT_EQ(WORLD::RandRange(-2, -7), -7);
    EXPECT_EQ(WORLD::RandRange(2.0f, 1.0f), 1.0f);
    EXPECT_EQ(WORLD::RandRange(-0.5f, -3.0f), -3.0f);
}

// Both bounds are inclusive, so -1 to 3 has five possible values. With even draws, 2000 tries make
// a missing value practically impossible.
TEST_F(RandRange, IntegerDrawsReachBothEndsAndNothingBeyond) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = WORLD::RandRange(-1, 3);
        ASSERT_GE(v, -1);
        ASSERT_LE(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1, 2, 3}));
}

TEST_F(RandRange, FloatDrawsStayInsideTheirRangeAndSpreadOverIt) {
    // Both start outside the range on the far side, so the first draw replaces them.
    float lo = 10, hi = -10;
    for (int i = 0; i < 2000; ++i) {
        const float v = WORLD::RandRange(2.5f, 7.5f);
        ASSERT_GE(v, 2.5f);
        ASSERT_LE(v, 7.5f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // Each 0.1 margin is 2% of the 5-wide range, so about 40 of 2000 even draws should land in it.
    EXPECT_LT(lo, 2.6f);
    EXPECT_GT(hi, 7.4f);
}

void ExpectColor(const Color& got, const Color& want) {
    EXPECT_NEAR(got.r, want.r, 1e-6f);
    EXPECT_NEAR(got.g, want.g, 1e-6f);
    EXPECT_NEAR(got.b, want.b, 1e-6f);
    EXPECT_NEAR(got.a, want.a, 1e-6f);
}

TEST(AlphaBgColor, NearlyFullAlphaKeepsTheColourUnchanged) {
    const Color c = WORLD::EnemyColor;
    EXPECT_EQ(WORLD::AlphaBgColor(c, 0.97f), c);
    EXPECT_EQ(WORLD::AlphaBgColor(c, 1.0f), c);
    EXPECT_EQ(WORLD::AlphaBgColor(c, 1.04f), c);
    const Color translucent{0.2f, 0.4f, 0.6f, 0.3f};
    EXPECT_EQ(WORLD::AlphaBgColor(translucent, 0.98f), translucent);
}

TEST(AlphaBgColor, FadesTowardTheBackgroundAndComesOutOpaque) {
    const Color c = WORLD::WallsColor;
    ExpectColor(WORLD::AlphaBgColor(c, 0), Color{WORLD::BgColor.r, WORLD::BgColor.g, WORLD::BgColor.b, 1});
    // The input's own alpha has no say in the mix: 0.25 goes in and 1 comes out.
    const Color translucent{c.r, c.g, c.b, 0.25f};
    EXPECT_EQ(WORLD::AlphaBgColor(translucent, 0).a, 1.0f);
    const Color half = WORLD::AlphaBgColor(c, 0.5f);
    ExpectColor(half, Color{(c.r + WORLD::BgColor.r) / 2, (c.g + WORLD::BgColor.g) / 2, (c.b + WORLD::BgColor.b) / 2, 1});
    // 0.95 is outside the "unchanged" band: the colour is mixed.
    const Color almost = WORLD::AlphaBgColor(c, 0.95f);
    EXPECT_NEAR(almost.r, WORLD::BgColor.r + (c.r - WORLD::BgColor.r) * 0.95f, 1e-6f);
}

// The third argument is the first colour's share: 0 gives b, 0.3 gives 30% of a and 70% of b, and
// 0.99 already returns a itself.
TEST(MixTwoColors, MixesTowardTheSecondColour) {
    const Color a = WORLD::PlayerColor, b = WORLD::EnemyColor;
    ExpectColor(WORLD::MixTwoColors(a, b, 0), b);
    ExpectColor(WORLD::MixTwoColors(a, b, 0.3f),
                Color{b.r + (a.r - b.r) * 0.3f, b.g + (a.g - b.g) * 0.3f, b.b + (a.b - b.b) * 0.3f, 1});
    EXPECT_EQ(WORLD::MixTwoColors(a, b, 0.99f), a);
}

// The blink signal counts in game time, not in frames or real time.
class BoolWinkTest : public GameTest {
protected:
    // Counts flips by comparing each frame with the one before, so two flips within one frame
    // would go unseen. At 60 frames and 15 flips a second, one flip comes about every four frames.
    // On the way it checks that GetAlphaWink follows the same signal: second argument when on,
    // first when off.
    int ChangesOver(int frames) {
        int changes = 0;
        bool last = WORLD::BoolWink();
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            const bool now = WORLD::BoolWink();
            EXPECT_EQ(WORLD::GetAlphaWink(0.3f, 1.0f), now ? 1.0f : 0.3f);
            if (now != last) ++changes;
            last = now;
        }
        return changes;
    }
};

TEST_F(BoolWinkTest, ChangesFifteenTimesPerGameSecond) {
    const int changes = ChangesOver(120);  // two game seconds
    // 2 s × 15 = 30, with one either way for where in a phase the count begins.
    EXPECT_GE(changes, 29);
    EXPECT_LE(changes, 31);
}

TEST_F(BoolWinkTest, SlowTimeSlowsTheBlinkWithTheGame) {
    Time::SetTimeScale(0.5f);
    const int changes = ChangesOver(120);  // two real seconds, one game second
    EXPECT_GE(changes, 14);
    EXPECT_LE(changes, 16);
}

// The signal is on when time × 15, rounded, is even. Rounding halves up would turn 2.5 into 3 and
// 4.5 into 5, and both cases would come out false. The last case, 0.2 s, gives 3, so off.
TEST_F(BoolWinkTest, HalfStepsRoundToTheEvenNeighbour) {
    struct Case {
        float time;
        bool wink;
    };
    // time × 15: 0 → 0, 1 → 1, 1.5 → 2, 2.5 → 2, 4.5 → 4, 7.5 → 8.
    for (const Case c : {Case{0, true}, Case{1.0f / 15.0f, false}, Case{0.1f, true}, Case{1.0f / 6.0f, true},
                         Case{0.3f, true}, Case{0.5f, true}, Case{0.2f, false}}) {
        // The clock is set directly and no frame runs in between, so the signal has to be worked
        // out from the time at the call.
        Time::s().time = c.time;
        EXPECT_EQ(WORLD::BoolWink(), c.wink) << "at " << c.time << " s";
    }
}

struct ScreenCase {
    int width, height;
    float worldWidth, worldHeight;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside GameTest's.
class WorldScreenSize : public GameTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(WorldScreenSize, IsTheVisibleWorldOfTheFirstCamera) {
    const ScreenCase& c = GetParam();
    RunSetup s;
    s.width = c.width;
    s.height = c.height;
    StartRun(s);
    EXPECT_NEAR(WORLD::WScreenWidth, c.worldWidth, 1e-4f);
    EXPECT_NEAR(WORLD::WScreenHeight, c.worldHeight, 1e-4f);
    float w = 0, h = 0;
    WORLD::GetWorldScreenWH(w, h);
    EXPECT_NEAR(w, c.worldWidth, 1e-4f);
    EXPECT_NEAR(h, c.worldHeight, 1e-4f);
}

// The height stays 10 and the width is 10 × width / height: 1280 by 720 gives about 17.78, 720 by
// 1280 gives 5.625.
INSTANTIATE_TEST_SUITE_P(Screens, WorldScreenSize,
                         ::testing::Values(ScreenCase{1280, 720, 2 * 5 * 16.0f / 9.0f, 10},
                                           ScreenCase{1920, 1080, 2 * 5 * 16.0f / 9.0f, 10},
                                           ScreenCase{720, 1280, 2 * 5 * 9.0f / 16.0f, 10},
                                           ScreenCase{1000, 1000, 10, 10}));

// Takes a copy, so the caller's order survives; equal sorted copies mean the same entries with the
// same repeats.
std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// The repeated 1s and 3s expose an entry lost or doubled. One shuffle may happen to return the
// starting order, so movement is asked for only once over 20 rounds.
TEST_F(Shuffle, TheListFormKeepsEveryEntry) {
    std::vector<int> v{5, 1, 1, 9, 3, 3, 3, 0, -4, 12};
    const std::vector<int> before = v;
    bool moved = false;
    for (int i = 0; i < 20; ++i) {
        WORLD::Shuffle(v);
        EXPECT_EQ(Sorted(v), Sorted(before));
        moved = moved || v != before;
    }
    EXPECT_TRUE(moved);
}

TEST_F(Shuffle, TheArrayFormShufflesOnlyItsPrefix) {
    std::array<int, 8> a{0, 1, 2, 3, 4, 5, 6, 7};
    bool moved = false;
    for (int i = 0; i < 20; ++i) {
        // The arguments are the array, its length and how many leading entries to shuffle.
        WORLD::Shuffle(a.data(), static_cast<int>(a.size()), 4);
        std::vector<int> head(a.begin(), a.begin() + 4);
        EXPECT_EQ(Sorted(head), (std::vector<int>{0, 1, 2, 3}));
        EXPECT_EQ(a[4], 4);
        EXPECT_EQ(a[7], 7);
        moved = moved || head != std::vector<int>{0, 1, 2, 3};
    }
    EXPECT_TRUE(moved);
}

TEST_F(Shuffle, EveryOrderOfThreeComesOut) {
    // A shuffle that never leaves an entry in place, or never moves the
    // last one, misses some of the six orders.
    std::set<std::vector<int>> listOrders, arrayOrders;
    for (int i = 0; i < 600; ++i) {
        // Each round starts again from 0, 1, 2, so every order must come from a single shuffle,
        // not from several piled up. Even odds give each order about 100 of the 600 rounds.
        std::vector<int> v{0, 1, 2};
        WORLD::Shuffle(v);
        listOrders.insert(v);
        int a[3] = {0, 1, 2};
        WORLD::Shuffle(a, 3, 3);
        arrayOrders.insert({a[0], a[1], a[2]});
    }
    EXPECT_EQ(listOrders.size(), 6u);
    EXPECT_EQ(arrayOrders.size(), 6u);
}

TEST_F(Shuffle, ACountBeyondTheArrayNeverWritesPastIt) {
    // Only the first three entries are the array; the last two stand guard.
    int a[5] = {0, 1, 2, 98, 99};
    for (int i = 0; i < 50; ++i) {
        // The count of 6 exceeds the length of 3, so the length must win. A swap with a guard
        // would show twice: in the guard and in the sorted first three.
        WORLD::Shuffle(a, 3, 6);
        EXPECT_EQ(Sorted({a[0], a[1], a[2]}), (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(a[3], 98);
        EXPECT_EQ(a[4], 99);
    }
}

}  // namespace
