/*
 * Gives the ball shield layers and then hits it, mostly by calling HitBySomething directly and
 * once with a real enemy, and watches layers, collider radius, lives and the arcs that play a
 * break. Layers break from the outside in, and a hit reaches the lives when none is left. Direct
 * hits take effect at once, whereas the break animation needs frames to advance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "menus/FillScreen_script.h"
#include "objects/EnemyPool.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "powerups/PowerUpFixture.h"
#include "progress/Challenges_Manager.h"

namespace {

class HaloShield : public PowerUpTest {
protected:
    float radius() const { return player().gameObject()->GetComponent<CircleCollider2D>()->radius; }
    bool ringShown(int k) const { return shield().ShieldLayers[k]->gameObject()->activeSelf(); }
    // Counts the active arcs of one layer: ShieldArksB for the outer, ShieldArksA for the inner.
    int arksShown(bool outer) const {
        int n = 0;
        for (Transform* t : outer ? shield().ShieldArksB : shield().ShieldArksA) n += t->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(HaloShield, EachLayerTakesExactlyOneHitThenHitsCostLivesAgain) {
    ASSERT_TRUE(Pick(PT::HoloShield));
    ASSERT_TRUE(Pick(PT::HoloShield));
    // The collider grows with the layers: 0.42 with two, 0.32 with one and the default radius with
    // none.
    EXPECT_FLOAT_EQ(radius(), 0.42f);
    EXPECT_TRUE(ringShown(0) && ringShown(1));

    player().HitBySomething({1, 0});
    EXPECT_EQ(player().MyLives, 3);
    EXPECT_FLOAT_EQ(radius(), 0.32f);
    EXPECT_FALSE(ringShown(1)) << "the outer ring broke";
    EXPECT_TRUE(ringShown(0));
    EXPECT_TRUE(shield().animating(true));
    EXPECT_FALSE(shield().animating(false));

    player().HitBySomething({0, 1});
    EXPECT_EQ(player().MyLives, 3);
    EXPECT_FLOAT_EQ(radius(), PlayerScript::DefColliderRadius);
    // No frame is played between the hits, so the outer break is still running when the inner one
    // starts. The two animations must not share state.
    EXPECT_TRUE(shield().animating(false)) << "two quick hits play both breaks at once";
    EXPECT_TRUE(shield().animating(true));

    player().HitBySomething({0, 1});
    EXPECT_EQ(player().MyLives, 2);
    // Two hits were absorbed; the third is counted as damage and not as a block.
    EXPECT_EQ(world().ShieldBlocks, 2);
    EXPECT_EQ(Challenges_Manager::Counters.PlayerDamage, 1) << "absorbed hits are not damage";
    EXPECT_EQ(world().Hit_Screen[0]->shows(), 1) << "only the hit that went through flashes";
}

TEST_F(HaloShield, AnEnemyThatHitsAShieldedBallBreaksTheLayerAndLeavesTheLives) {
    ASSERT_TRUE(Pick(PT::HoloShield));
    EnemyScript* box = EnemyPool::Get(0, ballPos() + Vector2{1, 0}, 0, {-2800, 0});
    ASSERT_NE(box, nullptr);
    // Stops at the frame in which the layer breaks; the limit of 30 frames keeps a miss from
    // looping forever.
    for (int f = 0; f < 30 && shield().layers() > 0; ++f) Frames(1);
    EXPECT_EQ(shield().layers(), 0);
    EXPECT_EQ(player().MyLives, 3);
}

struct ArkCase {
    Vector2 dir;
};
class ArksAim : public HaloShield, public ::testing::WithParamInterface<ArkCase> {};

TEST_P(ArksAim, TheArcsOpenOnTheSideOfTheHit) {
    ASSERT_TRUE(Pick(PT::HoloShield));
    // Some directions are not of unit length, while the arcs' up vector is. {-0.3, 0.9} has length
    // 0.949 and becomes about (-0.316, 0.949).
    const Vector2 d = GetParam().dir.normalized();
    player().HitBySomething(d);
    const Vector3 up = shield().ShieldArks->up();
    EXPECT_NEAR(up.x, d.x, 1e-4f);
    EXPECT_NEAR(up.y, d.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Shield, ArksAim,
                         ::testing::Values(ArkCase{{1, 0}}, ArkCase{{0, 1}}, ArkCase{{-1, 0}}, ArkCase{{0, -1}},
                                           ArkCase{{0.6f, -0.8f}}, ArkCase{{-0.3f, 0.9f}}));

TEST_F(HaloShield, TheBreakOpensThreePairsEachHalfAsWideThenHidesThem) {
    ASSERT_TRUE(Pick(PT::HoloShield));
    player().HitBySomething({1, 0});
    EXPECT_EQ(arksShown(false), 2);
    // The widest angle seen for each pair over the whole break. Pair s uses the arcs 2s and 2s +
    // 1, and the second of them is measured.
    float widest[3] = {0, 0, 0};
    for (int f = 0; f < 30 && shield().animating(false); ++f) {
        Frames(1);
        for (int s = 0; s < 3; ++s)
            if (shield().ShieldArksA[2 * s]->gameObject()->activeSelf()) {
                // DeltaAngle folds the rotation into the range around zero, so 350 degrees counts
                // as 10 once the sign is dropped.
                const float a = std::fabs(Mathf::DeltaAngle(0, shield().ShieldArksA[2 * s + 1]->localRotation()));
                widest[s] = std::max(widest[s], a);
                // Two arcs are one pair, so the pairs must follow one another and not overlap.
                EXPECT_LE(arksShown(false), 2);
            }
    }
    EXPECT_FALSE(shield().animating(false));
    EXPECT_EQ(arksShown(false), 0);
    // The limits halve from pair to pair: 90, 45 and 22.5 degrees, with a little room for
    // rounding. The angle is sampled once per frame, so the first pair is asked to pass just 60.
    EXPECT_GT(widest[0], 60);
    EXPECT_LE(widest[0], 90.01f);
    EXPECT_LE(widest[1], 45.01f);
    EXPECT_GT(widest[1], widest[2]);
    EXPECT_LE(widest[2], 22.51f);
}

TEST_F(HaloShield, TurnToEnemyPaintsTheRingsAndALayerChangePaintsThemBack) {
    ASSERT_TRUE(Pick(PT::HoloShield));
    ASSERT_TRUE(Pick(PT::TurnToEnemy));
    EXPECT_EQ(shield().ShieldLayers[0]->color, WORLD::EnemyColor);
    // Adding the second layer repaints the ring that was already up as well, not just the new one.
    ASSERT_TRUE(Pick(PT::HoloShield));
    EXPECT_EQ(shield().ShieldLayers[0]->color, WORLD::PlayerColor);
    EXPECT_EQ(shield().ShieldLayers[1]->color, WORLD::PlayerColor);
}

TEST_F(HaloShield, TheOuterRingBlinksInItsLastMomentsAndWinkWithoutLayersDoesNothing) {
    shield().WinkShield();  // no layer: nothing to paint, nothing to break
    EXPECT_EQ(shield().layers(), 0);
    ASSERT_TRUE(Pick(PT::HoloShield));
    bool faded = false;
    // Ends shortly before the time runs out, while the layer is still there. With a single layer,
    // ring 0 is the outer ring.
    while (manager().TimeForHoloShield > 0.05f) {
        Frames(1);
        const Color c = shield().ShieldLayers[0]->color;
        // A frame shows either the plain player colour or exactly the faded one, and fading may
        // start no earlier than 0.8 before the end. The flag proves that it happened at all.
        if (c != WORLD::PlayerColor) {
            EXPECT_LT(manager().TimeForHoloShield, 0.8f);
            EXPECT_EQ(c, WORLD::AlphaBgColor(WORLD::PlayerColor, 0.3f));
            faded = true;
        }
    }
    EXPECT_TRUE(faded);
}

}  // namespace
