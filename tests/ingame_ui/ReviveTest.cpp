// The revive offer: its countdown, taking it, and closing it for good.
#include <gtest/gtest.h>

#include <string>

#include "ingame_ui/MenuFixture.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "progress/Stats_Manager.h"

namespace {

using ::PrintTo;  // the fixture's printers, for the table cases

using S = In_Game_Menu_Script::InGameUIStates;

TEST_F(MenuTest, UntouchedOfferLapsesAfterEightSecondsAndTheStatisticsFollow) {
    StartRun();
    Frames(2);
    OpenReviveOffer();
    RunFor(7.7f);
    EXPECT_EQ(menu().UIState, S::Revive);
    EXPECT_NEAR(revive().ButtonBg->fillAmount, 0.3f / 8, 0.01f) << "the button's background empties with the time";
    RunFor(0.5f);
    EXPECT_EQ(menu().UIState, S::Statistics);
    EXPECT_TRUE(menu().StatisticsMenuUI->activeSelf());
    EXPECT_EQ(revive().ButtonBg->fillAmount, 0.0f);
    RunFor(1);
    EXPECT_FALSE(revive().gameObject()->activeSelf()) << "the panel fades out and closes";
}

// However the offer ends, it ends for good: its buttons go at once (not
// after the fade-out) and a revive that still arrives is refused.
struct CloseCase {
    std::string name;
    enum How { Lapse, EndRunButton, PadButton, EnterKey } how;
};

class OfferClosing : public MenuTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(OfferClosing, LeavesNoLiveReviveButtonBehind) {
    StartRun();
    Frames(2);
    OpenReviveOffer();
    // A pad player may have the revive button selected: the buttons that
    // lead on must not press it as well.
    EventSystem::SetSelected(revive().Revive_Button->GetComponent<Button>());
    const int before = loads();
    switch (GetParam().how) {
        case CloseCase::Lapse: RunFor(8.1f); break;
        case CloseCase::EndRunButton: Tap(revive().EndRun_Button); break;
        case CloseCase::PadButton: PressButton(0); break;
        case CloseCase::EnterKey: PressKey(KeyCode::Return); break;
    }
    ASSERT_EQ(menu().UIState, S::Statistics) << "one step, from the offer to the statistics";
    EXPECT_EQ(loads(), before);
    EXPECT_FALSE(revive().DoShowReviveButton);
    EXPECT_FALSE(revive().Revive_Button->activeInHierarchy()) << "no revive button while the panel fades";
    EXPECT_FALSE(revive().EndRun_Button->activeInHierarchy());

    revive().StartRevive();  // a late tap, or a press queued for the button
    RunFor(2);
    EXPECT_EQ(menu().UIState, S::Statistics);
    EXPECT_TRUE(WORLD::IsGameOver) << "the totalled run must not come back";
    EXPECT_FALSE(player(0).gameObject()->activeSelf());
    EXPECT_FALSE(menu().Pause_Button->activeSelf());
    EXPECT_EQ(Stats_Manager::Get().TRuns, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, OfferClosing,
                         ::testing::Values(CloseCase{"OfferLapsed", CloseCase::Lapse},
                                           CloseCase{"EndRunTapped", CloseCase::EndRunButton},
                                           CloseCase{"PadButtonLedOn", CloseCase::PadButton},
                                           CloseCase{"EnterKeyLedOn", CloseCase::EnterKey}),
                         [](const ::testing::TestParamInfo<CloseCase>& i) { return i.param.name; });

TEST_F(MenuTest, ReviveOnlyWorksFromTheReviveScreen) {
    StartRun();
    Frames(2);
    EndRun();
    Frames(1);
    revive().StartRevive();  // the panel was never shown
    Frames(1);
    EXPECT_EQ(menu().UIState, S::GameOver);
    EXPECT_FALSE(player(0).gameObject()->activeSelf());
}

TEST_F(MenuTest, TakenReviveBringsTheBallBackASecondLaterAndThePanelGoesFiveSecondsAfterTheTap) {
    StartRun();
    Frames(2);
    OpenReviveOffer();
    RunFor(5);  // 3 s left
    Tap(revive().Revive_Button);
    EXPECT_EQ(menu().UIState, S::Game);
    EXPECT_TRUE(menu().Pause_Button->activeSelf());
    EXPECT_TRUE(menu().Joysticks[0]->activeSelf());
    EXPECT_FALSE(camera(0).postProcess.blur) << "the game view returns at once";
    EXPECT_FALSE(revive().Revive_Button->activeSelf());
    EXPECT_TRUE(revive().PlayerRevived[0]->enabled()) << "the animation plays over the ball's place";
    RunFor(0.8f);
    EXPECT_TRUE(WORLD::IsGameOver);
    EXPECT_FALSE(player(0).gameObject()->activeSelf());
    RunFor(0.4f);
    EXPECT_FALSE(WORLD::IsGameOver);
    EXPECT_TRUE(player(0).gameObject()->activeSelf());
    EXPECT_TRUE(world().isPlayerRevive);
    EXPECT_FALSE(revive().PlayerRevived[0]->enabled());
    RunFor(3.2f);  // 4.4 s after the tap
    EXPECT_TRUE(revive().gameObject()->activeSelf());
    RunFor(1.2f);
    EXPECT_FALSE(revive().gameObject()->activeSelf());
}

TEST_F(MenuTest, InATwoPlayerRunBothBallsAreHiddenAtTheTapAndBothComeBack) {
    RunSetup two;
    two.players = 2;
    StartRun(two);
    Frames(2);
    OpenReviveOffer();
    ASSERT_TRUE(player(1).gameObject()->activeSelf()) << "the second ball was still playing";
    revive().StartRevive();
    Frames(1);
    EXPECT_FALSE(player(0).gameObject()->activeSelf());
    EXPECT_FALSE(player(1).gameObject()->activeSelf());
    EXPECT_TRUE(revive().PlayerRevived[1]->enabled());
    RunFor(1.1f);
    EXPECT_TRUE(player(0).gameObject()->activeSelf());
    EXPECT_TRUE(player(1).gameObject()->activeSelf());
}

}  // namespace
