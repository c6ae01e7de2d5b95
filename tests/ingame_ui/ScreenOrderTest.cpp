// The screens that follow a run, in the order Continue leads through them.
#include <gtest/gtest.h>

#include <string>

#include "ingame_ui/MenuFixture.h"
#include "menus/Statistics_menu_script.h"
#include "platform/core/Time.h"
#include "platform/render/Screen.h"
#include "platform/ui/Text.h"
#include "powerups/PowerUp_Manager.h"
#include "progress/Points_Manager.h"
#include "progress/Stats_Manager.h"

namespace {

using ::PrintTo;  // the fixture's printers, for the table cases

using S = In_Game_Menu_Script::InGameUIStates;

// When `restart` is true the test checks the load count and not `to`, so those rows just carry
// S::Game there.
struct OrderCase {
    std::string name;
    S from;
    int level;          // skill level when Continue comes
    bool newPoint;      // the run's totalling raised the level
    int kindsFound;     // power-up kinds discovered: 0 leaves nothing to spend points on
    S to;               // the screen that follows
    bool restart;       // or a new run instead
};

class ScreenOrder : public MenuTest, public ::testing::WithParamInterface<OrderCase> {
protected:
    // Reaches `state` the way a run does (the world's calls, or Continue).
    void Reach(S state) {
        // Play and pause belong to a live run, so both return before EndRun. Play needs no step,
        // since StartRun already led there.
        if (state == S::Game) return;
        if (state == S::Pause) {
            menu().Pause();
            return;
        }
        EndRun();
        Frames(1);
        // GameOver has no case of its own: EndRun and the frame after it are enough, and the check
        // at the end confirms it.
        switch (state) {
            case S::Revive: menu().ShowReviveMenu(); break;
            case S::Challenges: menu().ShowChallenges(); break;
            case S::Statistics: menu().Continue(); break;
            case S::Final:
                // The final screen is reached by way of the statistics, with a frame between the
                // two steps so that the first change has settled.
                menu().Continue();
                Frames(1);
                menu().ShowFinalMenu();
                break;
            case S::PowerUPS: menu().ShowPowerUps(); break;
            default: break;
        }
        Frames(1);
        // A fatal assertion needs a function that returns void, so Reach checks the state itself
        // and does not hand it back.
        ASSERT_EQ(menu().UIState, state);
    }
};

TEST_P(ScreenOrder, ContinueLeadsToTheNextScreen) {
    const OrderCase& c = GetParam();
    StartRun();
    Frames(2);
    Reach(c.from);
    // Written after Reach, because ending and totalling the run on the way may change the level
    // and the new-point flag. The row's values must be the ones Continue sees.
    Points_Manager::SkillPointLevel = c.level;
    Points_Manager::HasNewSkillPoint = c.newPoint;
    PowerUp_Manager::PowerUpsAvailable = c.kindsFound;
    // With no points spent, one discovered kind still has something to buy, so `kindsFound` alone
    // decides whether a point can be used.
    for (int& p : Points_Manager::PowerUPsSkillPoints) p = 0;
    const int before = loads();

    menu().Continue();
    Frames(1);

    EXPECT_EQ(loads(), before + (c.restart ? 1 : 0)) << (c.restart ? "a new run should start" : "no new run yet");
    if (!c.restart) {
        EXPECT_EQ(menu().UIState, c.to);
    }
}

// Level 24 is the top; with one kind found and nothing bought, a point can be spent.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenOrder,
    ::testing::Values(OrderCase{"GameOverToStatistics", S::GameOver, 10, false, 1, S::Statistics, false},
                      OrderCase{"LapsedReviveToStatistics", S::Revive, 10, false, 1, S::Statistics, false},
                      OrderCase{"ChallengesToStatistics", S::Challenges, 10, false, 1, S::Statistics, false},
                      OrderCase{"TopLevelJustReachedToFinal", S::Statistics, 24, true, 1, S::Final, false},
                      OrderCase{"TopLevelAlreadyHeldRestarts", S::Statistics, 24, false, 1, S::Game, true},
                      OrderCase{"NewPointToSpendToPowerUps", S::Statistics, 10, true, 1, S::PowerUPS, false},
                      OrderCase{"NewPointNothingToBuyRestarts", S::Statistics, 10, true, 0, S::Game, true},
                      OrderCase{"NoNewPointRestarts", S::Statistics, 10, false, 1, S::Game, true},
                      OrderCase{"FinalToPowerUps", S::Final, 24, true, 1, S::PowerUPS, false},
                      OrderCase{"PowerUpsRestart", S::PowerUPS, 10, false, 1, S::Game, true},
                      OrderCase{"IgnoredDuringPlay", S::Game, 10, true, 1, S::Game, false},
                      OrderCase{"IgnoredWhilePaused", S::Pause, 10, true, 1, S::Pause, false}),
    [](const ::testing::TestParamInfo<OrderCase>& i) { return i.param.name; });

// Plays the whole chain from game over to the next run with Continue alone, without naming the
// screens passed, so it holds whether or not a challenge screen comes up.
TEST_F(MenuTest, TappingThroughWithoutAPointerTotalsTheRunOnceAndStartsTheNext) {
    StartRun();
    Frames(2);
    Points_Manager::TotalTime = 30;
    const int score = Points_Manager::TotalSCORE;
    EndRun();
    const int before = loads();
    // The headless runner's way: Continue every half second, no window.
    for (int tap = 0; tap < 10 && loads() == before; ++tap) {
        // The loop stops at the first load, or after ten tries (about five seconds), so a screen
        // that never leads on fails the assertion below and does not hang the test.
        RunFor(0.5f);
        menu().Continue();
        Frames(1);
    }
    ASSERT_EQ(loads(), before + 1) << "the post-run screens never led to a new run";
    EXPECT_EQ(Stats_Manager::Get().TRuns, 1) << "the run is totalled once";
    EXPECT_GT(Points_Manager::TotalSCORE, score);
    EXPECT_EQ(menu().UIState, S::Game) << "the new run starts in play";
}

TEST_F(MenuTest, StatisticsScreenShowsTheRunsPointsAndTheNewLifetimeScore) {
    StartRun();
    Frames(2);
    // 61 s and two mines give two kinds of points, and the finished challenge adds a third, which
    // is why three results are expected below.
    Points_Manager::TotalTime = 61;
    Points_Manager::Enemy_minePoints = 2;
    EndRun();
    Frames(1);
    // The minute completes a challenge: its screen comes first.
    for (int tap = 0; tap < 2 && !menu().StatisticsMenuUI->activeSelf(); ++tap) {
        // Stops as soon as the statistics show. One Continue too many here would already end the
        // count that the next step is meant to end.
        menu().Continue();
        Frames(1);
    }
    GameObject* screen = menu().StatisticsMenuUI;
    ASSERT_TRUE(screen->activeSelf());
    // The count starts from the old score; a tap shows where it ends.
    menu().Continue();
    Frames(1);
    // The Continue above must only finish the running count. Had it led on, the texts read below
    // would belong to a screen no longer shown.
    ASSERT_EQ(menu().UIState, S::Statistics);
    // Opens the detailed lines before the texts are searched, since `shows` accepts only texts
    // that are active in the hierarchy.
    screen->GetComponent<Statistics_menu_script>()->ShowHideDetailedPoints();
    std::vector<Text*> texts;
    screen->GetComponentsInChildren<Text>(texts);
    // Matches the whole string, so a line of 20 points is not found inside 120, and a hidden text
    // with the right words does not count.
    auto shows = [&](const std::string& s) {
        for (const Text* t : texts)
            if (t->text() == s && t->gameObject()->activeInHierarchy()) return true;
        return false;
    };
    // The first set always holds the 15 s survival challenge.
    ASSERT_EQ(Points_Manager::MyPointsArr.size(), 3u) << "time, mines and the challenge reward earned points";
    for (const Points_Manager::PointsRes& r : Points_Manager::MyPointsArr)
        EXPECT_TRUE(shows(std::to_string(r.Points))) << "line of kind " << static_cast<int>(r.Type);
    EXPECT_TRUE(shows(Points_Manager::FormatPoints(Points_Manager::TotalSCORE) + " / " +
                      Points_Manager::FormatPoints(Points_Manager::GetTotalSCORE_MaxForNextSkillPoint())))
        << "the new lifetime score";
}

// The samples fall at 1.9 s, 2.5 s and 3.1 s after the end: still clear, about half faded in, and
// full. The wide range in the middle leaves room for frame steps.
TEST_F(MenuTest, ContinueTextStaysHiddenTwoSecondsThenFadesInDuringTheThird) {
    StartRun();
    Frames(2);
    EndRun();
    Text* text = menu().GameOverMenuContinueText;
    RunFor(1.9f);
    EXPECT_EQ(text->color.a, 0.0f);
    RunFor(0.6f);
    EXPECT_GT(text->color.a, 0.3f);
    EXPECT_LT(text->color.a, 0.7f);
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(text->color.a, 1.0f);
    RunFor(3);
    EXPECT_FLOAT_EQ(text->color.a, 1.0f) << "and it stays";
}

// The samples fall at 24.5, 25.5, 30.5 and 90.5 s. From 50, ten steps of two reach 30 at 70 s (25
// + 9 × 5). By 90.5 s four more steps would have given 22, so the last check proves the floor.
TEST_F(MenuTest, PostRunFrameRateFallsByTwoEveryFiveSecondsAfterTwentyFiveDownToThirty) {
    StartRun();
    Frames(2);
    EndRun();
    Frames(1);
    menu().Continue();
    Frames(1);
    ASSERT_EQ(Screen::targetFrameRate(), 50);
    RunFor(24.5f);
    EXPECT_EQ(Screen::targetFrameRate(), 50);
    RunFor(1);
    EXPECT_EQ(Screen::targetFrameRate(), 48);
    RunFor(5);
    EXPECT_EQ(Screen::targetFrameRate(), 46);
    RunFor(60);
    EXPECT_EQ(Screen::targetFrameRate(), 30) << "never below 30";
}

TEST_F(MenuTest, AfterARevivedRunEndsContinueWaitsASecond) {
    StartRun();
    Frames(2);
    // Set before EndRun, so the end counts as that of a revived run. A first end takes Continue
    // after a single frame, as the next test shows.
    world().isPlayerRevive = true;
    EndRun();
    Frames(1);
    menu().Continue();
    Frames(1);
    EXPECT_EQ(menu().UIState, S::GameOver) << "a tap right after the second end is not taken";
    RunFor(1.1f);
    menu().Continue();
    Frames(1);
    EXPECT_EQ(menu().UIState, S::Statistics);
}

TEST_F(MenuTest, OneContinueAFrameSoNoScreenIsSkipped) {
    StartRun();
    Frames(2);
    EndRun();
    Frames(1);
    const int before = loads();
    menu().Continue();
    // Without a frame in between, this second call would act on the statistics screen, which with
    // no new point to spend starts a new run. The load count would show that.
    menu().Continue();  // a tap and a pad button in the same frame
    Frames(1);
    EXPECT_EQ(menu().UIState, S::Statistics);
    EXPECT_EQ(loads(), before) << "the statistics screen was skipped";
}

TEST_F(MenuTest, ReviveOfferNeverComesOverTheScreensThatFollowIt) {
    StartRun();
    Frames(2);
    EndRun();
    Frames(1);
    menu().Continue();
    Frames(1);
    // The same call opens the offer from game over, as Reach does. One screen later it must change
    // nothing.
    menu().ShowReviveMenu();
    Frames(1);
    EXPECT_EQ(menu().UIState, S::Statistics);
    EXPECT_FALSE(revive().gameObject()->activeSelf());
}

}  // namespace
