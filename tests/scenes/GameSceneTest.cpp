/*
 * Starts real runs and checks what the scene has built: balls, cameras and on-screen joysticks,
 * and the class-wide state they leave behind. Two parameterised suites cover the number of players
 * and the stored joystick settings. Settings must be in the store before StartRun, because the
 * scene takes them up while it is built. The last test dirties the shared state and checks that a
 * reset brings back the starting values.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ingame_ui/In_Game_Menu_Script.h"
#include "objects/PlayerScript.h"
#include "platform/core/ClassState.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/OnScreenJoystick.h"
#include "progress/Points_Manager.h"
#include "scenes/GameScene.h"
#include "support/GameFixture.h"
#include "world/WORLD.h"

namespace {

struct LayoutCase {
    int players;
    float camSize;
    Rect firstViewport;
};

// Runs the same checks for one player with the whole screen and for two with half of it each.
class GameSceneLayout : public GameTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(GameSceneLayout, GivesEveryPlayerABallAndACamera) {
    const LayoutCase& c = GetParam();
    RunSetup s;
    s.players = c.players;
    StartRun(s);
    Frames(1);
    ASSERT_EQ(WORLD::MyCameras.size(), static_cast<size_t>(c.players));
    ASSERT_EQ(WORLD::PlayersS.size(), static_cast<size_t>(c.players));
    EXPECT_EQ(WORLD::IsMultiplayer, c.players > 1);
    EXPECT_EQ(camera(0).rect, c.firstViewport);
    if (c.players > 1) {
        EXPECT_EQ(camera(1).rect, Rect(0.5f, 0, 0.5f, 1));
    }
    // Goes over both balls even in a one-player run: the scene holds two, and the one without a
    // player must be inactive. PlayersS and MyCameras list only those in the run, so the loop
    // moves on before indexing them.
    for (int i = 0; i < 2; ++i) {
        const bool inRun = i < c.players;
        EXPECT_EQ(world().Players[static_cast<size_t>(i)]->gameObject()->activeSelf(), inRun) << "ball " << i;
        if (!inRun) continue;
        EXPECT_EQ(WORLD::PlayersS[static_cast<size_t>(i)], &player(i));
        EXPECT_EQ(player(i).MyNum, i);
        EXPECT_EQ(player(i).MyLives, 3);
        EXPECT_EQ(camera(i).orthographicSize, c.camSize);
        EXPECT_EQ(camera(i).backgroundColor, WORLD::BgColor);
        EXPECT_EQ(cameraPos(i), ballPos(i)) << "every camera sits on its ball";
    }
}

INSTANTIATE_TEST_SUITE_P(Players, GameSceneLayout,
                         ::testing::Values(LayoutCase{1, WORLD::CamSize, Rect(0, 0, 1, 1)},
                                           LayoutCase{2, WORLD::CamSizeMultiplayer, Rect(0, 0, 0.5f, 1)}));

// One row: the stored settings and the joystick radius that must come of them.
struct JoystickSettingsCase {
    std::optional<float> sensitivity;  // none: not stored
    int showJoystick;
    float radius;
};

class GameSceneJoysticks : public GameTest, public ::testing::WithParamInterface<JoystickSettingsCase> {};

TEST_P(GameSceneJoysticks, TakeTheirRadiusAndVisibilityFromTheSettings) {
    const JoystickSettingsCase& c = GetParam();
    // An absent sensitivity is left out of the store altogether, so the default is tested and not
    // a stored value.
    if (c.sensitivity) KeyValueStore::Global().SetFloat(WORLD::MyPP::Sensitivity, *c.sensitivity);
    KeyValueStore::Global().SetInt(WORLD::MyPP::ShowJoystick, c.showJoystick);
    RunSetup s;
    s.players = 2;
    StartRun(s);
    ASSERT_NE(In_Game_Menu_Script::instance, nullptr);
    const std::vector<GameObject*>& sticks = In_Game_Menu_Script::instance->Joysticks;
    ASSERT_EQ(sticks.size(), 2u);
    // Both sticks get the same radius and visibility, but each has to keep the axes of its own
    // ball.
    for (int i = 0; i < 2; ++i) {
        const OnScreenJoystick* j = sticks[static_cast<size_t>(i)]->GetComponent<OnScreenJoystick>();
        ASSERT_NE(j, nullptr);
        EXPECT_FLOAT_EQ(j->radius, c.radius);
        EXPECT_EQ(j->shown, c.showJoystick != 0);
        EXPECT_EQ(j->axes.horizontal, PlayerScript::AxesOf(i).horizontal) << "each stick steers its own ball";
        EXPECT_EQ(j->axes.vertical, PlayerScript::AxesOf(i).vertical);
    }
}

// The radii fit 100 - 80 * sensitivity: 0 gives 100, 0.25 gives 80, 1 gives 20. A stored 3 counts
// as 1, and with nothing stored the result is the 60 of 0.5.
INSTANTIATE_TEST_SUITE_P(Settings, GameSceneJoysticks,
                         ::testing::Values(JoystickSettingsCase{std::nullopt, 1, 60}, JoystickSettingsCase{0.0f, 1, 100},
                                           JoystickSettingsCase{0.5f, 0, 60}, JoystickSettingsCase{1.0f, 1, 20},
                                           JoystickSettingsCase{0.25f, 0, 80}, JoystickSettingsCase{3.0f, 1, 20}));

// Two players, level 12 and a game over move the values away from their defaults first; otherwise
// the checks after the reset would hold without it.
TEST_F(GameTest, ForgettingTheClassStateStartsAFreshProcess) {
    RunSetup s;
    s.players = 2;
    s.level = 12;
    StartRun(s);
    Frames(5);
    world().GameOver();
    ASSERT_TRUE(WORLD::IsGameOver);
    ResetAllClassState();
    EXPECT_EQ(WORLD::TotalPlayers, 1);
    EXPECT_FALSE(WORLD::IsGameOver);
    EXPECT_TRUE(WORLD::IsFirstStart);
    EXPECT_EQ(WORLD::instance, nullptr);
    EXPECT_TRUE(WORLD::MyCameras.empty());
    EXPECT_EQ(WORLD::FrameCount, 0);
    EXPECT_FLOAT_EQ(WORLD::PauseMakingEnemies, 1);
    EXPECT_EQ(Points_Manager::SkillPointLevel, 0);
    EXPECT_EQ(Points_Manager::TotalTime, 0);
}

}  // namespace
