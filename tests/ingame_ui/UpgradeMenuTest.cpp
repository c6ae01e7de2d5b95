/*
 * Drives the cards of the upgrade screen and checks what holding one does to the skill points in
 * Points_Manager's static fields. The fixture gives a run some free points, ends it and opens the
 * screen; a test then holds a card for a set time, lets go and reads back points, levels and ring
 * fill. The first tests call Press and Release on the card directly, while the parameterised one
 * sends pointer, pad or key input, so the path from input to card is covered too. Open must come
 * first, because it sets the screen pointer that card() dereferences.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ingame_ui/MenuFixture.h"
#include "menus/PowerUpElement_Script.h"
#include "menus/PowerUps_menuScript.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "powerups/PowerUp_Manager.h"
#include "progress/Points_Manager.h"

namespace {

// The upgrade screen opened straight after a run, with `free` points to spend
// on three discovered kinds.
class UpgradeMenu : public MenuTest {
protected:
    void Open(int free) {
        StartRun();
        Frames(2);
        PowerUp_Manager::PowerUpsAvailable = 3;
        // The free points and the highest level per kind are both worked out from the level, so
        // the two calls below must follow this assignment. The assertion after them shows that no
        // point counts as spent yet.
        Points_Manager::SkillPointLevel = free;
        Points_Manager::ChangeFreePoints();
        Points_Manager::WhatAboutMaxPowerUPsSkillPointsLevel();
        ASSERT_EQ(Points_Manager::FreeSkillPoints, free);
        EndRun();
        menu().ShowPowerUps();
        Frames(1);
        screen_ = menu().PowerUpsMenuUI->GetComponent<PowerUps_menuScript>();
        ASSERT_NE(screen_, nullptr);
    }
    PowerUpElement_Script& card(int i) const { return *screen_->MyPowerUpElements[i]; }
    // Holds card i for `seconds`, then lets go.
    void Hold(int i, float seconds) {
        // Press and Release bracket the wait, and the last frame lets the card act on the release
        // before a test reads its state or starts another hold.
        card(i).Press();
        RunFor(seconds);
        card(i).Release();
        Frames(1);
    }
    PowerUps_menuScript* screen_ = nullptr;
};

TEST_F(UpgradeMenu, ShowsACardPerDiscoveredKind) {
    Open(2);
    // Three kinds were made available in Open, so cards 0 to 2 show and the rest stay hidden.
    for (int i = 0; i < PowerUps_menuScript::Cards; ++i)
        EXPECT_EQ(card(i).gameObject()->activeSelf(), i < 3) << i;
    EXPECT_EQ(card(1).MaxLevel, Points_Manager::MaxPowerUPsSkillPointsLevel);
}

TEST_F(UpgradeMenu, AFullHoldSpendsExactlyOnePoint) {
    Open(3);
    Hold(1, 2.0f);  // far longer than the ring needs: still one level
    EXPECT_EQ(Points_Manager::PowerUPsSkillPoints[1], 1);
    EXPECT_EQ(Points_Manager::FreeSkillPoints, 2);
    EXPECT_EQ(card(1).MyLevel, 1);
    Hold(1, 1.0f);
    EXPECT_EQ(Points_Manager::PowerUPsSkillPoints[1], 2) << "a second hold buys the second level";
    EXPECT_EQ(Points_Manager::FreeSkillPoints, 1);
}

TEST_F(UpgradeMenu, AShortHoldSpendsNothing) {
    Open(2);
    Hold(0, 0.3f);
    EXPECT_EQ(Points_Manager::PowerUPsSkillPoints[0], 0);
    EXPECT_EQ(Points_Manager::FreeSkillPoints, 2);
    // The ring must have visibly filled first; otherwise the check that it runs back would pass on
    // a ring that never moved.
    ASSERT_GT(card(0).IconBG->fillAmount, 0.1f);
    RunFor(0.6f);
    EXPECT_LT(card(0).IconBG->fillAmount, 0.02f) << "the ring runs back";
}

TEST_F(UpgradeMenu, ACardAtItsHighestLevelShakesAndKeepsThePoint) {
    // There must be more points than one kind can take, so that the refusal comes from the level
    // and not from an empty purse: with 4 points and a top level of 2, two are left over.
    Open(4);
    const int max = Points_Manager::MaxPowerUPsSkillPointsLevel;
    for (int n = 0; n < max; ++n) Hold(2, 1.0f);
    ASSERT_EQ(Points_Manager::PowerUPsSkillPoints[2], max);
    const int free = Points_Manager::FreeSkillPoints;
    card(2).Press();
    RunFor(1.0f);
    // Read before the release, because the shake belongs to the time the card is held.
    EXPECT_GT(card(2).DoShakeTime, 0) << "shakes through the hold";
    card(2).Release();
    EXPECT_EQ(Points_Manager::PowerUPsSkillPoints[2], max);
    EXPECT_EQ(Points_Manager::FreeSkillPoints, free);
}

TEST_F(UpgradeMenu, WithNoFreePointNothingIsBought) {
    Open(1);
    // The single point goes to card 0, and the next hold is on card 1, which is still at level 0.
    // Its refusal can therefore only come from the lack of points.
    Hold(0, 1.0f);
    ASSERT_EQ(Points_Manager::FreeSkillPoints, 0);
    Hold(1, 1.0f);
    EXPECT_EQ(Points_Manager::PowerUPsSkillPoints[1], 0);
    EXPECT_EQ(screen_->FirstUpgradable(), nullptr);
}

// A hold made the way a player makes it: a finger (or the mouse) on the card,
// or the pad's confirm button or the confirm key held while the card is selected.
struct HoldWay {
    const char* name;
    enum Kind { Finger, PadButton, ConfirmKey } kind;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages, so
// it has to stay in the same namespace as HoldWay.
void PrintTo(const HoldWay& w, std::ostream* os) { *os << w.name; }

class UpgradeHold : public UpgradeMenu, public ::testing::WithParamInterface<HoldWay> {
protected:
    void HoldDown(int i, bool down) {
        switch (GetParam().kind) {
            case HoldWay::Finger: {
                // Down and Up are built alike, with the same pointer id and the centre of the same
                // card, so together they form one press.
                PointerEvent e;
                e.id = 1;
                e.position = card(i).GetComponent<RectTransform>()->ScreenRect().center();
                e.type = down ? PointerEvent::Down : PointerEvent::Up;
                Input::PushPointer(e);
                break;
            }
            // Neither the button nor the key says which card is meant; they act on the selected
            // one, and the index i goes unused here.
            case HoldWay::PadButton: Input::SetButton(0, down); break;
            case HoldWay::ConfirmKey: Input::SetKey(KeyCode::Return, down); break;
        }
    }
    // Holds card i for `seconds` and lets go.
    void HoldCard(int i, float seconds) {
        // A finger finds its card by position, but the other two ways need the card selected
        // first, with a frame for the selection to settle before the input goes down.
        if (GetParam().kind != HoldWay::Finger) card(i).Select();
        Frames(1);
        HoldDown(i, true);
        RunFor(seconds);
        HoldDown(i, false);
        Frames(2);
    }
};

TEST_P(UpgradeHold, EachCompletedHoldSpendsExactlyOnePointAndTheTopLevelRefuses) {
    Open(3);  // below level 5 a kind goes up to level 2
    ASSERT_EQ(card(1).MaxLevel, 2);
    // The confirm input could also be taken as a wish to move on, so the test compares scene loads
    // and the menu state across the hold.
    const int loadsBefore = loads();
    HoldCard(1, 2.0f);  // far longer than the ring needs
    EXPECT_EQ(Points_Manager::PowerUPsSkillPoints[1], 1);
    EXPECT_EQ(Points_Manager::FreeSkillPoints, 2);
    EXPECT_EQ(menu().UIState, S::PowerUPS) << "the hold did not lead on";
    EXPECT_EQ(loads(), loadsBefore);
    HoldCard(1, 1.0f);
    EXPECT_EQ(Points_Manager::PowerUPsSkillPoints[1], 2) << "a second hold buys the second level";
    EXPECT_EQ(Points_Manager::FreeSkillPoints, 1);

    // These are the steps of HoldCard written out, because the shake has to be read between
    // pressing and letting go.
    if (GetParam().kind != HoldWay::Finger) card(1).Select();
    Frames(1);
    HoldDown(1, true);
    RunFor(1.0f);
    EXPECT_GT(card(1).DoShakeTime, 0) << "a card at its top level shakes while held";
    HoldDown(1, false);
    Frames(2);
    EXPECT_EQ(Points_Manager::PowerUPsSkillPoints[1], 2);
    EXPECT_EQ(Points_Manager::FreeSkillPoints, 1) << "the point is kept";
    EXPECT_EQ(Points_Manager::PowerUPsSkillPoints[0], 0) << "only the held card";
}

INSTANTIATE_TEST_SUITE_P(Ways, UpgradeHold,
                         ::testing::Values(HoldWay{"Finger", HoldWay::Finger}, HoldWay{"PadButton", HoldWay::PadButton},
                                           HoldWay{"ConfirmKey", HoldWay::ConfirmKey}),
                         [](const ::testing::TestParamInfo<HoldWay>& i) { return std::string(i.param.name); });

}  // namespace
