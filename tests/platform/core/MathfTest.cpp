/*
 * Table-driven checks of rounding with ties to even and of interpolation between angles, where
 * each table row runs as a test of its own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Math.h"

namespace {

struct RoundCase {
    float in;
    int out;
};

class RoundToInt : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundToInt, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(Mathf::RoundToInt(GetParam().in), GetParam().out) << GetParam().in;
}

// Rows just off a half, such as 0.49 and 2.51, show that only exact ties go to the even side.
INSTANTIATE_TEST_SUITE_P(Table, RoundToInt,
                         ::testing::Values(RoundCase{0.5f, 0}, RoundCase{1.5f, 2}, RoundCase{2.5f, 2},
                                           RoundCase{3.5f, 4}, RoundCase{-0.5f, 0}, RoundCase{-1.5f, -2},
                                           RoundCase{-2.5f, -2}, RoundCase{0.49f, 0}, RoundCase{2.51f, 3},
                                           RoundCase{-2.51f, -3}, RoundCase{7.0f, 7}));

// Same angle, up to whole turns.
::testing::AssertionResult SameAngle(float a, float b) {
    // std::remainder gives the signed difference nearest zero, so 359.9999 against 0 is about
    // -0.0001 and not nearly 360.
    const float d = std::remainder(a - b, 360.0f);
    if (std::fabs(d) < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " and " << b << " differ by " << d << " degrees";
}

struct AngleCase {
    float a, b, t, expect;
};

class LerpAngle : public ::testing::TestWithParam<AngleCase> {};

TEST_P(LerpAngle, TakesTheShortWayRound) {
    const AngleCase& c = GetParam();
    const float got = Mathf::LerpAngle(c.a, c.b, c.t);
    // The half-turn bound below also asks for an unwrapped result: from 350 to 10 at 0.5,
    // returning 0 instead of 360 would pass here but fail there.
    EXPECT_TRUE(SameAngle(got, c.expect)) << "LerpAngle(" << c.a << ", " << c.b << ", " << c.t << ")";
    // Never more than half a turn travelled.
    EXPECT_LE(std::fabs(got - c.a), 180.0f + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, LerpAngle,
                         ::testing::Values(AngleCase{350, 10, 0.5f, 0}, AngleCase{10, 350, 0.5f, 0},
                                           AngleCase{350, 10, 0.25f, 355}, AngleCase{0, 270, 0.5f, 315},
                                           AngleCase{-170, 170, 0.5f, 180}, AngleCase{720, 30, 1, 30},
                                           AngleCase{20, 80, 0.5f, 50},
                                           // t is clamped to [0, 1]
                                           AngleCase{350, 10, 2, 10}, AngleCase{350, 10, -1, 350}));

}  // namespace
