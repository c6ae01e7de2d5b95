#pragma once
#include "menus/FadingPanel.h"
#include "platform/core/ClassState.h"
#include "powerups/PowerUp_Manager.h"

class AlphaHint;
class GameObject;
class PowerUpElement_Script;
class RectTransform;

// The power-up upgrade screen, shown after a run that earned a skill point
// that can be spent: a card per discovered kind, upgraded by holding it. The
// newest kind introduces itself with a ghost of its icon; until the first
// upgrade ever, a hint says to hold a card.
class PowerUps_menuScript : public FadingPanel {
public:
    static constexpr int Cards = PowerUp_Manager::PowerUPType_Length;
    static constexpr float CardWidth = 250;  // UI units of the row a card takes
    static constexpr float RowWidth = 1000;  // the row's width in UI units

    RectTransform* Row = nullptr;
    PowerUpElement_Script* MyPowerUpElements[Cards] = {};
    GameObject* HoldToUpgradeText = nullptr;

    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
    // The hint fades at the first upgrade.
    static void HideTheUpgradeHint();
    // The first card a hold would upgrade now, if any.
    PowerUpElement_Script* FirstUpgradable() const;
    // A card is being held.
    bool Holding() const;

private:
    struct ClassWide {
        AlphaHint* AlphaHintHoldToUpgrade = nullptr;
    };
    static inline ClassState<ClassWide> state_;
    static inline AlphaHint*& AlphaHintHoldToUpgrade = state_.value.AlphaHintHoldToUpgrade;
};
