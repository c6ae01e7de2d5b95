/*
 * Pins down the state a run is in once it is set up: the opening pause, the enemy intervals and
 * their clocks, the first walls and the tutorial. Some tests fill a RunSetup, call StartRun and
 * read the fields before a frame has run; others go on stepping frames to see the tutorial end,
 * the ball grow in or a restart reset the clocks. A last suite repeats the wall placement over
 * many seeds.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "interiors/InteriorPool.h"
#include "objects/EnemyPool.h"
#include "objects/PlayerScript.h"
#include "progress/Points_Manager.h"
#include "support/GameFixture.h"
#include "world/WORLD.h"

namespace {

int Placed(Basic_Wall::InteriorType t) { return WORLD::instance->Placed[static_cast<int>(t)]; }

class RunSetupTest : public GameTest {};

TEST_F(RunSetupTest, ABeginnerWithShortRunsGetsTheEasyStart) {
    RunSetup s;
    s.level = 0;
    s.totalScore = 120;
    s.meanRunTime = 12;
    s.walls = true;
    StartRun(s);
    const WORLD& w = world();
    EXPECT_FLOAT_EQ(WORLD::PauseMakingEnemies, 2);
    EXPECT_FLOAT_EQ(w.TargetTimeToBasicEnemy, 0.4f);
    // The easy start stretches the intervals by 1.2: 0.4 becomes 0.48, 5 becomes 6 and 10 becomes
    // 12. The target above keeps its unstretched 0.4.
    EXPECT_FLOAT_EQ(w.TimeToBasicEnemy, 0.48f);
    EXPECT_FLOAT_EQ(w.TimeToBombEnemy, 6);
    EXPECT_FLOAT_EQ(w.TimeToRREnemy, 12);
    EXPECT_FLOAT_EQ(w.TimeToEnemyMine, 12);
    EXPECT_FLOAT_EQ(w.TimeToPulsarEnemy, 12);
    // On the easy start the bomb and RR clocks open at one whole interval instead of 0, while the
    // basic clock still opens at 0.
    EXPECT_FLOAT_EQ(w.BombEnemyTime, 6);
    EXPECT_FLOAT_EQ(w.RREnemyTime, 12);
    EXPECT_FLOAT_EQ(w.BasicEnemyTime, 0);
    EXPECT_FALSE(WORLD::Tutorial);
    // Level 0 always gets the full eight walls, and nothing else yet.
    EXPECT_EQ(Placed(Basic_Wall::InteriorType::Wall), 8);
    EXPECT_EQ(Placed(Basic_Wall::InteriorType::Mine), 0);
    EXPECT_EQ(Placed(Basic_Wall::InteriorType::Pulsar), 0);
    EXPECT_FALSE(w.CanPlayerClone);
    EXPECT_FALSE(w.CanLava);
}

TEST_F(RunSetupTest, AnExperiencedPlayerStartsAtFullPace) {
    RunSetup s;
    s.level = 10;
    s.meanRunTime = 30;
    s.walls = true;
    StartRun(s);
    const WORLD& w = world();
    EXPECT_FLOAT_EQ(WORLD::PauseMakingEnemies, 1);
    EXPECT_FLOAT_EQ(w.TimeToBasicEnemy, 0.4f);
    EXPECT_FLOAT_EQ(w.TimeToBombEnemy, 5);
    EXPECT_FLOAT_EQ(w.TimeToRREnemy, 10);
    EXPECT_FLOAT_EQ(w.TimeToEnemyMine, 10);
    EXPECT_FLOAT_EQ(w.TimeToPulsarEnemy, 10);
    EXPECT_FLOAT_EQ(w.BombEnemyTime, 0);
    EXPECT_FLOAT_EQ(w.RREnemyTime, 0);
    // No single value is fixed for the wall count or the clone time at this level, so both are
    // checked against a range.
    const int walls = Placed(Basic_Wall::InteriorType::Wall);
    EXPECT_GE(walls, 2);
    EXPECT_LE(walls, 8);
    EXPECT_TRUE(w.CanPlayerClone);
    EXPECT_GE(w.TimeToPlayerClone, 0);
    EXPECT_LE(w.TimeToPlayerClone, 120);
}

// Which levels and mean run times get the longer opening pause (2 s instead
// of 1) and the 1.2 times longer intervals.
struct OpeningCase {
    int level, meanRunTime;
    // Kept apart from `easy` because the two have different limits: level 2 with a mean of 30 gets
    // the 1 s pause and still the stretched intervals.
    float pause;
    bool easy;
};

class Opening : public GameTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(Opening, PauseAndEasyStartFollowLevelAndMeanRunTime) {
    const OpeningCase& c = GetParam();
    RunSetup s;
    s.level = c.level;
    s.meanRunTime = c.meanRunTime;
    StartRun(s);
    const float k = c.easy ? 1.2f : 1.0f;
    EXPECT_FLOAT_EQ(WORLD::PauseMakingEnemies, c.pause);
    EXPECT_FLOAT_EQ(world().TimeToBasicEnemy, 0.4f * k);
    EXPECT_FLOAT_EQ(world().TimeToBombEnemy, 5 * k);
    EXPECT_FLOAT_EQ(world().TimeToRREnemy, 10 * k);
    EXPECT_FLOAT_EQ(world().BombEnemyTime, c.easy ? 5 * k : 0);
    EXPECT_FLOAT_EQ(world().RREnemyTime, c.easy ? 10 * k : 0);
}

// The rows sit on both sides of each limit. The long pause goes with levels below 2 or a mean
// below 30, the easy start with levels below 5 or a mean below 30, so level 5 changes sides
// between 29 and 30.
INSTANTIATE_TEST_SUITE_P(Levels, Opening,
                         ::testing::Values(OpeningCase{0, 45, 2, true}, OpeningCase{1, 30, 2, true},
                                           OpeningCase{2, 30, 1, true}, OpeningCase{4, 30, 1, true},
                                           OpeningCase{5, 30, 1, false}, OpeningCase{5, 29, 2, true},
                                           OpeningCase{14, 29, 2, true}, OpeningCase{14, 300, 1, false}));

TEST_F(RunSetupTest, NoScoreYetMeansATutorialThatEndsWhenTheBallMovesAway) {
    RunSetup s;
    s.level = 0;
    s.totalScore = 0;
    s.throwEnemies = true;
    s.walls = true;
    StartRun(s);
    ASSERT_TRUE(WORLD::Tutorial);
    EXPECT_EQ(Placed(Basic_Wall::InteriorType::Wall), 8);

    // Standing still: the clocks stand still and nothing is thrown.
    RunFor(3);
    EXPECT_TRUE(WORLD::Tutorial);
    EXPECT_EQ(Points_Manager::TotalTime, 0);
    EXPECT_TRUE(EnemyPool::UsedList(0).empty());

    PlaceBall(0, {0.49f, 0});
    Frames(2);
    EXPECT_TRUE(WORLD::Tutorial) << "0.49 from the start is not away yet";
    // Once along x and once along negative y, so that the limit is tested as a distance and not as
    // a bound on one coordinate.
    PlaceBall(0, {0, -0.49f});
    Frames(2);
    EXPECT_TRUE(WORLD::Tutorial);
    PlaceBall(0, {0.5f, 0});
    Frames(1);
    EXPECT_FALSE(WORLD::Tutorial) << "0.5 from the start ends the tutorial in that frame";
    RunFor(1);
    EXPECT_GT(Points_Manager::TotalTime, 0.9f);
}

TEST_F(RunSetupTest, SteeringAwayEndsTheTutorialInTheFrameTheBallIsHalfAUnitOut) {
    RunSetup s;
    s.totalScore = 0;
    StartRun(s);
    ASSERT_TRUE(WORLD::Tutorial);
    SetAxis(0, 0, 1);
    // The flag is compared with the distance after each frame, so ending too early fails as well
    // as ending too late. The bound of 30 frames keeps a tutorial that never ends from hanging the
    // test; the check after the loop catches that case.
    for (int i = 0; i < 30 && WORLD::Tutorial; ++i) {
        Frames(1);
        const float d = ballPos().magnitude();
        EXPECT_EQ(WORLD::Tutorial, d < 0.5f) << "ball " << d << " from its start";
    }
    EXPECT_FALSE(WORLD::Tutorial);
}

bool GrowingIn(const Transform* ball) { return ball->localScale().x < 0.5f; }

TEST_F(RunSetupTest, OnlyTheFirstRunAfterTheMenuGrowsTheBallIn) {
    RunSetup s;
    s.firstStart = true;
    StartRun(s);
    EXPECT_FALSE(WORLD::IsFirstStart) << "set-up clears the flag";
    Frames(1);
    EXPECT_TRUE(GrowingIn(world().Players[0])) << "the first run after the menu grows the ball in";
    RunFor(1);
    EXPECT_NEAR(world().Players[0]->localScale().x, 1, 1e-4f);

    Restart();
    Frames(1);
    EXPECT_EQ(world().Players[0]->localScale().x, 1) << "a restart does not replay the appear animation";
    EXPECT_EQ(world().Players[0]->localScale().y, 1);

    WORLD::IsFirstStart = true;  // the main menu was shown again
    Restart();
    Frames(1);
    EXPECT_TRUE(GrowingIn(world().Players[0]));
}

TEST_F(RunSetupTest, ARestartStartsAFreshRunOnFreshCountdowns) {
    RunSetup s;
    s.throwEnemies = true;
    StartRun(s);
    RunFor(3);
    ASSERT_GT(Points_Manager::TotalTime, 2.9f);
    PlaceBall(0, {2, 0});  // away from the start, so the next run is no tutorial
    world().GameOver();
    ASSERT_TRUE(WORLD::IsGameOver);
    const int framesBefore = WORLD::FrameCount;
    // Makes sure the counter was well away from 0, so that the 0 after Restart proves a reset.
    ASSERT_GT(framesBefore, 100);

    Restart();
    EXPECT_FALSE(WORLD::IsGameOver);
    EXPECT_EQ(WORLD::FrameCount, 0);
    EXPECT_EQ(Points_Manager::TotalTime, 0);
    EXPECT_FLOAT_EQ(WORLD::PauseMakingEnemies, 1);
    EXPECT_FLOAT_EQ(world().TimeToBasicEnemy, 0.4f);
    EXPECT_FLOAT_EQ(world().TimeForLunch, 20);
    // A tutorial would hold the clock at 0, so this also shows that the restarted run is not one.
    Frames(1);
    EXPECT_GT(Points_Manager::TotalTime, 0) << "the new run's clock runs";
}

// A new player's eight walls fit in their narrow ring whatever the seed: a
// wall whose points were taken is placed again.
class InitialWalls : public GameTest, public ::testing::WithParamInterface<std::tuple<int, bool>> {
protected:
    // The seed has to be known when the base class is built. GoogleTest sets the parameter before
    // it creates the fixture, so GetParam can already be used here.
    InitialWalls() : GameTest(static_cast<uint64_t>(std::get<0>(GetParam()))) {}
};

TEST_P(InitialWalls, LevelZeroAlwaysGetsAllEight) {
    RunSetup s;
    s.level = 0;
    s.totalScore = std::get<1>(GetParam()) ? 0 : 120;  // the tutorial's ring, or level 0's narrower one
    s.meanRunTime = 12;
    s.walls = true;
    StartRun(s);
    EXPECT_EQ(Placed(Basic_Wall::InteriorType::Wall), 8);
}

// Range leaves out its end, so seeds 1 to 40 run with both flags, 80 tests in all.
INSTANTIATE_TEST_SUITE_P(Seeds, InitialWalls, ::testing::Combine(::testing::Range(1, 41), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<int, bool>>& i) {
                             // GoogleTest wants unique names of plain letters and digits here,
                             // such as Seed7Tutorial.
                             return "Seed" + std::to_string(std::get<0>(i.param)) +
                                    (std::get<1>(i.param) ? "Tutorial" : "Level0");
                         });

}  // namespace
