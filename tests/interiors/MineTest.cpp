/*
 * Checks the mine's life from arming through fuse and blast to its return to the pool, and the
 * pulsar, which uses the same script but turns under a torque that reverses on a timer. Mines are
 * armed either by real contact with the ball or by calling the trigger handler with the ball's
 * collider, which leaves the ball out of the blast's way. Points, challenge counts and the count
 * of exploded mines are read from shared state. Several tests wake one pooled object again and
 * again, because whatever a wake fails to reset would show in the next placement.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "interiors/Enemy_interior_script.h"
#include "objects/PlayerScript.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Joints.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "progress/Challenges_Manager.h"
#include "progress/Points_Manager.h"
#include "support/InteriorFixture.h"

namespace {

using IT = Basic_Wall::InteriorType;

class MineTest : public InteriorTest {
protected:
    void SetUp() override { StartQuietRun(); }
    // A mine within arming reach of the first ball (its sensor reaches 1.2).
    Enemy_interior_script* MineByTheBall(int size = 1) {
        return Take<Enemy_interior_script>(IT::Mine, ballPos() + Vector2{1, 0}, 0, size, -1);
    }
    // A mine out of reach, armed by hand as the ball's contact would.
    Enemy_interior_script* ArmedMineAt(Vector2 at) {
        auto* m = Take<Enemy_interior_script>(IT::Mine, at, 0, 1, -1);
        // Take may return null, so arming is skipped then and the caller's own assertion reports
        // it.
        if (m) m->OnTriggerEnter2D(player().GetComponent<Collider2D>());
        return m;
    }
    // Puts the object to sleep and wakes one of the same type without letting any time pass.
    // Callers assert that they got the same object back, since otherwise the test would say
    // nothing about leftover state.
    static Basic_Wall* Again(Basic_Wall* b, Vector2 at, int size) {
        InteriorPool::ReturnObject(b);
        InteriorPool::CheckToReturn();
        return InteriorPool::Get(b->TypeOfInterior, {at.x, at.y, 0}, 0, size, -1);
    }
    int exploded() const { return world().MinesExploded; }
};

TEST_F(MineTest, ArmsWhenTheBallComesNearThenBlinksThroughItsFuseAndExplodes) {
    Enemy_interior_script* mine = MineByTheBall();
    ASSERT_NE(mine, nullptr);
    // The contact is found by the physics, so it takes steps and not a direct call to arm this
    // mine.
    Steps(2);
    ASSERT_TRUE(mine->myTriggered());
    EXPECT_EQ(Points_Manager::Enemy_minePoints, 1);
    EXPECT_EQ(Challenges_Manager::Counters.AMineCount, 1);

    const SpriteRenderer* core = mine->MyBodySprites[0];
    const Color dim = WORLD::AlphaBgColor(WORLD::EnemyColor, 0.3f);
    // The clock is read up to two steps after the real contact. At 0.02 s a step that is 0.04 s,
    // within the 0.05 s allowed below.
    const float armed = Time::time();
    bool full = false, dimmed = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The colours are noted at every poll, as each one shows for only part of a blink and
            // a single look could miss it.
            if (core->color == WORLD::EnemyColor) full = true;
            if (core->color == dim) dimmed = true;
            return exploded() == 1;
        },
        3.5f));
    EXPECT_NEAR(Time::time() - armed, mine->StartMyTimer, 0.05f);
    EXPECT_TRUE(full);
    EXPECT_TRUE(dimmed) << "it blinks through the fuse";
    EXPECT_FALSE(core->enabled()) << "the core is gone in the blast";
    EXPECT_TRUE(mine->removeAlreadyStart());
    RunFor(0.1f);
    EXPECT_GT(mine->MyBody->localScale().x, 10.0f) << "the blast swells the body";
    EXPECT_TRUE(RunUntil([&] { return Asleep(mine); }, 1.5f)) << "and then it is gone";
    // Checked again at the very end, so a second explosion during the swelling or removal would be
    // caught.
    EXPECT_EQ(exploded(), 1);
}

struct PushCase {
    const char* tag;
    int layer;
    // For a wall that is 3000 × 5 × 0.02 / 10 = 30, and for anything else 3000 × 0.02 / 10 = 6.
    float speed;  // after the push: 3000 (× 5 for walls) × 0.02 s / 10 kg
};
class MinePush : public MineTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(MinePush, IsFiveTimesHarderOnWalls) {
    const PushCase& c = GetParam();
    const Vector2 at = ballPos() + Vector2{0, 6};
    // The box lies straight to the right of the mine, so a push away from it shows as positive x.
    GameObject* thing = MakeBox("thing", at + Vector2{3, 0}, {0.5f, 0.5f}, c.layer, c.tag, 10);
    Enemy_interior_script* mine = ArmedMineAt(at);
    ASSERT_NE(mine, nullptr);
    ASSERT_TRUE(RunUntil([&] { return exploded() == 1; }, 3));
    // The blast applies a force, which changes the velocity only when the next step is worked out.
    Steps(1);
    const Vector2 v = thing->GetComponent<Rigidbody2D>()->velocity();
    EXPECT_NEAR(v.magnitude(), c.speed, c.speed * 0.01f);
    EXPECT_GT(v.x, 0) << "away from the mine";
}

INSTANTIATE_TEST_SUITE_P(Mines, MinePush,
                         ::testing::Values(PushCase{"Wall", WORLD::Layers::Wall, 30}, PushCase{"Enemy", WORLD::Layers::Enemy, 6},
                                           PushCase{"Player", WORLD::Layers::Player, 6}));

TEST_F(MineTest, AFrozenMineNeverExplodesAndIsNotArmedAgain) {
    Enemy_interior_script* mine = ArmedMineAt(ballPos() + Vector2{0, 4});
    ASSERT_NE(mine, nullptr);
    RunFor(1);
    ASSERT_TRUE(mine->myTriggered());
    mine->MakeMeWall();
    EXPECT_TRUE(mine->iWall());
    EXPECT_TRUE(mine->CompareTag("Wall"));
    // The ball touches the mine once more after freezing, which must not start the fuse again.
    mine->OnTriggerEnter2D(player().GetComponent<Collider2D>());
    EXPECT_FALSE(mine->myTriggered());
    // Four seconds is longer than the 3 to 3.5 s within which the other tests see an armed mine
    // explode.
    RunFor(4);
    EXPECT_EQ(exploded(), 0);
    EXPECT_TRUE(mine->gameObject()->activeSelf());
    EXPECT_FALSE(mine->removeAlreadyStart());
}

struct ArmerCase {
    bool clone;
    int points, count;
};
class MineArmer : public MineTest, public ::testing::WithParamInterface<ArmerCase> {};

TEST_P(MineArmer, AClonesMineExplodesButPaysNothing) {
    // The flag has to be set before arming, because points and challenge count are given when the
    // trigger is entered, not at the blast.
    player().Clone = GetParam().clone;
    Enemy_interior_script* mine = ArmedMineAt(ballPos() + Vector2{0, 4});
    ASSERT_NE(mine, nullptr);
    EXPECT_TRUE(mine->myTriggered());
    EXPECT_EQ(Points_Manager::Enemy_minePoints, GetParam().points);
    EXPECT_EQ(Challenges_Manager::Counters.AMineCount, GetParam().count);
    EXPECT_TRUE(RunUntil([&] { return exploded() == 1; }, 3));
    player().Clone = false;
}

INSTANTIATE_TEST_SUITE_P(Mines, MineArmer, ::testing::Values(ArmerCase{false, 1, 1}, ArmerCase{true, 0, 0}));

TEST_F(MineTest, EveryPlacementOfAMinePaysItsPointOnce) {
    Enemy_interior_script* mine = MineByTheBall();
    ASSERT_NE(mine, nullptr);
    Steps(2);
    ASSERT_TRUE(mine->myTriggered());
    // A second entry in the same placement raises the challenge count but not the points, so the
    // two are tracked separately.
    mine->OnTriggerEnter2D(player().GetComponent<Collider2D>());  // the ball comes back into reach
    EXPECT_EQ(Points_Manager::Enemy_minePoints, 1);
    EXPECT_EQ(Challenges_Manager::Counters.AMineCount, 2) << "every entry counts for the challenge";

    // The same pooled object, placed again later in the process.
    Basic_Wall* again = Again(mine, ballPos() + Vector2{1, 0}, 1);
    ASSERT_EQ(again, mine);
    // Placing the mine clears its paid mark, and that is what lets the next arming bring the total
    // to 2.
    EXPECT_FALSE(mine->needPayPoints());
    Steps(2);
    ASSERT_TRUE(mine->myTriggered());
    EXPECT_EQ(Points_Manager::Enemy_minePoints, 2);
}

TEST_F(MineTest, NothingOfAnEarlierWakeCarriesOver) {
    // The level must be raised before the big mine is placed, since the spin is decided as the
    // object wakes.
    Points_Manager::SkillPointLevel = 10;
    Enemy_interior_script* mine = ArmedMineAt(ballPos() + Vector2{0, 4});
    ASSERT_NE(mine, nullptr);
    // The blast leaves the core switched off and the body swollen, which the next wake has to
    // undo.
    ASSERT_TRUE(RunUntil([&] { return exploded() == 1; }, 3));
    // A big mine at level 10 spins.
    Basic_Wall* again = Again(mine, ballPos() + Vector2{0, 4}, 3);
    ASSERT_EQ(again, mine);
    EXPECT_TRUE(mine->MyBodySprites[0]->enabled()) << "the core is back";
    EXPECT_FLOAT_EQ(mine->MyBody->localScale().x, 1);
    EXPECT_NE(mine->RotationSpeed, 0);
    // The object comes straight from a spinning wake, so a speed that was set but not cleared
    // would still be there.
    again = Again(mine, ballPos() + Vector2{0, 4}, 1);
    ASSERT_EQ(again, mine);
    EXPECT_EQ(mine->RotationSpeed, 0) << "a small mine keeps still whatever it did before";
    mine->MakeMeWall();
    again = Again(mine, ballPos() + Vector2{0, 4}, 1);
    EXPECT_FALSE(mine->iWall());
    EXPECT_TRUE(mine->CompareTag("Enemy"));
    // The colliders carry their own tag, so the tag on the mine itself is not enough to show that
    // freezing was undone.
    EXPECT_EQ(mine->MyColliders.at(0)->gameObject()->tag, "Enemy");
}

// ---- the pulsar --------------------------------------------------------------------

TEST_F(MineTest, APulsarsTorqueStaysNearItsTemplateOverManyWakes) {
    auto* pulsar = Take<Enemy_interior_script>(IT::Pulsar, ballPos() + Vector2{0, 4}, 0, 1, -1);
    ASSERT_NE(pulsar, nullptr);
    ConstantForce2D* spin = pulsar->torqueSource();
    ASSERT_NE(spin, nullptr);
    bool reversed = false;
    // Each round checks the present wake and then wakes the pulsar again. If a new torque were
    // built on the last one and not on the template, 300 rounds would carry it out of range.
    for (int i = 0; i < 300; ++i) {
        const float t = std::fabs(spin->torque);
        ASSERT_GE(t, 200.0f) << "wake " << i;
        ASSERT_LE(t, 600.0f) << "wake " << i;
        // Together with the bounds this allows five sizes: 200, 300, 400, 500 and 600, with either
        // sign.
        ASSERT_EQ(std::fmod(t, 100.0f), 0.0f);
        if (spin->torque < 0) reversed = true;
        ASSERT_GE(pulsar->myTimer(), 10);
        ASSERT_LE(pulsar->myTimer(), 40);
        ASSERT_EQ(Again(pulsar, ballPos() + Vector2{0, 4}, 1), pulsar);
    }
    EXPECT_TRUE(reversed);
}

class PulsarReversal : public MineTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PulsarReversal, ComesWhenItsTimerRunsOutUnlessFrozen) {
    const bool frozen = GetParam();
    auto* pulsar = Take<Enemy_interior_script>(IT::Pulsar, ballPos() + Vector2{0, 4}, 0, 1, -1);
    ASSERT_NE(pulsar, nullptr);
    const float torque = pulsar->torqueSource()->torque;
    // Torque and timer differ from wake to wake, so both are read from this pulsar before any time
    // passes.
    const float timer = pulsar->myTimer();
    if (frozen) pulsar->MakeMeWall();
    // The two waits bracket the moment: with a timer of 10 the torque is read at 9.9 s, still
    // unchanged, and at 10.1 s, when it has reversed unless the pulsar is frozen.
    RunFor(timer - 0.1f);
    EXPECT_EQ(pulsar->torqueSource()->torque, torque);
    RunFor(0.2f);
    EXPECT_EQ(pulsar->torqueSource()->torque, frozen ? torque : -torque);
}

INSTANTIATE_TEST_SUITE_P(Mines, PulsarReversal, ::testing::Bool());

}  // namespace
