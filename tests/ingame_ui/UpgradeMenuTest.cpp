#include <gtest/gtest.h>

#include "ingame_ui/MenuFixture.h"
#include "menus/PowerUpElement_Script.h"
#include "menus/PowerUps_menuScript.h"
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
        card(i).Press();
        RunFor(seconds);
        card(i).Release();
        Frames(1);
    }
    PowerUps_menuScript* screen_ = nullptr;
};

TEST_F(UpgradeMenu, ShowsACardPerDiscoveredKind) {
    Open(2);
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
    ASSERT_GT(card(0).IconBG->fillAmount, 0.1f);
    RunFor(0.6f);
    EXPECT_LT(card(0).IconBG->fillAmount, 0.02f) << "the ring runs back";
}

TEST_F(UpgradeMenu, ACardAtItsHighestLevelShakesAndKeepsThePoint) {
    Open(4);
    const int max = Points_Manager::MaxPowerUPsSkillPointsLevel;
    for (int n = 0; n < max; ++n) Hold(2, 1.0f);
    ASSERT_EQ(Points_Manager::PowerUPsSkillPoints[2], max);
    const int free = Points_Manager::FreeSkillPoints;
    card(2).Press();
    RunFor(1.0f);
    EXPECT_GT(card(2).DoShakeTime, 0) << "shakes through the hold";
    card(2).Release();
    EXPECT_EQ(Points_Manager::PowerUPsSkillPoints[2], max);
    EXPECT_EQ(Points_Manager::FreeSkillPoints, free);
}

TEST_F(UpgradeMenu, WithNoFreePointNothingIsBought) {
    Open(1);
    Hold(0, 1.0f);
    ASSERT_EQ(Points_Manager::FreeSkillPoints, 0);
    Hold(1, 1.0f);
    EXPECT_EQ(Points_Manager::PowerUPsSkillPoints[1], 0);
    EXPECT_EQ(screen_->FirstUpgradable(), nullptr);
}

}  // namespace
