// The tutorial scene's world: set up as a run, then only headings and cameras.
#include <gtest/gtest.h>

#include <numeric>

#include "progress/Points_Manager.h"
#include "scenes/GameScene.h"
#include "support/GameFixture.h"
#include "world/Tutorial_script.h"
#include "world/WORLD.h"

namespace {

class TutorialWorldTest : public GameTest {
protected:
    // Everything the schedules would make, placed pieces and bosses included.
    int Made() const {
        const WORLD& w = world();
        return std::accumulate(std::begin(w.Thrown), std::end(w.Thrown), 0) +
               std::accumulate(std::begin(w.Placed), std::end(w.Placed), 0) + w.LavaPlaced + w.BossesPlaced +
               w.HealthAsked + w.PowerUpsAsked;
    }
    // A level-10 player's run, with every schedule free to act.
    void Start(int scene) {
        RunSetup s;
        s.level = 10;
        s.throwEnemies = s.walls = s.pickups = true;
        s.scene = scene;
        StartRun(s);
    }
};

TEST_F(TutorialWorldTest, OnlyHeadingsAndCamerasMoveAndTheClockStandsStill) {
    Start(Scenes::Tutorial);
    ASSERT_NE(dynamic_cast<Tutorial_script*>(WORLD::instance), nullptr);
    EXPECT_EQ(WORLD::instance->Players.size(), 2u);
    const int afterSetUp = Made();
    const int frames = WORLD::FrameCount;
    SetAxis(0, 1, 0);  // to the right
    RunFor(20);
    EXPECT_EQ(Made(), afterSetUp) << "nothing thrown, placed or offered after the set-up";
    EXPECT_EQ(Points_Manager::TotalTime, 0) << "the run clock stands still";
    EXPECT_EQ(WORLD::FrameCount, frames) << "the frame counter is the run's pipeline's";
    EXPECT_GT(ballPos().x, 3);
    EXPECT_NEAR(world().PlayerAngle[0], 0, 1) << "the heading follows the ball";
    EXPECT_NEAR(cameraPos().x, ballPos().x, 2) << "the camera follows the ball";
}

// The same set-up in the game scene does throw and place: the test above
// would see it.
TEST_F(TutorialWorldTest, TheGameSceneWithTheSameSetUpMakesThings) {
    Start(Scenes::Game);
    const int afterSetUp = Made();
    RunFor(4);
    EXPECT_GT(Made(), afterSetUp);
    EXPECT_GT(Points_Manager::TotalTime, 3.9f);
}

}  // namespace
