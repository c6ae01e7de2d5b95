/*
 * Checks what follows the end of a run: the game-over screen comes at once, and after a short
 * delay it either stays or gives way to a revive offer. The fixture writes run time and cool-down
 * before it calls GameOver; the tests then step frames and read the menu's state. The cool-down
 * outlives a run, so one test follows it through three runs with Restart between them. The last
 * tests cover where a revived ball is put and the switch for invincible balls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "ingame_ui/In_Game_Menu_Script.h"
#include "objects/PlayerScript.h"
#include "platform/core/Log.h"
#include "progress/Points_Manager.h"
#include "support/GameFixture.h"
#include "support/WorldTestAccess.h"
#include "world/WORLD.h"

namespace {

using UI = In_Game_Menu_Script::InGameUIStates;

class ReviveTest : public GameTest {
protected:
    // Ends the run with the ball away from its start (so the next run is no
    // tutorial), `runTime` seconds into it and with the cool-down at `coolDown`.
    void EndRunAt(float runTime, float coolDown = -1) {
        PlaceBall(0, ballPos() + Vector2{2, 1});
        // Both values are in place before GameOver, so the ending run is judged by them and not by
        // what the frames before produced. The default of -1 stands for a cool-down that is over.
        Points_Manager::TotalTime = runTime;
        WorldTestAccess::TimeForRevive() = coolDown;
        world().GameOver();
    }
    static UI state() { return In_Game_Menu_Script::instance->UIState; }
};

// In each row that expects no offer exactly one condition fails, so a failing row points at its
// own rule.
struct DecisionCase {
    const char* what;
    int level;
    float runTime, coolDown;
    float lavaAt;  // distance of a lava patch from the ball; 0 for none
    bool offer;
};
void PrintTo(const DecisionCase& c, std::ostream* os) { *os << c.what; }

class ReviveDecision : public ReviveTest, public ::testing::WithParamInterface<DecisionCase> {};

TEST_P(ReviveDecision, OffersARevive0_4sAfterTheEndOnlyWhenAllowed) {
    const DecisionCase& c = GetParam();
    RunSetup s;
    s.level = c.level;
    StartRun(s);
    Frames(2);
    ASSERT_NE(In_Game_Menu_Script::instance, nullptr);
    if (c.lavaAt > 0) {
        // EndRunAt moves the ball by (2, 1), so the patch is measured from where the ball will be:
        // with 4.5 it goes to (6.5, 1) from the present position. The two offsets must stay equal.
        const Vector2 at = ballPos() + Vector2{2, 1} + Vector2{c.lavaAt, 0};
        MakeBox("Lava patch", at, {0.2f, 0.2f}, WORLD::Layers::Lava, "Lava", 0, true);
    }
    EndRunAt(c.runTime, c.coolDown);
    EXPECT_EQ(state(), UI::GameOver) << "the end of a run shows the game-over screen";
    // 22 frames stay short of the 0.4 s delay; the 8 that follow make 30 and pass it.
    Frames(22);
    EXPECT_EQ(state(), UI::GameOver) << "no decision before 0.4 s";
    Frames(8);
    EXPECT_EQ(state(), c.offer ? UI::Revive : UI::GameOver) << c.what;
    // The lava row that expects no offer meets this condition too, so the flag has to drop even
    // when lava prevents the offer.
    if (c.level >= WORLD::ReviveLevel && c.runTime > 20 && c.coolDown < 0) {
        EXPECT_FALSE(world().ShowRevive) << "the decision is taken once, offered or dropped";
    }
    Frames(30);
    EXPECT_EQ(state(), c.offer ? UI::Revive : UI::GameOver) << "nothing more is decided";
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, ReviveDecision,
    ::testing::Values(DecisionCase{"level 2 never gets one", 2, 60, -1, 0, false},
                      DecisionCase{"level 3 after 20.5 s", 3, 20.5f, -1, 0, true},
                      DecisionCase{"exactly 20 s is not more than 20", 3, 20.0f, -1, 0, false},
                      DecisionCase{"a cool-down still running", 3, 60, 5, 0, false},
                      DecisionCase{"a cool-down just over", 3, 60, -0.01f, 0, true},
                      DecisionCase{"lava within 5", 3, 60, -1, 4.5f, false},
                      DecisionCase{"lava farther than 5", 3, 60, -1, 5.5f, true},
                      DecisionCase{"level 24", 24, 300, -1, 0, true}));

TEST_F(ReviveTest, ARevivedRunThatEndsStartsTheCoolDownAcrossRuns) {
    RunSetup s;
    s.level = 3;
    StartRun(s);
    Frames(2);
    EndRunAt(30);
    Frames(30);
    ASSERT_EQ(state(), UI::Revive);
    world().Revive();
    EXPECT_FALSE(WORLD::IsGameOver);
    EXPECT_TRUE(world().isPlayerRevive);
    EXPECT_EQ(player().MyLives, 1);
    EXPECT_TRUE(player().gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(world().DelayBeforeRevive, 0.4f);

    // The revived run ends again: no second offer, and 90 s without offers begin.
    Frames(5);
    // GameOver is called directly because EndRunAt would overwrite the cool-down and the run time
    // that the game itself has to produce here.
    world().GameOver();
    Frames(30);
    EXPECT_EQ(state(), UI::GameOver);
    EXPECT_FLOAT_EQ(WorldTestAccess::TimeForRevive(), WORLD::ReviveCoolDown);

    // The next run, 60 s long: the cool-down is not spent yet.
    Restart();
    EXPECT_FALSE(world().isPlayerRevive);
    // The clock is what is measured here: nothing in the arena may end these
    // runs first. The ball clears the mode at its start-up, a frame in.
    Frames(1);
    player().InvincibleMode = true;
    RunFor(60);
    PlaceBall(0, ballPos() + Vector2{2, 1});
    world().GameOver();
    Frames(30);
    EXPECT_EQ(state(), UI::GameOver) << "60 of the 90 s have passed";

    // After 31 s more of play the cool-down is over.
    Restart();
    Frames(1);
    player().InvincibleMode = true;
    // 60 s and 31 s of play make 91, just over the 90 s cool-down, which the assertion below
    // confirms before the offer is tested.
    RunFor(31);
    ASSERT_LT(WorldTestAccess::TimeForRevive(), 0);
    PlaceBall(0, ballPos() + Vector2{2, 1});
    world().GameOver();
    Frames(30);
    EXPECT_EQ(state(), UI::Revive);
}

TEST_F(ReviveTest, TheCoolDownRunsOnlyDuringUnpausedPlay) {
    StartRun();
    Frames(2);
    WorldTestAccess::TimeForRevive() = 10;
    WORLD::IsPause = true;
    Frames(60);
    EXPECT_FLOAT_EQ(WorldTestAccess::TimeForRevive(), 10);
    WORLD::IsPause = false;
    RunFor(1);
    EXPECT_NEAR(WorldTestAccess::TimeForRevive(), 9, 0.05f);
    // The 5 set here is positive, so no offer is due in the 2 s that follow, and the value must
    // not move at all.
    EndRunAt(30, 5);
    RunFor(2);
    EXPECT_FLOAT_EQ(WorldTestAccess::TimeForRevive(), 5) << "not while the run is over";
}

struct PlaceCase {
    bool packed;     // enemies all around the camera
    float distance;  // of the revived ball from the camera
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << (c.packed ? "packed" : "free"); }

class RevivePlacement : public ReviveTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(RevivePlacement, PutsTheBallAtTheFirstFreePointOnARay) {
    RunSetup s;
    s.level = 3;
    StartRun(s);
    Frames(2);
    EndRunAt(30);
    const Vector2 cam = cameraPos();
    if (GetParam().packed) MakeBox("Crowd", cam, {8, 8}, WORLD::Layers::Enemy, "Enemy", 0, true);
    Frames(1);
    // Read again just before Revive, since the camera may have moved in the frame after the crowd
    // was placed. Only the distance is compared, so the direction of the ray stays open.
    const Vector2 camNow = cameraPos();
    world().Revive();
    EXPECT_NEAR((ballPos() - camNow).magnitude(), GetParam().distance, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Crowds, RevivePlacement,
                         ::testing::Values(PlaceCase{false, 0.25f}, PlaceCase{true, 2.75f}));

TEST_F(ReviveTest, TheHiddenSwitchTogglesInvincibleModeOnEveryBall) {
    RunSetup s;
    s.players = 2;
    StartRun(s);
    Frames(1);
    Debug::SetCapture(true);
    // Clearing keeps earlier log lines from satisfying the searches below. The checks that follow
    // are EXPECTs, which do not return, so a failure still reaches the line that switches
    // capturing off.
    Debug::ClearCaptured();
    WORLD::ActivateCheat();
    EXPECT_TRUE(player(0).InvincibleMode);
    EXPECT_TRUE(player(1).InvincibleMode);
    EXPECT_NE(Debug::Captured().find("Cheat Code Activated!"), std::string::npos);
    WORLD::DeactivateCheat();
    EXPECT_FALSE(player(0).InvincibleMode);
    EXPECT_FALSE(player(1).InvincibleMode);
    EXPECT_NE(Debug::Captured().find("Cheat Code Deactivated!"), std::string::npos);
    Debug::SetCapture(false);
}

}  // namespace
