/*
 * Tests the eye that turns towards targets, lights its six blades in patterns and, from level 10,
 * charges up and releases a ring of lasers. Eye sets the level and wakes one; the tests then
 * shorten its public clocks and let game time run. The ring is a separate object that is found by
 * searching the scene, and its lasers are followed through warning, blinking and travel until it
 * disappears. The blade patterns are stepped by hand, without any game time.
 */
#include <gtest/gtest.h>

#include "bosses/Lazer_Script.h"
#include "interiors/SWave_Script.h"
#include "interiors/SW_Lazers_Script.h"
#include "platform/scene/SceneManager.h"
#include "progress/Points_Manager.h"
#include "support/InteriorFixture.h"

namespace {

using BE = SWave_Script::BladeAnimationEffect;

class SWaveTest : public InteriorTest {
protected:
    void SetUp() override { StartQuietRun(); }
    SWave_Script* Eye(int level) {
        Points_Manager::SkillPointLevel = level;
        return Take<SWave_Script>(IT::SWave, {3, 2});
    }
    static SW_Lazers_Script* Ring() { return SceneManager::Get().FindObjectOfType<SW_Lazers_Script>(); }
};

TEST_F(SWaveTest, AtLevelNineItNeverChargesNorReleasesARing) {
    SWave_Script* e = Eye(9);
    ASSERT_NE(e, nullptr);
    // Thirty seconds is longer than the longest wait between attacks, 25 s, so an eye that could
    // attack would have begun by then.
    RunFor(30);
    EXPECT_FALSE(e->charging());
    EXPECT_EQ(Ring(), nullptr);
    EXPECT_EQ(world().LaserRings, 0);
}

TEST_F(SWaveTest, FromLevelTenItChargesTwoSecondsThenReleasesTheRing) {
    SWave_Script* e = Eye(10);
    ASSERT_NE(e, nullptr);
    e->timeToExplode = 0.5f;
    // The clock of 0.5 s has just run out. Charging lasts 2 s more, so the ring is due at about
    // 2.5 s and the next run ends at about 2.6 s.
    RunFor(0.6f);
    EXPECT_TRUE(e->charging());
    EXPECT_FALSE(e->doRotate());
    EXPECT_EQ(Ring(), nullptr);
    RunFor(2);
    ASSERT_NE(Ring(), nullptr);
    EXPECT_EQ(world().LaserRings, 1);
    // The new wait has already been counting down for about 0.1 s, so the lower bound is slightly
    // under 8.
    EXPECT_GE(e->timeToExplode, 7.9f) << "the next attack waits 8 to 25 s";
    EXPECT_LE(e->timeToExplode, 25.0f);
}

TEST_F(SWaveTest, AnEyeWhoseTargetIsDestroyedLooksAwayInsteadOfReadingIt) {
    SWave_Script* e = Eye(9);
    ASSERT_NE(e, nullptr);
    GameObject* thing = SceneManager::Get().CreateGameObject("passing debris");
    thing->transform()->SetPosition({4, 2, 0});
    e->myTarget = thing->transform();
    // The runs below add up to 0.7 s, well inside these 5 s, so a cleared target must come from
    // the destruction and not from a routine change.
    e->TimeToChangeTarget = 5;  // keeps the target for a while
    RunFor(0.2f);
    SceneManager::Get().Destroy(thing);
    RunFor(0.5f);
    EXPECT_FALSE(e->myTarget);
}

TEST_F(SWaveTest, TheFirstAttackClockIsNeverZero) {
    for (int k = 0; k < 300; ++k) {
        ClearArena();
        SWave_Script* e = Eye(10);
        ASSERT_NE(e, nullptr);
        ASSERT_GE(e->timeToExplode, 1.0f);
    }
}

TEST_F(SWaveTest, TheRingIsHarmlessWhileWarningThenBlinksOffAndOnAsItTravelsOut) {
    SWave_Script* e = Eye(10);
    ASSERT_NE(e, nullptr);
    e->timeToExplode = 0.01f;
    RunUntil([&] { return Ring() != nullptr; }, 3);
    SW_Lazers_Script* r = Ring();
    ASSERT_NE(r, nullptr);
    ASSERT_FALSE(r->MyLazers.empty());
    Lazer_Script* l = r->MyLazers[0];
    const float start = Time::time();
    // Runs up to a moment counted from when the ring was first seen, not for a length of time, so
    // small overshoots of single runs do not add up.
    auto at = [&](float t) { RunFor(t - (Time::time() - start)); };
    at(0.9f);
    EXPECT_FALSE(l->harmful()) << "warming up";
    at(1.1f);
    EXPECT_TRUE(l->harmful()) << "solid after a second";
    at(1.9f);
    EXPECT_FALSE(l->harmful()) << "off at 1.8 s";
    at(2.5f);
    EXPECT_TRUE(l->harmful()) << "on again at 2.4 s";
    // The laser lies on the negative side of its local x axis, so the sign is turned to get its
    // distance from the ring's centre.
    const float near = -l->transform()->localPosition().x;
    at(5);
    EXPECT_GT(-l->transform()->localPosition().x, near) << "it travels outward";
    EXPECT_GT(l->LLength, SW_Lazers_Script::LazersMinLen);
    RunUntil([&] { return Ring() == nullptr; }, 6);
    EXPECT_EQ(Ring(), nullptr) << "the ring is gone after its 8 s and the collapse";
}

struct BladeCase {
    const char* name;
    BE effect;
    std::vector<std::vector<int>> lit;  // lit blades: at the start, then after each step
};
class BladePattern : public SWaveTest, public ::testing::WithParamInterface<BladeCase> {};

TEST_P(BladePattern, Steps) {
    SWave_Script* e = Eye(5);
    ASSERT_NE(e, nullptr);
    e->currentEffect = GetParam().effect;
    const auto& lit = GetParam().lit;
    // The wake may have left some blades lit, so all are cleared before the starting pattern is
    // set.
    for (int i = 0; i < SWave_Script::kBlades; ++i) e->BladesAnim[i] = false;
    for (int i : lit[0]) e->BladesAnim[i] = true;
    for (size_t s = 1; s < lit.size(); ++s) {
        e->StepBladesAnimation();
        // All entries start false, so a blade that is lit but not listed fails the step too.
        bool want[SWave_Script::kBlades] = {};
        for (int i : lit[s]) want[i] = true;
        for (int i = 0; i < SWave_Script::kBlades; ++i) EXPECT_EQ(e->BladesAnim[i], want[i]) << "step " << s << " blade " << i;
    }
}

// The running light goes down from 3 to 1, then shows 0 and 5 together, then 4. Filling adds one
// blade at a time up to 5, after which all six are lit.
INSTANTIATE_TEST_SUITE_P(
    Effects, BladePattern,
    ::testing::Values(BladeCase{"RunningForward", BE::RunningLightForward, {{3}, {2}, {1}, {0, 5}, {4}}},
                      BladeCase{"Filling", BE::filling, {{2}, {2, 3}, {2, 3, 4}, {2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}}},
                      BladeCase{"Invert", BE::Invert, {{0, 2}, {1, 3, 4, 5}, {0, 2}}}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
