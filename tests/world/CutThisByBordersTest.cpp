/*
 * Checks that an offset from the centre of a rectangle is scaled down, keeping its direction,
 * until it fits, and is left alone when it already does.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "world/WORLD.h"

namespace {

struct CutCase {
    Vector2 d;
    Vector2 expected;
};
class CutThisByBorders : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutThisByBorders, ShortensTheOffsetAlongItselfToTheRectangle) {
    // The rectangle reaches 4 to each side and 2 up and down. {8, 2} has to be halved to fit the
    // width, giving {4, 1}; {2, 8} has to be quartered to fit the height, giving {0.5, 2}.
    const Vector2 r = WORLD::CutThisByBorders(GetParam().d, 4, 2);
    // Horizontal, vertical and zero offsets have a zero component, where a slope or ratio could
    // divide by zero.
    EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y));
    EXPECT_NEAR(r.x, GetParam().expected.x, 1e-5f);
    EXPECT_NEAR(r.y, GetParam().expected.y, 1e-5f);
    // Along the same direction, never longer.
    EXPECT_NEAR(r.x * GetParam().d.y - r.y * GetParam().d.x, 0, 1e-4f);
    EXPECT_LE(r.sqrMagnitude(), GetParam().d.sqrMagnitude() + 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, CutThisByBorders,
    ::testing::Values(CutCase{{1, 1}, {1, 1}},          // inside: kept
                      CutCase{{8, 2}, {4, 1}},          // through the side
                      CutCase{{2, 8}, {0.5f, 2}},       // through the top
                      CutCase{{-8, -8}, {-2, -2}},      // through the bottom
                      CutCase{{-20, 2}, {-4, 0.4f}},    // through the left side
                      CutCase{{10, 0}, {4, 0}},         // horizontal
                      CutCase{{-10, 0}, {-4, 0}},
                      CutCase{{0, 10}, {0, 2}},         // vertical
                      CutCase{{0, -1}, {0, -1}},
                      CutCase{{0, 0}, {0, 0}}));

}  // namespace
