// The revive offer: its countdown, taking it, and closing it for good.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ingame_ui/MenuFixture.h"
#include "menus/GamePadControlScript.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "progress/Stats_Manager.h"
#include "support/ChallengesTestAccess.h"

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
    enum How { Lapse, EndRunButton, PadButton, EscapeKey } how;
};

class OfferClosing : public MenuTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(OfferClosing, LeavesNoLiveReviveButtonBehind) {
    StartRun();
    Frames(2);
    OpenReviveOffer();
    // The revive button is selected as the offer opens: the buttons that
    // lead on and the back button must not press it as well.
    EventSystem::SetSelected(revive().Revive_Button->GetComponent<Button>());
    const int before = loads();
    switch (GetParam().how) {
        case CloseCase::Lapse: RunFor(8.1f); break;
        case CloseCase::EndRunButton: Tap(revive().EndRun_Button); break;
        case CloseCase::PadButton: PressButton(2); break;
        case CloseCase::EscapeKey: PressKey(KeyCode::Escape); break;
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
                                           CloseCase{"EscapeKeyEndedIt", CloseCase::EscapeKey}),
                         [](const ::testing::TestParamInfo<CloseCase>& i) { return i.param.name; });

// The offer from the keyboard or a pad: the revive button is selected as it
// opens, so the confirm key takes the revive; a move reaches the end-run
// button; back ends the run as the end-run button does.
struct OfferKeys {
    std::string name;
    std::vector<PlayerPress> presses;
    bool revived;
};

class OfferByKeys : public MenuTest, public ::testing::WithParamInterface<OfferKeys> {};

TEST_P(OfferByKeys, TakesTheReviveOrEndsTheRun) {
    StartRun();
    Frames(2);
    OpenReviveOffer();
    Button* reviveButton = revive().Revive_Button->GetComponent<Button>();
    EXPECT_EQ(EventSystem::currentSelected(), reviveButton) << "the revive is selected first";
    auto* frame = revive().Offer->GetComponent<GamePadControlScript>();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->marked(), reviveButton);
    EXPECT_TRUE(frame->HighlightingFrame->gameObject()->activeInHierarchy()) << "the selection shows";
    const int before = loads();
    Do(GetParam().presses);
    EXPECT_EQ(loads(), before);
    EXPECT_FALSE(revive().DoShowReviveButton) << "the offer is closed either way";
    if (GetParam().revived) {
        EXPECT_EQ(menu().UIState, S::Game);
        RunFor(1.1f);
        EXPECT_FALSE(WORLD::IsGameOver);
        EXPECT_TRUE(player(0).gameObject()->activeSelf());
        // The panel stays for its animation, but the keys are the game's again.
        ASSERT_TRUE(revive().gameObject()->activeSelf());
        PressKey(KeyCode::Escape);
        EXPECT_TRUE(WORLD::IsPause) << "Escape pauses the revived run";
    } else {
        EXPECT_EQ(menu().UIState, S::Statistics) << "one step, from the offer to the statistics";
        RunFor(1.5f);
        EXPECT_TRUE(WORLD::IsGameOver);
        EXPECT_FALSE(player(0).gameObject()->activeSelf());
        EXPECT_FALSE(revive().DoAnimPlayerRevived);
    }
}

using P = PlayerPress;
INSTANTIATE_TEST_SUITE_P(
    Ways, OfferByKeys,
    ::testing::Values(OfferKeys{"ReturnTakesIt", {P::Of(KeyCode::Return)}, true},
                      OfferKeys{"PadConfirmTakesIt", {P::Pad(0)}, true},
                      OfferKeys{"AwayAndBackThenSpaceTakesIt", {P::Of(KeyCode::Down), P::Of(KeyCode::W), P::Of(KeyCode::Space)}, true},
                      OfferKeys{"EscapeEndsTheRun", {P::Of(KeyCode::Escape)}, false},
                      OfferKeys{"PadBackEndsTheRun", {P::Pad(1)}, false},
                      OfferKeys{"DownAndReturnPressEndRun", {P::Of(KeyCode::Down), P::Of(KeyCode::Return)}, false},
                      OfferKeys{"StickDownAndPadConfirmPressEndRun", {P::Stick({0, -1}), P::Pad(0)}, false}),
    [](const ::testing::TestParamInfo<OfferKeys>& i) { return i.param.name; });

// A lapsed offer keeps no keys: the confirm key goes to the screen that
// followed and no revive comes of it.
class LapsedOffer : public MenuTest, public ::testing::WithParamInterface<OfferKeys> {};

TEST_P(LapsedOffer, TakesNothingAndTheKeysLeadOn) {
    StartRun();
    Frames(2);
    ChallengesTestAccess::TimeToSkip() = -1;  // the challenge screen follows the offer
    OpenReviveOffer();
    RunFor(8.1f);
    ASSERT_EQ(menu().UIState, S::Challenges);
    Do(GetParam().presses);
    EXPECT_EQ(menu().UIState, S::Statistics);
    RunFor(1.5f);
    EXPECT_TRUE(WORLD::IsGameOver);
    EXPECT_FALSE(player(0).gameObject()->activeSelf());
    EXPECT_FALSE(revive().DoAnimPlayerRevived);
}

INSTANTIATE_TEST_SUITE_P(Ways, LapsedOffer,
                         ::testing::Values(OfferKeys{"Return", {P::Of(KeyCode::Return)}, false},
                                           OfferKeys{"PadConfirm", {P::Pad(0)}, false}),
                         [](const ::testing::TestParamInfo<OfferKeys>& i) { return i.param.name; });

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
