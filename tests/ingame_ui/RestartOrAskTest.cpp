// Leaving a run from the pause menu: at once, or after asking.
#include <gtest/gtest.h>

#include <string>

#include "ingame_ui/MenuFixture.h"
#include "menus/RestartHome_Box_Script.h"
#include "platform/ui/Text.h"
#include "progress/Challenges_Manager.h"
#include "progress/Points_Manager.h"

namespace {

using ::PrintTo;  // the fixture's printers, for the table cases

using S = In_Game_Menu_Script::InGameUIStates;

// One row is the state of a run at the moment the player wants to leave. `leaveAtOnce` is the
// expected answer of CanJustRestartOrHome: true means no question comes first.
struct AskCase {
    std::string name;
    float runTime, bestTime;  // seconds
    bool bossDefeated, challengeCompleted, revived, warnedBefore;
    bool leaveAtOnce;
};

class RestartOrAsk : public MenuTest, public ::testing::WithParamInterface<AskCase> {};

// The run is not played out to each state. StartRun and two frames go first and the values are
// written after them, so nothing the start does to these fields reaches the question. No frame
// passes between the writes and the call, so `runTime` is judged exactly, which the 30 s rows rely
// on.
TEST_P(RestartOrAsk, AsksWhenTheRunIsWorthKeeping) {
    const AskCase& c = GetParam();
    StartRun();
    Frames(2);
    Points_Manager::TotalTime = c.runTime;
    Points_Manager::MaxTotalTime = c.bestTime;
    WORLD::BossDefeated = c.bossDefeated;
    Challenges_Manager::ChallengeCompleted = c.challengeCompleted;
    world().isPlayerRevive = c.revived;
    // The flag is static and outlives a run, so each row sets it and does not depend on the rows
    // before it.
    In_Game_Menu_Script::AlreadyShowedRestartWarning = c.warnedBefore;

    EXPECT_EQ(menu().CanJustRestartOrHome(), c.leaveAtOnce);
    // Asking raises the flag and leaving at once does not touch it. ThirtySecondsAsksFirstTime
    // starts unwarned and must end warned (false || !false), while ShortRunLeaves must end
    // unwarned (false || !true), keeping the one warning for a later run.
    EXPECT_EQ(In_Game_Menu_Script::AlreadyShowedRestartWarning, c.warnedBefore || !c.leaveAtOnce)
        << "asking once counts as the warning";
}

// Rows with `warnedBefore` set keep the one-time warning out of the result, so a question there
// comes from the run itself. Both 30 s rows differ in that flag alone. At 40 s a best of 30 is
// worth asking about but a best of 20 is not. The last three rows last 10 s, too short to ask by
// time, so each shows one flag at work.
INSTANTIATE_TEST_SUITE_P(
    Runs, RestartOrAsk,
    ::testing::Values(AskCase{"ShortRunLeaves", 20, 0, false, false, false, false, true},
                      AskCase{"ThirtySecondsAsksFirstTime", 30, 0, false, false, false, false, false},
                      AskCase{"ThirtySecondsLeavesOnceWarned", 30, 0, false, false, false, true, true},
                      AskCase{"LongRunAlwaysAsks", 120, 200, false, false, false, true, false},
                      AskCase{"NewBestUnderWayAsks", 40, 30, false, false, false, true, false},
                      AskCase{"BeatingAShortBestLeaves", 40, 20, false, false, false, true, true},
                      AskCase{"BehindTheBestLeaves", 40, 60, false, false, false, true, true},
                      AskCase{"BossDefeatedAsks", 10, 0, true, false, false, true, false},
                      AskCase{"ChallengeCompletedAsks", 10, 0, false, true, false, true, false},
                      AskCase{"RevivedRunAsks", 10, 0, false, false, true, true, false}),
    [](const ::testing::TestParamInfo<AskCase>& i) { return i.param.name; });

TEST_F(MenuTest, ThirtySecondRunAsksOnceAndTheNextOneRestartsAtOnce) {
    StartRun();
    Frames(2);
    Points_Manager::TotalTime = 30;
    menu().Pause();
    Frames(1);
    // Loads are compared with a count taken just before the tap, because starting the run may have
    // counted some already.
    int before = loads();
    Tap(Child(menu().Pause_Menu, "Restart"));
    EXPECT_EQ(loads(), before) << "asked first";
    RestartHome_Box_Script* box = menu().RestartHomeBox;
    ASSERT_TRUE(box->gameObject()->activeSelf());
    EXPECT_EQ(box->ResetHomeText->text(), "RESTART");
    Tap(Child(box->gameObject(), "Confirm"));
    EXPECT_EQ(loads(), before + 1);

    Frames(2);
    // The confirmed restart has already begun this run, so there is no second StartRun. The time
    // is again 30 s, which leaves the earlier warning as the reason for the different outcome.
    Points_Manager::TotalTime = 30;
    menu().Pause();
    Frames(1);
    before = loads();
    Tap(Child(menu().Pause_Menu, "Restart"));
    EXPECT_EQ(loads(), before + 1) << "the warning was given in this process";
}

TEST_F(MenuTest, HomeAsksWithItsOwnLabelAndCancelKeepsThePause) {
    StartRun();
    Frames(2);
    // Above the 120 s that asks even after a warning, so the box opens whatever the static flag
    // holds.
    Points_Manager::TotalTime = 150;
    menu().Pause();
    Frames(1);
    const int before = loads();
    Tap(Child(menu().Pause_Menu, "Home"));
    RestartHome_Box_Script* box = menu().RestartHomeBox;
    ASSERT_TRUE(box->gameObject()->activeSelf());
    EXPECT_EQ(box->ResetHomeText->text(), "HOME");
    Tap(Child(box->gameObject(), "Cancel"));
    EXPECT_FALSE(box->gameObject()->activeSelf());
    EXPECT_TRUE(WORLD::IsPause);
    EXPECT_EQ(loads(), before);

    Tap(Child(menu().Pause_Menu, "Home"));
    ASSERT_TRUE(box->gameObject()->activeSelf()) << "a long run always asks";
    menu().Pause();  // resumed with the box open
    EXPECT_FALSE(box->gameObject()->activeSelf()) << "the box belongs to the pause";
}

// The box is read alone: the pause rows it asks about are hidden under it,
// and come back when it is cancelled.
TEST_F(MenuTest, TheConfirmBoxHidesThePauseRowsUnderIt) {
    StartRun();
    Frames(2);
    Points_Manager::TotalTime = 120;
    menu().Pause();
    Frames(1);
    GameObject* home = Child(menu().Pause_Menu, "Home");
    ASSERT_TRUE(home->activeInHierarchy());
    Tap(home);
    RestartHome_Box_Script* box = menu().RestartHomeBox;
    ASSERT_TRUE(box->gameObject()->activeSelf());
    // activeInHierarchy also turns false when a parent is switched off, so the check holds whether
    // the rows are hidden singly or together.
    for (const char* row : {"Resume", "Restart", "Home", "Photo", "Music"})
        EXPECT_FALSE(Child(menu().Pause_Menu, row)->activeInHierarchy()) << row << " shows under the box";
    Tap(Child(box->gameObject(), "Cancel"));
    EXPECT_FALSE(box->gameObject()->activeSelf());
    EXPECT_TRUE(home->activeInHierarchy()) << "the pause menu is back";
    EXPECT_TRUE(WORLD::IsPause);
}

}  // namespace
