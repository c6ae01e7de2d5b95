/*
 * Watches the ring of segments on a power-up pickup as its pattern changes over many frames and
 * while the game is paused. SetUp starts a run, creates the pickup and removes its behaviour, so
 * the ring is left to animate alone. Since the pattern is random, the tests check bounds and
 * totals instead of exact sequences.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "powerups/MegaPowerUp_Script.h"
#include "powerups/PowerUp_Health_Script.h"
#include "powerups/PowerUpTemplates.h"
#include "support/GameFixture.h"
#include "world/WORLD.h"

namespace {

class MegaRing : public GameTest {
protected:
    void SetUp() override {
        StartRun();
        Frames(1);
        GameObject* pickup = Instantiate(PowerUpTemplates::PowerUpPickup, {3, 3, 0});
        // Only the ring's art: a pickup left to itself would come and be collected.
        Destroy(pickup->GetComponent<PowerUp_Health_Script>());
        ring_ = pickup->GetComponentInChildren<MegaPowerUp_Script>();
        // The tests use the ring without checking it again, so a missing one has to stop them
        // here.
        ASSERT_NE(ring_, nullptr);
        Frames(1);
    }
    MegaPowerUp_Script* ring_ = nullptr;
};

TEST_F(MegaRing, KeepsMostlyFiveOrMoreSegmentsFadingAndShowsTheRest) {
    std::set<int> counts;
    int fewer = 0;
    bool sawFaded = false, sawShown = false;
    for (int f = 0; f < 600; ++f) {
        Frames(1);
        // The top-up draws indices at random, so a repeat may leave one short.
        ASSERT_GE(ring_->setCount(), 1);
        // Counts the frames that fall short of the minimum; fewer than 120 of the 600 may do so.
        fewer += ring_->setCount() < MegaPowerUp_Script::min_on_segments ? 1 : 0;
        counts.insert(ring_->setCount());
        for (int i = 0; i < MegaPowerUp_Script::SegmentCount; ++i) {
            const float a = ring_->MySegments[i]->color.a;
            ASSERT_GE(a, 0);
            ASSERT_LE(a, 1);
            EXPECT_EQ(ring_->MySegments[i]->color.r, WORLD::PowerUpColor.r);
            // The flags gather over all segments and frames, so it is enough that some segment at
            // some time gets nearly clear and another nearly solid.
            sawFaded = sawFaded || a < 0.05f;
            sawShown = sawShown || a > 0.95f;
        }
    }
    EXPECT_LT(fewer, 600 / 5);
    EXPECT_GT(counts.size(), 2u) << "the pattern changes";
    EXPECT_TRUE(sawFaded);
    EXPECT_TRUE(sawShown);
}

TEST_F(MegaRing, StandsStillWhilePaused) {
    // Lets the fades get under way first, so that the frozen alphas are not just the starting
    // ones. They are compared exactly, since a paused ring must not change at all.
    Frames(30);
    float alphas[MegaPowerUp_Script::SegmentCount];
    for (int i = 0; i < MegaPowerUp_Script::SegmentCount; ++i) alphas[i] = ring_->MySegments[i]->color.a;
    WORLD::IsPause = true;
    Frames(30);
    for (int i = 0; i < MegaPowerUp_Script::SegmentCount; ++i) EXPECT_EQ(ring_->MySegments[i]->color.a, alphas[i]);
}

}  // namespace
