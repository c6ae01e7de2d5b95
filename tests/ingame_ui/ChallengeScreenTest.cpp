// The challenge screen after a run, its skip box, and the read-only list on
// the pause screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ingame_ui/MenuFixture.h"
#include "menus/Challenges_menuScript.h"
#include "menus/Challenges_mini_menuScript.h"
#include "menus/GamePadControlScript.h"
#include "menus/SkipBox_script.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Challenges_Manager.h"
#include "progress/Points_Manager.h"
#include "support/ChallengesTestAccess.h"

namespace {

using CM = Challenges_Manager;
using T = ChallengesType;
using Script = Challenges_menuScript::ScriptType;
using S = In_Game_Menu_Script::InGameUIStates;
using P = PlayerPress;

// Kinds a short, quiet run never completes by itself, so only the slots a
// test marks are done.
constexpr T kHard[] = {T::touch_laser, T::touch_boss, T::meet_bosses};

// Starts a run for each test and opens the challenge screen at its end. The order matters: Slots()
// has to come before Open(), because the screen pays the finished challenges and counts the ticks
// to show as it opens. The reading helpers go through screen_, which is null until Open() has run.
class ChallengeScreen : public MenuTest {
protected:
    void SetUp() override {
        StartRun();
        Frames(2);
    }
    // Slot k holds kHard[k]; `done` marks it complete in this run,
    // `rewarded` complete and already paid.
    static void Slots(const bool (&done)[3], const bool (&rewarded)[3] = {false, false, false}) {
        // A rewarded slot is stored as complete too, so a test need not mark it in both arrays;
        // paid but incomplete can't be set up here.
        for (int k = 0; k < 3; ++k) CM::CurrentChallenges[k] = CChallenge{kHard[k], done[k] || rewarded[k], rewarded[k]};
    }
    // The run ends and the challenge screen opens.
    void Open() {
        EndRun();
        menu().ShowChallenges();
        screen_ = menu().ChallengesMenuUI->GetComponent<Challenges_menuScript>();
        ASSERT_NE(screen_, nullptr);
    }
    Challenges_menuScript& screen() const { return *screen_; }
    SkipBox_script& box() const { return *screen_->SkipBox; }
    float fill(int k) const { return screen_->ChecksImages[k]->fillAmount; }
    std::string line(int k) const { return screen_->ChallengesText[k]->text(); }
    bool checkShown(int k) const { return screen_->Checks[k]->gameObject()->activeInHierarchy(); }
    // Frames until the screen's clock (two units a second) reaches `t`, or
    // its animation has stopped.
    void RunUntilClock(float t) {
        // A frame of 1/60 s moves the clock by 1/30, so the wait ends at most about 0.03 past `t`,
        // and 1200 frames allow 40 units before giving up. If the clock is already past `t` or the
        // animation has stopped, no frame runs at all.
        for (int f = 0; f < 1200 && screen_->NeedAnim && screen_->AnimTime < t; ++f) Frames(1);
    }

    Challenges_menuScript* screen_ = nullptr;
};

TEST_F(ChallengeScreen, TwoCompletionsTickOneAfterTheOtherAndArePaid) {
    Slots({true, false, true});
    // Worked out before the screen opens, from the two slots marked done; the unfinished slot 1
    // must add nothing.
    const int reward = CM::GetReward(kHard[0]) + CM::GetReward(kHard[2]);
    Open();
    EXPECT_EQ(Points_Manager::ChallengesPoints, reward) << "paid as the screen opens";
    EXPECT_EQ(screen().ChallengesToShow, 2);
    // Even with the overshoot of one frame the clock is at about 0.63 here, still short of 2/3.
    RunUntilClock(0.6f);
    EXPECT_EQ(fill(0), 0) << "the first check starts filling at 2/3";
    EXPECT_EQ(fill(2), 0);
    RunUntilClock(0.9f);
    EXPECT_GT(fill(0), 0);
    EXPECT_LT(fill(0), 1);
    EXPECT_EQ(fill(2), 0) << "the second waits for the first";
    RunUntilClock(1.5f);
    EXPECT_EQ(fill(0), 1);
    EXPECT_GT(fill(2), 0);
    EXPECT_LT(fill(2), 1);
    RunUntilClock(2.2f);
    for (int k : {0, 2}) {
        EXPECT_EQ(fill(k), 1) << k;
        EXPECT_FLOAT_EQ(screen().LineAlpha(k), 1) << k;
    }
    EXPECT_FALSE(checkShown(1)) << "an unfinished line has no check";
    EXPECT_FLOAT_EQ(screen().LineAlpha(1), Challenges_menuScript::minAlpha);
    EXPECT_FALSE(screen().NeedAnim) << "the set stays: nothing more to animate";
    // Two completions out of three don't renew the set; the paid challenges keep their slots until
    // the third is done as well.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(CM::CurrentChallenges[k].Type, kHard[k]);
}

TEST_F(ChallengeScreen, ACompletedSetFadesOutLineByLineAndTheNewSetFadesInWithoutChecks) {
    Slots({true, true, true});
    std::string old[3];
    // The names are saved before Open(), because the finished set is replaced in CurrentChallenges
    // while the screen goes on showing the old lines. Read afterwards, the slots would give the
    // new names.
    for (int k = 0; k < 3; ++k) old[k] = CM::GetCorrectChallengeName(kHard[k]);
    Open();
    ASSERT_TRUE(CM::HaveNewFreshChallenges);
    RunUntilClock(3.2f);  // the ticks are done at 3; the lines leave 0.4 apart
    EXPECT_LT(screen().LineAlpha(0), 1);
    EXPECT_FLOAT_EQ(screen().LineAlpha(2), 1) << "the last line has not begun to fade";
    EXPECT_GT(screen().LineAlpha(1), screen().LineAlpha(0));
    for (int k = 0; k < 3; ++k) EXPECT_EQ(line(k), old[k]) << "the old set until it has faded";
    RunUntilClock(8);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(line(k), CM::GetCorrectChallengeName(CM::CurrentChallenges[k].Type)) << k;
        EXPECT_NE(CM::CurrentChallenges[k].Type, kHard[k]) << k;
        EXPECT_FALSE(checkShown(k)) << k;
        EXPECT_FLOAT_EQ(screen().LineAlpha(k), Challenges_menuScript::minAlpha) << "new lines rest at half alpha";
    }
    RunUntilClock(10.1f);
    EXPECT_FALSE(screen().NeedAnim);
}

class SkipOffer : public ChallengeScreen {
protected:
    // Slot 0 was done and paid earlier; the others have waited too long.
    void OpenWithOffer() {
        Slots({false, false, false}, {true, false, false});
        // A wait below zero has run out. It is set before Open() because the screen chooses
        // between its scripts, here ShowSkip, as it opens.
        ChallengesTestAccess::TimeToSkip() = -1;
        Open();
        ASSERT_EQ(screen().Script, Script::ShowSkip);
        // The skip buttons fade in between 1 and 2 on the clock, so at 2.1 they are fully shown
        // and can be tapped or reached by keys.
        RunUntilClock(2.1f);
    }
    GameObject* skipButton(int k) const { return screen_->SkipButtons[k]->gameObject(); }
    // Stays true while a closed box is still fading out, which is why the tests let half a second
    // pass before they expect false.
    bool boxOpen() const { return box().gameObject()->activeSelf(); }
};

TEST_F(SkipOffer, OnlyUnfinishedLinesGetASkipButtonAndItFadesIn) {
    // The setup of OpenWithOffer() is repeated without its wait, since this test has to look at
    // the buttons before they have faded in.
    Slots({false, false, false}, {true, false, false});
    ChallengesTestAccess::TimeToSkip() = -1;
    Open();
    RunUntilClock(0.5f);
    EXPECT_FALSE(screen().SkipButtonShown(0));
    EXPECT_FLOAT_EQ(screen().SkipButtonsCanvasGroup[1]->alpha, 0) << "fades in from t = 1";
    RunUntilClock(2.1f);
    EXPECT_FALSE(screen().SkipButtonShown(0)) << "a done challenge is not skipped";
    for (int k : {1, 2}) {
        EXPECT_TRUE(screen().SkipButtonShown(k)) << k;
        EXPECT_FLOAT_EQ(screen().SkipButtonsCanvasGroup[k]->alpha, 1) << k;
    }
}

TEST_F(SkipOffer, CancellingTheBoxLeavesTheChallengeAndItCanBeAskedAgain) {
    OpenWithOffer();
    auto visits = [] {
        int n = 0;
        for (const std::string& l : Analytics::Recorded()) n += l.find("\"SkipBox\"") != std::string::npos;
        return n;
    };
    // Earlier entries may already name the box, so only the increase is compared.
    const int before = visits();
    Tap(skipButton(1));
    ASSERT_TRUE(boxOpen());
    EXPECT_EQ(visits(), before + 1) << "the box reports its visit";
    EXPECT_EQ(box().QuestionText->text(), "Would you like to skip\n " + CM::GetCorrectChallengeName(kHard[1]) + "?");
    Tap(Child(box().gameObject(), "Cancel"));
    RunFor(0.5f);
    EXPECT_FALSE(boxOpen());
    EXPECT_EQ(CM::CurrentChallenges[1].Type, kHard[1]);
    EXPECT_EQ(screen().Script, Script::ShowSkip);
    // Cancelling doesn't use up the one skip of this opening, so another line can still be asked
    // about.
    Tap(skipButton(2));
    EXPECT_TRUE(boxOpen()) << "the box opens again, now for line 2";
    EXPECT_EQ(box().CNum, 2);
}

TEST_F(SkipOffer, SkippingReplacesTheLineCountsNothingAndAllowsNoSecondSkip) {
    OpenWithOffer();
    int counts[CM::TotalChallenges];
    // Copied before the skip and compared for each kind at the end: a skipped challenge leaves its
    // slot, but must not count as completed.
    for (int t = 0; t < CM::TotalChallenges; ++t) counts[t] = ChallengesTestAccess::Counts()[t];
    Tap(skipButton(2));
    Tap(Child(box().gameObject(), "Skip"));
    // The slot takes its new challenge as soon as Skip is tapped, while the text on screen follows
    // only after the old line has faded. Between the two, slot and line disagree on purpose.
    const T replacement = CM::CurrentChallenges[2].Type;
    EXPECT_NE(replacement, kHard[2]);
    EXPECT_EQ(screen().Script, Script::HideSkipChallenge);
    EXPECT_EQ(line(2), CM::GetCorrectChallengeName(kHard[2])) << "the old line fades out first";
    // The skip starts the clock afresh. Had it gone on from the 2.1 that OpenWithOffer() reached,
    // this wait would return at once, with the old line still fading.
    RunUntilClock(1.3f);
    EXPECT_EQ(screen().Script, Script::ShowOneNewChallenge);
    EXPECT_EQ(line(2), CM::GetCorrectChallengeName(replacement));
    RunUntilClock(2.1f);
    EXPECT_FLOAT_EQ(screen().LineAlpha(2), Challenges_menuScript::minAlpha);
    EXPECT_FALSE(screen().SkipButtonShown(1)) << "the offer is gone";
    EXPECT_FALSE(screen().NeedAnim);
    for (int t = 0; t < CM::TotalChallenges; ++t) EXPECT_EQ(ChallengesTestAccess::Counts()[t], counts[t]) << "kind " << t;

    // Called directly, since the buttons are hidden by now. Both the question and the skip itself
    // have to refuse, so that no path gives a second skip.
    screen().AskToSkip(1);
    EXPECT_FALSE(boxOpen()) << "one skip per opening";
    screen().SkipThisChallenge(1);
    EXPECT_EQ(CM::CurrentChallenges[1].Type, kHard[1]);
}

TEST_F(SkipOffer, LeavingTheScreenClosesTheBox) {
    OpenWithOffer();
    Tap(skipButton(1));
    ASSERT_TRUE(boxOpen());
    menu().Continue();  // a pad button that leads on
    RunFor(0.5f);
    EXPECT_FALSE(boxOpen());
    EXPECT_EQ(CM::CurrentChallenges[1].Type, kHard[1]);
}

// The skip offer from the keyboard or a pad. The selection starts on the tap
// that leads on, so the confirm key leads on as before; a move reaches the
// skip buttons (line 1 to the right, line 2 below), the box takes the keys
// while it asks, and back cancels it.
struct SkipKeys {
    std::string name;
    std::vector<PlayerPress> presses;
    int skipped;  // the line replaced, or -1
    S state;      // the screen after the presses
};

class SkipOfferByKeys : public SkipOffer, public ::testing::WithParamInterface<SkipKeys> {};

TEST_P(SkipOfferByKeys, SkipsOnlyWhatWasConfirmed) {
    OpenWithOffer();
    Frames(1);
    Do(GetParam().presses);
    const int skipped = GetParam().skipped;
    EXPECT_EQ(menu().UIState, GetParam().state);
    // A box that has been answered stays active while it fades, so closing() tells it from one
    // that still waits for an answer.
    EXPECT_FALSE(box().gameObject()->activeSelf() && !box().closing()) << "no box left asking";
    for (int k : {1, 2}) {
        if (k == skipped)
            EXPECT_NE(CM::CurrentChallenges[k].Type, kHard[k]) << k;
        else
            EXPECT_EQ(CM::CurrentChallenges[k].Type, kHard[k]) << k;
    }
    // The remaining checks need the challenge screen, which the cases that lead on to the
    // statistics have already left.
    if (GetParam().state != S::Challenges) return;
    RunFor(0.5f);
    if (skipped >= 0) {
        // One skip per opening: the keys no longer reach a skip button.
        Do({P::Of(KeyCode::Right), P::Of(KeyCode::Return)});
        EXPECT_FALSE(boxOpen());
        EXPECT_EQ(menu().UIState, S::Statistics) << "the confirm key leads on";
    } else {
        EXPECT_EQ(screen().Script, Script::ShowSkip) << "the offer stands";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SkipOfferByKeys,
    ::testing::Values(
        SkipKeys{"ReturnLeadsOn", {P::Of(KeyCode::Return)}, -1, S::Statistics},
        SkipKeys{"PadConfirmLeadsOn", {P::Pad(0)}, -1, S::Statistics},
        SkipKeys{"RightReturnAndConfirmSkipLine1",
                 {P::Of(KeyCode::Right), P::Of(KeyCode::Return), P::Of(KeyCode::Right), P::Of(KeyCode::Return)}, 1,
                 S::Challenges},
        SkipKeys{"StickDownAndPadConfirmSkipLine2", {P::Stick({0, -1}), P::Pad(0), P::Stick({1, 0}), P::Pad(0)}, 2,
                 S::Challenges},
        SkipKeys{"ConfirmOnTheBoxCancelKeepsIt", {P::Of(KeyCode::Right), P::Of(KeyCode::Return), P::Of(KeyCode::Return)}, -1,
                 S::Challenges},
        SkipKeys{"EscapeCancelsTheBox", {P::Of(KeyCode::Down), P::Of(KeyCode::Return), P::Of(KeyCode::Escape)}, -1,
                 S::Challenges},
        SkipKeys{"PadBackCancelsTheBoxAndStays", {P::Of(KeyCode::Right), P::Pad(0), P::Pad(1)}, -1, S::Challenges},
        SkipKeys{"CancelledThenBackToTheTapLeadsOn",
                 {P::Of(KeyCode::Right), P::Of(KeyCode::Return), P::Of(KeyCode::Escape), P::Of(KeyCode::Left),
                  P::Of(KeyCode::Return)},
                 -1, S::Statistics}),
    [](const ::testing::TestParamInfo<SkipKeys>& i) { return i.param.name; });

TEST_F(SkipOffer, KeysReachTheSkipButtonsOnlyOnceTheyHaveFadedIn) {
    Slots({false, false, false}, {true, false, false});
    ChallengesTestAccess::TimeToSkip() = -1;
    Open();
    auto* frame = screen().GetComponent<GamePadControlScript>();
    ASSERT_NE(frame, nullptr);
    RunUntilClock(1.5f);  // half faded in
    PressKey(KeyCode::Right);
    // At 1.5 the button is half visible but not yet open to the keys, so the move must leave it
    // unselected.
    EXPECT_FALSE(skipButton(1)->GetComponent<Button>()->isSelected());
    RunUntilClock(2.1f);
    Frames(1);
    EXPECT_FALSE(frame->HighlightingFrame->gameObject()->activeInHierarchy()) << "no frame over the tap that leads on";
    PressKey(KeyCode::Right);
    EXPECT_TRUE(skipButton(1)->GetComponent<Button>()->isSelected());
    EXPECT_TRUE(frame->HighlightingFrame->gameObject()->activeInHierarchy());
    // The visible frame and the button it reports must agree; a frame that is merely shown could
    // be standing around something else.
    EXPECT_EQ(frame->marked(), skipButton(1)->GetComponent<Button>());
    PressKey(KeyCode::Return);
    ASSERT_TRUE(boxOpen());
    EXPECT_EQ(box().CNum, 1);
    PressKey(KeyCode::Escape);
    EXPECT_TRUE(skipButton(1)->GetComponent<Button>()->isSelected()) << "the selection comes back where it was";
}

// The list on the pause screen.
class MiniList : public MenuTest {
protected:
    // Gives null when the pause menu has no such child, so the tests assert on the result before
    // using it.
    Challenges_mini_menuScript* list() const {
        GameObject* g = Child(menu().Pause_Menu, "Challenges_mini_menu");
        return g ? g->GetComponent<Challenges_mini_menuScript>() : nullptr;
    }
};

TEST_F(MiniList, ShowsTheSlotsAsTheyStandAndPaysNothing) {
    StartRun();
    Frames(2);
    CM::CurrentChallenges[0] = CChallenge{kHard[0], true, true};   // paid in an earlier run
    CM::CurrentChallenges[1] = CChallenge{kHard[1], true, false};  // done in this run
    CM::CurrentChallenges[2] = CChallenge{kHard[2], false, false};
    // Taken just before the pause, so a payment made by opening the list would show up as a
    // difference.
    const int points = Points_Manager::ChallengesPoints;
    menu().Pause();
    Frames(1);
    Challenges_mini_menuScript* l = list();
    ASSERT_NE(l, nullptr);
    ASSERT_TRUE(l->gameObject()->activeInHierarchy());
    for (int k = 0; k < 3; ++k) EXPECT_EQ(l->ChallengesText[k]->text(), CM::GetCorrectChallengeName(kHard[k])) << k;
    EXPECT_FLOAT_EQ(l->LineAlpha(0), 1);
    EXPECT_EQ(l->ChecksImages[0]->fillAmount, 1);
    EXPECT_TRUE(l->Checks[1]->gameObject()->activeInHierarchy()) << "an empty check until the screen pays it";
    EXPECT_EQ(l->ChecksImages[1]->fillAmount, 0);
    // A challenge done in this run but not yet paid looks half finished here: its check is shown
    // but empty, and its line stays dim like an open one. Only a paid challenge has a full check
    // and a bright line.
    EXPECT_FLOAT_EQ(l->LineAlpha(1), Challenges_menuScript::minAlpha);
    EXPECT_FALSE(l->Checks[2]->gameObject()->activeInHierarchy());
    EXPECT_EQ(Points_Manager::ChallengesPoints, points);
    // The unpaid mark has to survive the pause, because the challenge screen goes by it when it
    // pays after the run.
    EXPECT_FALSE(CM::CurrentChallenges[1].OldComplete);
    Frames(60);  // paused: real frames, no game time
    EXPECT_EQ(l->ChecksImages[1]->fillAmount, 0) << "no animation";

    // The next pause shows the slots as they are then.
    menu().Pause();
    // Pause() works as a toggle: the call above resumed the game, so the slot changes while the
    // run is going, and the next call opens the list again with fresh contents.
    CM::CurrentChallenges[2].Complete = true;
    menu().Pause();
    Frames(1);
    EXPECT_TRUE(l->Checks[2]->gameObject()->activeInHierarchy());
}

TEST_F(MiniList, IsHiddenAtSkillLevelZero) {
    RunSetup s;
    s.level = 0;
    StartRun(s);
    Frames(2);
    menu().Pause();
    Frames(1);
    ASSERT_NE(list(), nullptr);
    // The list exists but is inactive. The check on the menu itself, just below, rules out that it
    // is hidden only because the whole pause screen failed to open.
    EXPECT_FALSE(list()->gameObject()->activeInHierarchy());
    EXPECT_TRUE(menu().Pause_Menu->activeInHierarchy());
}

}  // namespace
