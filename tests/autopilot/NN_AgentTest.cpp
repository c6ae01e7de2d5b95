/*
 * Checks how offsets to enemies become network inputs: angle and distance pairs, nearest enemy
 * first, written over defaults that the caller puts in the array.
 */
#include <gtest/gtest.h>

#include <vector>

#include "autopilot/NN_Agent.h"

namespace {
struct InputCase {
    const char* what;
    std::vector<Vector2> offsets;
    Vector2 heading;
    float angle, distance;  // the first pair
};
}  // namespace

TEST(NN_Agent, InputsOfTheNearestEnemyRelativeToTheHeading) {
    // The angle is the signed turn from the heading as a share of 180 degrees, so 90 degrees left
    // gives 0.5. The distance reads d / 2 - 0.5 with 1 as its top: 0.5 gives -0.25, and 4 would
    // give 1.5.
    const InputCase cases[] = {
        {"ahead", {{2, 0}}, {1, 0}, 0.0f, 0.5f},
        {"behind", {{-1, 0}}, {1, 0}, 1.0f, 0.0f},
        {"left (counter-clockwise)", {{0, 1}}, {1, 0}, 0.5f, 0.0f},
        {"right (clockwise)", {{0, -0.5f}}, {1, 0}, -0.5f, -0.25f},
        {"at 4 units the distance reads 1", {{0, 4}}, {0, 1}, 0.0f, 1.0f},
        {"no heading gives angle 0", {{1, 0}}, {0, 0}, 0.0f, 0.0f},
        {"nearest first", {{3, 0}, {0, 0.5f}}, {1, 0}, 0.5f, -0.25f},
    };
    for (const InputCase& c : cases) {
        float in[6] = {7, 7, -1, 1, 1, 1};
        NN_Agent::InputsFor(c.offsets, c.heading, in);
        EXPECT_NEAR(in[0], c.angle, 1e-5f) << c.what;
        EXPECT_NEAR(in[1], c.distance, 1e-5f) << c.what;
    }
}

TEST(NN_Agent, PairsWithoutAnEnemyKeepTheirDefaultsAndOnlyThreeCount) {
    float in[6] = {-1, 1, 1, 1, -1, 1};
    NN_Agent::InputsFor({{1, 0}}, {1, 0}, in);
    EXPECT_EQ(in[2], 1);
    EXPECT_EQ(in[4], -1);
    float four[6] = {};
    NN_Agent::InputsFor({{0.5f, 0}, {1, 0}, {1.5f, 0}, {0, -0.2f}}, {1, 0}, four);
    EXPECT_NEAR(four[1], -0.4f, 1e-5f);  // the one at 0.2 units leads
    // Had the enemy at 1.5 units taken the third pair, this would read 0.25.
    EXPECT_NEAR(four[5], 0.0f, 1e-5f);   // the third is the one at 1 unit; 1.5 is left out
}
