/*
 * Checks when enemies are thrown, where they start and what holds them back. Some tests call one
 * step directly, such as EnemyManager, ThrowThisEnemy or GetEnemyStartPoint, with the clocks and
 * countdowns set by hand; others let frames run and watch the Thrown counters. A throw needs the
 * opening pause to be over, the enemy's own countdown to have run out and a free start point. The
 * run clock, the pause and the enemy pool are class-wide, so each test has to begin from a fresh
 * state.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "objects/ElementaryObject.h"
#include "objects/EnemyPool.h"
#include "platform/core/ClassState.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "progress/Points_Manager.h"
#include "support/GameFixture.h"
#include "world/WORLD.h"

namespace {

using Kind = EnemyScript::EnemyType;

// Number of enemies of this kind now in use; the pool keeps one list per kind, indexed by the
// enum's value.
size_t Out(Kind k) { return EnemyPool::UsedList(static_cast<int>(k)).size(); }

// ---- beginner ramp ---------------------------------------------------------

struct RampCase {
    int level;
    float runTime;
    float interval;  // negative: the ramp leaves the interval alone
};

class BeginnerRamp : public GameTest, public ::testing::WithParamInterface<RampCase> {};

TEST_P(BeginnerRamp, SetsTheBoxIntervalFromLevelAndRunTime) {
    const RampCase& c = GetParam();
    RunSetup s;
    s.level = c.level;
    s.meanRunTime = 10;
    s.throwEnemies = true;
    StartRun(s);
    WORLD& w = world();
    // Must be set after StartRun, which gives the pause its own opening value.
    WORLD::PauseMakingEnemies = 5;  // nothing is thrown during this step
    Points_Manager::TotalTime = c.runTime;
    // No row of the ramp expects 0.3, so finding it again proves that the interval was not
    // touched.
    w.TimeToBasicEnemy = 0.3f;
    w.EnemyManager();
    if (c.interval < 0)
        EXPECT_FLOAT_EQ(w.TimeToBasicEnemy, 0.3f);
    else
        EXPECT_NEAR(w.TimeToBasicEnemy, c.interval, 1e-5f);
    EXPECT_EQ(Out(Kind::Box), 0u);
}

// The rows fit a start of 0.4 plus half a second for each level below 4, with the extra falling
// evenly to nothing at 8 seconds. Level 0 starts at 2.4 and is at 1.4 after 4 seconds; level 3
// starts at 0.9 and is then at 0.65. From 40 seconds on, or from level 4, the interval is left
// alone.
INSTANTIATE_TEST_SUITE_P(
    Levels, BeginnerRamp,
    ::testing::Values(RampCase{0, 0, 2.4f}, RampCase{0, 4, 1.4f}, RampCase{0, 8, 0.4f}, RampCase{0, 20, 0.4f},
                      RampCase{0, 39.9f, 0.4f}, RampCase{0, 40, -1}, RampCase{1, 0, 1.9f}, RampCase{2, 0, 1.4f},
                      RampCase{3, 0, 0.9f}, RampCase{3, 4, 0.65f}, RampCase{4, 0, -1}, RampCase{10, 2, -1}));

// ---- the opening pause -----------------------------------------------------

class EnemySchedule : public GameTest {
protected:
    // Game time at which the first enemy of `kind` was handed out, or -1.
    float FirstThrow(Kind kind, float within) {
        // The limit is measured in game time from this call, while the result is read from the run
        // clock, so a run clock that stands still cannot make the loop endless.
        const float start = Time::time();
        while (Time::time() - start < within) {
            Frames(1);
            if (world().Thrown[static_cast<int>(kind)] > 0) return Points_Manager::RunSeconds();
        }
        return -1;
    }
};

TEST_F(EnemySchedule, TheFirstBoxComesWhenTheOpeningPauseIsOver) {
    RunSetup s;
    s.level = 0;
    s.meanRunTime = 10;
    s.throwEnemies = true;
    StartRun(s);
    ASSERT_FLOAT_EQ(WORLD::PauseMakingEnemies, 2);
    const float t = FirstThrow(Kind::Box, 4);
    EXPECT_GE(t, 2.0f);
    // The margin of 0.05 seconds is three frames, enough for the frame in which the pause ends and
    // the throw that follows.
    EXPECT_LT(t, 2.05f);
}

TEST_F(EnemySchedule, AnExperiencedPlayerGetsTheFirstBombAndBoxAfterOneSecond) {
    RunSetup s;
    s.level = 10;
    s.throwEnemies = true;
    StartRun(s);
    SetAxis(0, 0.3f, 0);  // keep the ball moving so throws come from ahead
    const float box = FirstThrow(Kind::Box, 3);
    EXPECT_GE(box, 1.0f);
    EXPECT_LT(box, 1.05f);
    // The loop stopped at the first box, so the bomb must have been thrown by that same frame.
    EXPECT_GT(world().Thrown[static_cast<int>(Kind::Bomb)], 0) << "level 10 throws a bomb as soon as the pause ends";
    EXPECT_EQ(world().Thrown[static_cast<int>(Kind::RR)], 0) << "RR enemies come from level 14";
}

// ---- start points ----------------------------------------------------------

struct EdgeCase {
    float angle;
    float px, py;  // pixels of a 1920x1080 screen
};

class StartPoint : public GameTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(StartPoint, LiesTenPixelsBeyondTheScreenEdgeInTheDirectionGiven) {
    RunSetup s;
    s.width = 1920;
    s.height = 1080;
    StartRun(s);
    const EdgeCase& c = GetParam();
    // Angles are in degrees, counterclockwise from the right, and the second argument picks the
    // camera.
    const Vector3 world = this->world().GetEnemyStartPoint(c.angle, 0);
    const Vector3 px = camera(0).WorldToScreenPoint(world);
    EXPECT_NEAR(px.x, c.px, 0.05f);
    EXPECT_NEAR(px.y, c.py, 0.05f);
    EXPECT_FALSE(ElementaryObject::CheckVisibleByPos(world.xy()));
}

// The ten pixels are added only across the edge that is hit. At 45 degrees the ray from (960, 540)
// leaves through the top after rising 540 pixels, so x is 960 + 540 = 1500 and y is 1080 + 10. The
// angles 405 and -315 must give the same point as 45.
INSTANTIATE_TEST_SUITE_P(
    Angles, StartPoint,
    ::testing::Values(EdgeCase{0, 1930, 540}, EdgeCase{90, 960, 1090}, EdgeCase{180, -10, 540},
                      EdgeCase{-90, 960, -10}, EdgeCase{45, 1500, 1090}, EdgeCase{-45, 1500, -10},
                      EdgeCase{135, 420, 1090}, EdgeCase{405, 1500, 1090}, EdgeCase{-315, 1500, 1090},
                      EdgeCase{270, 960, -10},
                      // right edge at 20 degrees: 540 + 960 tan 20
                      EdgeCase{20, 1930, 540 + 960 * 0.36397023f},
                      // left edge, below the middle, at 200 degrees
                      EdgeCase{200, -10, 540 - 960 * 0.36397023f}));

TEST_F(EnemySchedule, StartPointsFollowTheChosenCamera) {
    StartRun();
    camera(0).transform()->SetPosition({12, -3, -10});
    const Vector3 p = world().GetEnemyStartPoint(90, 0);
    EXPECT_NEAR(p.x, 12, 1e-4f);
    // The view reaches 5 units above the camera, and 10 pixels of a 720-pixel height are about
    // 0.139 of its 10 units, so y is about 2.139.
    EXPECT_NEAR(p.y, -3 + 5 + 10 * 10.0f / 720.0f, 1e-4f);
}

// ---- one countdown ---------------------------------------------------------

TEST_F(EnemySchedule, AnOpenThrowSendsOneEnemyFromBeyondTheEdgeAtTheBall) {
    StartRun();
    Frames(1);
    const int before = EnemyPool::HandedOut[0];
    // A remaining countdown of 0 makes the throw due in this very call.
    world().ThrowThisEnemy(Kind::Box, 0.4f, 0, 2800);
    ASSERT_EQ(EnemyPool::HandedOut[0], before + 1);
    ASSERT_EQ(Out(Kind::Box), 1u);
    EnemyScript* e = EnemyPool::UsedList(0).back();
    const Vector2 start = e->transform()->position().xy();
    EXPECT_FALSE(ElementaryObject::CheckVisibleByPos(start));
    // Just beyond the edge: the start is at most about ten pixels outside the view.
    const Vector3 v = camera(0).WorldToViewportPoint({start.x, start.y, 0});
    // The largest overshoot past any edge, in fractions of the view; it is negative while the
    // point is inside. Ten pixels of a 720-pixel height are about 0.014, which fits under the 0.02
    // below.
    const float out = std::max({-v.x, v.x - 1, -v.y, v.y - 1});
    EXPECT_GT(out, 0);
    EXPECT_LT(out, 0.02f);
    // The throw shows up as velocity only after a physics step.
    Steps(1);
    const Vector2 vel = e->rigidbody()->velocity();
    const Vector2 toBall = (ballPos() - start).normalized();
    EXPECT_GT(Vector2::Dot(vel.normalized(), toBall), 0.999f);
    // A force of 2800 over one step of 0.02 seconds, divided by 5, gives a speed of 11.2.
    EXPECT_NEAR(vel.magnitude(), 2800 * 0.02f / 5, 0.3f);
}

TEST_F(EnemySchedule, AThrowWithEveryStartBlockedIsDroppedAndTheCountdownRestarts) {
    StartRun();
    // One wall over the whole arena blocks every start point.
    MakeBox("cover", {0, 0}, {200, 200}, WORLD::Layers::Wall, "Wall", 0, true);
    Frames(1);
    const float t = 2.0f;
    const float dt = Time::deltaTime();
    float lo = 10, hi = -10;
    for (int i = 0; i < 200; ++i) {
        // The returned countdown already has this frame's time taken off, so adding dt gives back
        // the value that was drawn.
        const float next = world().ThrowThisEnemy(Kind::Box, t, 0, 2800) + dt;
        ASSERT_GE(next, t / 2 - 1e-5f);
        ASSERT_LE(next, t + 1e-5f);
        lo = std::min(lo, next);
        hi = std::max(hi, next);
    }
    EXPECT_EQ(Out(Kind::Box), 0u);
    EXPECT_EQ(world().Thrown[0], 0);
    // The whole range [t/2, t] is drawn from.
    EXPECT_LT(lo, 0.55f * t);
    // For t = 2 the draws must come below 1.1 and above 1.9. With 200 even draws from 1 to 2,
    // missing either outer tenth is practically impossible.
    EXPECT_GT(hi, 0.95f * t);
}

TEST_F(EnemySchedule, ARunningCountdownOnlyCountsDown) {
    StartRun();
    Frames(1);
    const float dt = Time::deltaTime();
    EXPECT_FLOAT_EQ(world().ThrowThisEnemy(Kind::Box, 0.4f, 0.3f, 2800), 0.3f - dt);
    EXPECT_EQ(Out(Kind::Box), 0u);
}

TEST_F(EnemySchedule, NoCountdownMovesWhileTheRunIsOverAndAllGoOnAfterARevive) {
    RunSetup s;
    s.level = 14;
    s.throwEnemies = true;
    StartRun(s);
    Frames(1);
    WORLD& w = world();
    // The opening pause is cleared so that game over is the only thing left to hold the
    // countdowns. The three different values below would also reveal one countdown being written
    // over another.
    WORLD::PauseMakingEnemies = 0;
    w.BasicEnemyTime = 0.7f;
    w.BombEnemyTime = 0.8f;
    w.RREnemyTime = 0.9f;
    PlaceBall(0, {2, 0});  // a ball dying at its start would turn on the tutorial
    w.GameOver();
    Frames(60);
    EXPECT_EQ(w.BasicEnemyTime, 0.7f);
    EXPECT_EQ(w.BombEnemyTime, 0.8f);
    EXPECT_EQ(w.RREnemyTime, 0.9f);
    EXPECT_EQ(Out(Kind::Box) + Out(Kind::Bomb) + Out(Kind::RR), 0u);
    WORLD::PauseMakingEnemies = 1;
    Frames(30);
    // Thirty frames are half a second, taking the pause from 1 to 0.5, while the box countdown
    // still holds exactly 0.7.
    EXPECT_NEAR(WORLD::PauseMakingEnemies, 0.5f, 0.02f) << "the pause runs down during game over";
    EXPECT_EQ(w.BasicEnemyTime, 0.7f);

    // What is left of the pause would delay the countdowns after the revive, so it is cleared
    // again.
    WORLD::PauseMakingEnemies = 0;
    w.Revive();
    ASSERT_FALSE(WORLD::IsGameOver);
    Frames(6);
    // Six frames are 0.1 seconds, so each countdown goes on from its old value: 0.7 becomes 0.6,
    // with no restart and no catching up for the time spent in game over.
    EXPECT_NEAR(w.BasicEnemyTime, 0.6f, 0.01f);
    EXPECT_NEAR(w.BombEnemyTime, 0.7f, 0.01f);
    EXPECT_NEAR(w.RREnemyTime, 0.8f, 0.01f);
}

// Two players on separate screens get twice as many enemies.
class TwoPlayerCountdown : public GameTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TwoPlayerCountdown, IsHalvedOnlyWhenThePlayersAreApart) {
    const bool apart = GetParam();
    RunSetup s;
    s.players = 2;
    StartRun(s);
    if (apart) PlaceBall(1, {40, 0});
    Frames(2);
    // The expected range depends on this, so the distance of 40 units has to be confirmed as out
    // of sight first.
    ASSERT_EQ(world().DoesThePlayersSeeEacOther(), !apart);
    const float t = 2.0f, dt = Time::deltaTime();
    // For t = 2 the next countdown lies between 1 and 2 when the players share a view, and between
    // 0.5 and 1 when they are apart.
    const float lo = apart ? t / 4 : t / 2, hi = apart ? t / 2 : t;
    for (int i = 0; i < 40; ++i) {
        const float next = world().ThrowThisEnemy(Kind::Box, t, 0, 2800) + dt;
        EXPECT_GE(next, lo - 1e-5f);
        EXPECT_LE(next, hi + 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TwoPlayerCountdown, ::testing::Values(false, true));

// ---- unlock conditions -----------------------------------------------------

struct UnlockCase {
    float runTime, bestRun;
    int level;
    bool mines, bombs;
};

class Unlock : public ::testing::TestWithParam<UnlockCase> {
protected:
    // This fixture does not derive from GameTest, so the class-wide clock, best run and level set
    // here have to be reset by hand or they would leak into later tests.
    void TearDown() override { ResetAllClassState(); }
};

TEST_P(Unlock, MinesAndBombsComeWithTimeOrLevel) {
    const UnlockCase& c = GetParam();
    Points_Manager::TotalTime = c.runTime;
    Points_Manager::MaxTotalTime = c.bestRun;
    Points_Manager::SkillPointLevel = c.level;
    EXPECT_EQ(WORLD::EnemyMineCondition(), c.mines);
    EXPECT_EQ(WORLD::BombEnemyCondition(), c.bombs);
}

// Mines need more than 40 seconds in this run or the best run, or level 2; bombs need more than 60
// seconds or level 4. Exactly 40 or 60 seconds is not enough, as the second and fifth rows show.
INSTANTIATE_TEST_SUITE_P(
    Conditions, Unlock,
    ::testing::Values(UnlockCase{0, 0, 0, false, false}, UnlockCase{40, 0, 0, false, false},
                      UnlockCase{40.5f, 0, 0, true, false}, UnlockCase{0, 40.5f, 0, true, false},
                      UnlockCase{60, 60, 1, true, false}, UnlockCase{60.5f, 0, 0, true, true},
                      UnlockCase{0, 61, 0, true, true}, UnlockCase{0, 0, 2, true, false},
                      UnlockCase{0, 0, 3, true, false}, UnlockCase{0, 0, 4, true, true},
                      UnlockCase{0, 0, 24, true, true}));

}  // namespace
