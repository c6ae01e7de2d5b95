/*
 * Checks that the mimic moves opposite to the first player's steering, and when it stops doing so.
 * Each test starts from a quiet run, takes a mimic from the pool, sets an axis and compares
 * positions before and after a stretch of time. The last test also freezes the mimic into a wall
 * and sends it through the pool to see its tags restored.
 */
#include <gtest/gtest.h>

#include "interiors/Mimic_script.h"
#include "platform/physics/Collider2D.h"
#include "support/InteriorFixture.h"

namespace {

class MimicTest : public InteriorTest {
protected:
    void SetUp() override { StartQuietRun(); }
    Mimic_script* Mimic(Vector2 at) { return Take<Mimic_script>(IT::Mimic, at); }
    Vector2 pos(const Mimic_script* m) const { return m->transform()->position().xy(); }
};

struct SteerCase {
    const char* name;
    int player;
    Vector2 steer;
    Vector2 perSecond;  // expected velocity
};
class MimicSteer : public MimicTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(MimicSteer, MovesAgainstTheFirstPlayersSteeringAtFourUnitsASecond) {
    const SteerCase& c = GetParam();
    Mimic_script* m = Mimic({3, 3});
    ASSERT_NE(m, nullptr);
    // The mimic gets two frames to settle after being placed, so the start position is not read
    // too early.
    Frames(2);
    const Vector2 start = pos(m);
    SetAxis(c.player, c.steer.x, c.steer.y);
    RunFor(1);
    const Vector2 moved = pos(m) - start;
    EXPECT_NEAR(moved.x, c.perSecond.x, 0.25f);
    EXPECT_NEAR(moved.y, c.perSecond.y, 0.25f);
}

INSTANTIATE_TEST_SUITE_P(Steering, MimicSteer,
                         ::testing::Values(SteerCase{"Right", 0, {1, 0}, {-4, 0}}, SteerCase{"DownLeft", 0, {-0.5f, -1}, {2, 4}},
                                           SteerCase{"SecondPlayerIgnored", 1, {1, 0}, {0, 0}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(MimicTest, StandsStillWhilePausedAndOnceTheRunIsOver) {
    Mimic_script* m = Mimic({3, 3});
    ASSERT_NE(m, nullptr);
    SetAxis(0, 1, 0);
    WORLD::IsPause = true;
    Vector2 start = pos(m);
    Frames(30);
    EXPECT_NEAR((pos(m) - start).magnitude(), 0, 1e-3f);
    // The pause is lifted before the run is ended, so the second half tests the end of the run
    // alone. The steering stays held throughout.
    WORLD::IsPause = false;
    WORLD::IsGameOver = true;
    start = pos(m);
    Frames(30);
    EXPECT_NEAR((pos(m) - start).magnitude(), 0, 0.05f);
}

TEST_F(MimicTest, FrozenItIsAWallThroughAndThroughAndStillMirrors) {
    Mimic_script* m = Mimic({3, 3});
    ASSERT_NE(m, nullptr);
    m->MakeMeWall();
    EXPECT_TRUE(m->CompareTag("Wall"));
    for (const Collider2D* c : m->MyColliders) EXPECT_TRUE(c->CompareTag("Wall"));
    Frames(2);
    const Vector2 start = pos(m);
    SetAxis(0, 0, 1);
    RunFor(0.5f);
    // Full steering up gives -4 units a second, so half a second moves it by -2.
    EXPECT_NEAR(pos(m).y - start.y, -2, 0.2f);
    // Woken again, harmful again, parts and all.
    InteriorPool::ReturnObject(m);
    // Running the pass directly frees the object at once, so the next Take can hand out the same
    // one.
    InteriorPool::CheckToReturn();
    Mimic_script* again = Mimic({3, 3});
    ASSERT_EQ(again, m);
    EXPECT_TRUE(m->CompareTag("Enemy"));
    for (const Collider2D* c : m->MyColliders) EXPECT_TRUE(c->CompareTag("Enemy"));
}

}  // namespace
