// The tutorial hand over the joystick area, and the final screen.
#include <gtest/gtest.h>

#include "ingame_ui/MenuFixture.h"
#include "menus/Final_MenuScript.h"
#include "menus/Tutorial_menu_script.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "progress/Points_Manager.h"

namespace {

// The helpers read both hands through the menu's two tutorial objects, so a test can follow one
// player's hand by index as it fades and swings.
class TutorialOverlay : public MenuTest {
protected:
    // A first run: no score yet, so the world is in tutorial mode.
    void StartTutorial(int players = 1) {
        RunSetup s;
        s.totalScore = 0;
        s.players = players;
        StartRun(s);
        // The world and menu get one frame to react before the mode is asserted, so the times in
        // the tests count on from just after this frame.
        Frames(1);
        ASSERT_TRUE(WORLD::Tutorial);
    }
    Tutorial_menu_script* hand(int i = 0) const {
        // Index 0 is the first player's hand and any other index the second's. The result is null
        // when the object is missing or no longer carries the component, which is how the removal
        // test sees that the component has gone.
        GameObject* g = i == 0 ? menu().TutorialMenuUI : menu().TutorialMenuUIPL2;
        return g ? g->GetComponent<Tutorial_menu_script>() : nullptr;
    }
    // Neither alpha reader checks for null, so a test must not call them once the component has
    // removed itself.
    float handAlpha(int i = 0) const { return hand(i)->HandImage->alpha; }
    float shadowAlpha(int i = 0) const { return hand(i)->HandShadow->alpha; }
    // Every player leaves the start: the tutorial is over.
    void MoveAway() {
        // Each ball shifts two units from where it stands, so the move counts as leaving the start
        // wherever the run placed it.
        for (int i = 0; i < WORLD::TotalPlayers; ++i) PlaceBall(i, ballPos(i) + Vector2{2, 0});
        Frames(2);
        ASSERT_FALSE(WORLD::Tutorial);
    }
};

TEST_F(TutorialOverlay, TheHandShowsAfterTwoSecondsThenItsShadowAndSwings) {
    StartTutorial();
    ASSERT_NE(hand(), nullptr);
    ASSERT_TRUE(menu().TutorialMenuUI->activeInHierarchy());
    RunFor(1.9f);
    EXPECT_EQ(handAlpha(), 0);
    const Vector2 rest = hand()->HandTransform->anchoredPosition;
    RunFor(0.6f);  // 2.5 s
    EXPECT_GT(handAlpha(), 0.2f);
    EXPECT_LT(handAlpha(), 0.8f);
    EXPECT_EQ(shadowAlpha(), 0) << "the shadow waits for the whole hand";
    RunFor(1.0f);  // 3.5 s
    EXPECT_FLOAT_EQ(handAlpha(), 1);
    EXPECT_GT(shadowAlpha(), 0);
    EXPECT_LT(shadowAlpha(), 1);
    const Vector2 off = hand()->HandTransform->anchoredPosition - rest;
    EXPECT_GT(std::fabs(off.x), 1) << "the hand swings";
    // Swing fixes the ratio of y to x, so this holds at whatever point of the swing the sample
    // falls.
    EXPECT_NEAR(off.y, off.x * Tutorial_menu_script::Swing.y / Tutorial_menu_script::Swing.x, 0.01f) << "along its slanted line";
    EXPECT_LE(std::fabs(off.x), Tutorial_menu_script::Swing.x + 0.01f);
}

TEST_F(TutorialOverlay, FadesAwayAndRemovesItselfWhenThePlayerMoves) {
    StartTutorial();
    // The two-second wait and both fades fit into 4.5 s, so the fade-out starts from a fully shown
    // hand and shadow.
    RunFor(4.5f);
    ASSERT_FLOAT_EQ(shadowAlpha(), 1);
    MoveAway();
    // Two fades of 0.125 s take 0.25 s, which leaves 0.1 s to spare.
    RunFor(0.35f);  // an eighth of a second each
    EXPECT_FALSE(menu().TutorialMenuUI->activeSelf());
    EXPECT_EQ(hand(), nullptr) << "the component removed itself";
}

TEST_F(TutorialOverlay, APlayerWhoMovesWithinTwoSecondsNeverSeesIt) {
    StartTutorial();
    RunFor(1.0f);
    MoveAway();
    // One second before the move and three after it go well past the two-second mark, so a hand
    // that ignored the move would show by now.
    RunFor(3.0f);
    ASSERT_NE(hand(), nullptr);
    EXPECT_EQ(handAlpha(), 0);
    EXPECT_EQ(shadowAlpha(), 0);
}

TEST_F(TutorialOverlay, TwoPlayersEachGetAHandOverTheirHalfSwingingOutOfStep) {
    StartTutorial(2);
    ASSERT_NE(hand(1), nullptr);
    ASSERT_TRUE(menu().TutorialMenuUIPL2->activeInHierarchy());
    RunFor(3.0f);
    const float middle = 1280 * 0.5f;
    const Rect left = menu().TutorialMenuUI->GetComponent<RectTransform>()->ScreenRect();
    const Rect right = menu().TutorialMenuUIPL2->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_LT(left.center().x, middle);
    EXPECT_GT(right.center().x, middle);
    // This is checked apart from the mirror test below, since two zero angles would also pass as
    // opposites.
    EXPECT_NE(menu().TutorialMenuUI->transform()->localRotation(), 0) << "turned in from the edge";
    EXPECT_FLOAT_EQ(menu().TutorialMenuUI->transform()->localRotation(),
                    -menu().TutorialMenuUIPL2->transform()->localRotation());
    EXPECT_NE(hand(0)->Panim, hand(1)->Panim);
}

TEST_F(TutorialOverlay, NoHandOutsideTheTutorial) {
    StartRun();
    Frames(2);
    EXPECT_FALSE(menu().TutorialMenuUI->activeInHierarchy());
    EXPECT_FALSE(menu().TutorialMenuUIPL2->activeInHierarchy());
}

class FinalScreen : public MenuTest {};

TEST_F(FinalScreen, ThanksThePlayerAndSettlesItsAnimation) {
    StartRun();
    Frames(2);
    EndRun();
    menu().Continue();
    Frames(1);
    menu().ShowFinalMenu();
    auto* f = menu().FinalMenuUI->GetComponent<Final_MenuScript>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->ContinueText->text(),
              "CONGRATULATIONS!\nYOU REACH MAX LEVEL!\nTHANK YOU FOR PLAYING MY GAME!\nI AM EAGER TO HEAR YOUR FEEDBACK!");
    Frames(1);
    EXPECT_LT(f->ContinueText->color.a, 0.5f) << "the thanks fade in after the medal";
    RunFor(1.5f);
    EXPECT_FLOAT_EQ(f->ContinueText->color.a, 1);
    EXPECT_FLOAT_EQ(f->Medal->transform()->localScale().x, 1);
    EXPECT_GT(f->alpha(), 0.9f);
    menu().Continue();
    RunFor(0.5f);
    EXPECT_FALSE(menu().FinalMenuUI->activeSelf()) << "it fades out as the next screen opens";
}

}  // namespace
