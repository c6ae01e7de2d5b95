#include <gtest/gtest.h>

#include "progress/Points_Manager.h"
#include "support/GameFixture.h"
#include "world/WORLD.h"

namespace {

class DifficultyClock : public GameTest {
protected:
    void RunUntilClock(float seconds) {
        for (int guard = 0; Points_Manager::TotalTime < seconds; ++guard) {
            ASSERT_LT(guard, 100000) << "the run clock does not advance";
            Frames(1);
        }
    }
};

TEST_F(DifficultyClock, EveryTwentySecondsTheIntervalsShrinkAndThrowsPause) {
    StartRun();  // level 10: no beginner ramp; the schedule is off, so the pause is not run down
    // Bosses would end the run of a ball that stands still.
    for (bool& b : world().CanBosses) b = false;
    const WORLD& w = world();
    RunUntilClock(19.9f);
    EXPECT_FLOAT_EQ(w.TimeToBasicEnemy, 0.4f);
    EXPECT_FLOAT_EQ(WORLD::PauseMakingEnemies, 1);

    RunUntilClock(20.1f);
    EXPECT_FLOAT_EQ(w.TimeToBasicEnemy, 0.4f / 1.2f);
    EXPECT_FLOAT_EQ(w.TimeToBombEnemy, 5 / 1.2f);
    EXPECT_FLOAT_EQ(w.TimeToEnemyMine, 10 / 1.2f);
    EXPECT_FLOAT_EQ(w.TimeToPulsarEnemy, 10 / 1.2f);
    EXPECT_FLOAT_EQ(w.TimeToRREnemy, 10 / 1.2f);
    EXPECT_FLOAT_EQ(WORLD::PauseMakingEnemies, 3);

    RunUntilClock(39.9f);
    EXPECT_FLOAT_EQ(w.TimeToBasicEnemy, 0.4f / 1.2f) << "one step per twenty seconds";
    RunUntilClock(40.1f);
    EXPECT_FLOAT_EQ(w.TimeToBasicEnemy, 0.4f / 1.2f / 1.2f);
    EXPECT_FLOAT_EQ(w.TimeToRREnemy, 10 / 1.2f / 1.2f);
    EXPECT_FLOAT_EQ(WORLD::PauseMakingEnemies, 5);
}

TEST_F(DifficultyClock, TheRunClockStandsStillOnceTheRunIsOver) {
    StartRun();
    RunFor(1);
    world().GameOver();
    const double clock = Points_Manager::TotalTime;
    const float lunch = world().TimeForLunch;
    RunFor(1);
    EXPECT_EQ(Points_Manager::TotalTime, clock);
    EXPECT_EQ(world().TimeForLunch, lunch);
}

// A float clock stops growing by a frame at 2^19 s (six days): such a run would never end.
TEST_F(DifficultyClock, TheRunClockCountsEveryFrameOfALongRun) {
    StartRun();
    for (const double start : {0.0, 524288.0, 5e6}) {
        SCOPED_TRACE(start);
        Points_Manager::TotalTime = start;
        Frames(60);
        EXPECT_NEAR(Points_Manager::TotalTime - start, 60 * kFrame, 1e-6);
    }
}

// Once the box interval is down to 0.1 s no interval shrinks any more, but
// the pause of throws still comes.
struct FloorCase {
    float basic;
    bool shrinks;
};

class IntervalFloor : public GameTest, public ::testing::WithParamInterface<FloorCase> {};

TEST_P(IntervalFloor, StopsTheShrinkingButNotThePause) {
    StartRun();
    Frames(1);
    WORLD& w = world();
    w.TimeToBasicEnemy = GetParam().basic;
    w.TimeToBombEnemy = 0.8f;
    w.TimeToEnemyMine = 1.5f;
    w.TimeToPulsarEnemy = 1.6f;
    w.TimeToRREnemy = 1.7f;
    w.TimeForLunch = -0.001f;
    WORLD::PauseMakingEnemies = 0.25f;
    w.TimeManager();
    const float k = GetParam().shrinks ? 1.2f : 1.0f;
    EXPECT_FLOAT_EQ(w.TimeToBasicEnemy, GetParam().basic / k);
    EXPECT_FLOAT_EQ(w.TimeToBombEnemy, 0.8f / k);
    EXPECT_FLOAT_EQ(w.TimeToEnemyMine, 1.5f / k);
    EXPECT_FLOAT_EQ(w.TimeToPulsarEnemy, 1.6f / k);
    EXPECT_FLOAT_EQ(w.TimeToRREnemy, 1.7f / k);
    EXPECT_FLOAT_EQ(WORLD::PauseMakingEnemies, 2.25f);
    EXPECT_GT(w.TimeForLunch, 19.9f);
}

INSTANTIATE_TEST_SUITE_P(Basic, IntervalFloor,
                         ::testing::Values(FloorCase{0.4f, true}, FloorCase{0.11f, true}, FloorCase{0.1f, false},
                                           FloorCase{0.09f, false}));

}  // namespace
