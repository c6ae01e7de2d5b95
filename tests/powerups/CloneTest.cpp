/*
 * Checks the steering arithmetic of the clone autopilot on fixed vectors, then plays whole
 * headless runs to see from which level clones appear.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "powerups/Clone_Autopilot.h"
#include "scenes/HeadlessRun.h"

namespace {
struct ReactionCase {
    const char* what;
    Vector3 offset;
    bool enemy;
    Vector3 expected;
};
}  // namespace

TEST(Clone_Autopilot, ScanWeighsEnemiesThreeTimesAsPickupsAndNothingAtTheEdge) {
    // The numbers fit a weight of 4.5 minus the distance, tripled for enemies: 3 * (4.5 - 1.5) = 9
    // against 3 for a pickup. The sign turns an enemy's pull into a push.
    const ReactionCase cases[] = {
        {"enemy at 1.5 pushes away with weight 9", {1.5f, 0, 0}, true, {-9, 0, 0}},
        {"pickup at 1.5 pulls with weight 3", {0, 1.5f, 0}, false, {0, 3, 0}},
        {"enemy at the scan's edge adds nothing", {0, -4.5f, 0}, true, {0, 0, 0}},
        {"nothing on top of the ball has a direction", {0, 0, 0}, true, {0, 0, 0}},
    };
    for (const ReactionCase& c : cases) {
        const Vector3 r = Clone_Autopilot::Reaction(c.offset, c.enemy);
        EXPECT_NEAR(r.x, c.expected.x, 1e-5f) << c.what;
        EXPECT_NEAR(r.y, c.expected.y, 1e-5f) << c.what;
    }
}

TEST(Clone_Autopilot, OffScreenHeadingPointsAtTheNearestPlayerAtHalfInput) {
    // The way from the first point to the second is (-3, 4), of length 5. Scaled to length 0.5 it
    // becomes (-0.3, 0.4).
    const Vector3 h = Clone_Autopilot::HomeHeading({10, 0}, {7, 4});
    EXPECT_NEAR(h.x, -0.3f, 1e-5f);
    EXPECT_NEAR(h.y, 0.4f, 1e-5f);
    EXPECT_NEAR(h.magnitude(), 0.5f, 1e-5f);
}

TEST(PlayersClones, ComeFromLevelSevenAndNeverEndTheRun) {
    Debug::SetEcho(false);
    RunOptions o;
    o.seed = 2;
    o.seconds = 125;  // the first clones come within 120 s
    o.dataDir = kMemoryStore;
    o.invincible = true;
    o.level = 7;
    const RunSummary at7 = RunHeadless(o);
    EXPECT_GE(at7.clones, 1);
    EXPECT_LE(at7.clonesLost, at7.clones);
    EXPECT_FALSE(at7.gameOver);
    // Everything but the level stays the same, seed included.
    o.level = 6;
    EXPECT_EQ(RunHeadless(o).clones, 0);
}
