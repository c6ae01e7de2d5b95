/*
 * Checks what the end of a run sets off: the shake, the sound filter, the revive offer, the
 * judging of challenges, the choice of a tutorial for the next run and a small camera drift. Each
 * test places the ball first, because its distance from the start decides whether GameOver turns
 * the tutorial on. GameOver acts within the call, so flags are read straight after it, and frames
 * run only where an effect has to play out.
 */
#include <gtest/gtest.h>

#include "audio/SoundLibrary.h"
#include "platform/core/Time.h"
#include "progress/Challenges_Manager.h"
#include "progress/Points_Manager.h"
#include "support/GameFixture.h"
#include "world/WORLD.h"

namespace {

class GameOverTest : public GameTest {};

TEST_F(GameOverTest, EndsTheRunOnceAndOnlyOnce) {
    StartRun();
    Frames(1);
    PlaceBall(0, {3, 0});
    // Only the end of the run can complete this one.
    Points_Manager::SkillPointLevel = 5;
    Challenges_Manager::CurrentChallenges[0] = CChallenge{ChallengesType::fast_end_run};
    // Judged once while the run is still going, to show that the challenge is not already complete
    // before GameOver.
    Challenges_Manager::CheckChallenges();
    ASSERT_FALSE(Challenges_Manager::CurrentChallenges[0].Complete);
    world().GameOver();
    EXPECT_TRUE(WORLD::IsGameOver);
    EXPECT_TRUE(SoundLibrary::instance->GoLowPass);
    EXPECT_TRUE(world().ShowRevive);
    EXPECT_FLOAT_EQ(world().ShakeTime, 0.25f);
    EXPECT_TRUE(Challenges_Manager::CurrentChallenges[0].Complete) << "the challenges are judged at the end of the run";
    EXPECT_EQ(Challenges_Manager::CompletedThisRun, 1);
    EXPECT_FALSE(WORLD::Tutorial);

    // The shake has to run down a little first, or a second GameOver that set it back to 0.25
    // would go unnoticed.
    Frames(6);
    const float shake = world().ShakeTime;
    ASSERT_LT(shake, 0.25f);
    world().GameOver();
    EXPECT_EQ(world().ShakeTime, shake) << "a second report of the same end changes nothing";
    EXPECT_EQ(Challenges_Manager::CompletedThisRun, 1);
}

// A ball that ends its run without having left its start makes the next
// run a tutorial.
struct StartCase {
    Vector2 at;  // where the ball is at the end, from its start
    bool tutorial;
};

class EndNearTheStart : public GameTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(EndNearTheStart, MakesTheNextRunATutorial) {
    StartRun();
    Frames(1);
    PlaceBall(0, GetParam().at);
    world().GameOver();
    EXPECT_EQ(WORLD::Tutorial, GetParam().tutorial);
    // The flag has to survive the restart, so its effect on the clock is checked in the new run as
    // well.
    Restart();
    RunFor(1);
    EXPECT_EQ(Points_Manager::TotalTime > 0, !GetParam().tutorial) << "a tutorial's clock stands still";
}

// The limit lies just above 0.7 and is a straight distance: {0.5, 0.5} is about 0.707 away and
// already counts as having left, though neither axis passes 0.7.
INSTANTIATE_TEST_SUITE_P(Places, EndNearTheStart,
                         ::testing::Values(StartCase{{0, 0}, true}, StartCase{{0.7f, 0}, true},
                                           StartCase{{0, -0.7f}, true}, StartCase{{0.71f, 0}, false},
                                           StartCase{{0.5f, 0.5f}, false}, StartCase{{4, 2}, false}));

// The nudge at the end reads the axes numbered from 1 for camera 0.
struct NudgeCase {
    int axes;     // whose joystick axes are held
    float h, v;
    float dx, dy; // expected direction of the drift of camera 0
};

class EndNudge : public GameTest, public ::testing::WithParamInterface<NudgeCase> {};

TEST_P(EndNudge, DriftsTheCameraByTheHeldAxes) {
    const NudgeCase& c = GetParam();
    StartRun();
    Frames(1);
    PlaceBall(0, {3, 0});
    Frames(1);
    const Vector2 before = cameraPos();
    SetAxis(c.axes, c.h, c.v);
    world().GameOver();
    const float dt = Time::deltaTime();
    // Read before the next frame, while Camhit still holds the held axes multiplied by one frame's
    // time.
    EXPECT_FLOAT_EQ(world().Camhit[0].x, c.dx * dt);
    EXPECT_FLOAT_EQ(world().Camhit[0].y, c.dy * dt);
    RunFor(4);
    const Vector2 drift = cameraPos() - before;
    // An axis that was not held must not drift at all; for the others, multiplying by the expected
    // sign checks the direction whichever way it points.
    if (c.dx == 0)
        EXPECT_NEAR(drift.x, 0, 1e-4f);
    else
        EXPECT_GT(drift.x * c.dx, 0.01f);
    if (c.dy == 0)
        EXPECT_NEAR(drift.y, 0, 1e-4f);
    else
        EXPECT_GT(drift.y * c.dy, 0.01f);
    RunFor(1);
    EXPECT_EQ(cameraPos(), before + drift) << "the drift settles";
}

// The last row holds the axes numbered 0 and expects no drift, which pins down that camera 0 does
// not read them.
INSTANTIATE_TEST_SUITE_P(Axes, EndNudge,
                         ::testing::Values(NudgeCase{1, 1, -1, 1, -1}, NudgeCase{1, 1, 0, 1, 0},
                                           NudgeCase{0, 1, -1, 0, 0}));

}  // namespace
