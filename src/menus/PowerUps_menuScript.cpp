/*
 * Lays out the upgrade cards each time the panel is enabled and looks after the hold hint.
 * OnEnable gives each card its kind and place; the cards then run their own holds and reach back
 * through the static HideTheUpgradeHint. Because that function has no instance, the hint pointer
 * is shared by the class and is cleared when the menu owning it is destroyed.
 */
#include "menus/PowerUps_menuScript.h"

#include <algorithm>

#include "menus/AlphaHint.h"
#include "menus/PowerUpElement_Script.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "progress/Points_Manager.h"
#include "world/WORLD.h"

void PowerUps_menuScript::OnEnable() {
    FadingPanel::OnEnable();
    WORLD::StopSlowTime();
    const int n = std::clamp(PowerUp_Manager::PowerUpsAvailable, 0, Cards);
    // The row is centred; a narrow screen squeezes the cards together.
    const float width = RowWidth;
    const float step = n > 0 ? std::min(CardWidth, width / static_cast<float>(n)) : CardWidth;
    // Offsets are counted from the middle of the row: four cards stand at -1.5, -0.5, 0.5 and 1.5
    // steps.
    for (int i = 0; i < Cards; ++i) {
        PowerUpElement_Script* card = MyPowerUpElements[i];
        if (!card) continue;
        card->gameObject()->SetActive(i < n);
        card->MyType = static_cast<PowerUp_Manager::PowerUPType>(i);
        card->SetMyType();
        card->LevelUpPress = false;
        // Zero makes the card read its resting place again from the position set below.
        card->MyStartPos = {0, 0, 0};
        if (RectTransform* rt = card->gameObject()->GetComponent<RectTransform>())
            rt->anchoredPosition = {step * (static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f), 0};
    }
    // The last available card is taken as the new one; clearing the flag keeps the animation from
    // replaying at the next opening.
    if (PowerUp_Manager::GetNewPowerUp && n > 0 && MyPowerUpElements[n - 1]) {
        MyPowerUpElements[n - 1]->ShowGhoustAnim = true;
        MyPowerUpElements[n - 1]->GhoustAnimTime = 0;
        PowerUp_Manager::GetNewPowerUp = false;
    }
    if (HoldToUpgradeText) {
        AlphaHint* hint = HoldToUpgradeText->GetComponent<AlphaHint>();
        if (!hint) {
            hint = HoldToUpgradeText->AddComponent<AlphaHint>();
            hint->SetOwner(HoldToUpgradeText);
        }
        AlphaHintHoldToUpgrade = hint;
        if (!Points_Manager::AtLeastOnePowerUpHasBeenUpgraded()) hint->Show();
    }
}

void PowerUps_menuScript::Update() {
    FadingPanel::Update();
    if (AlphaHintHoldToUpgrade) AlphaHintHoldToUpgrade->MyUpdate();
}

void PowerUps_menuScript::OnDestroy() {
    // Checks that the shared pointer is this menu's own hint, so destroying another instance
    // leaves it alone.
    if (AlphaHintHoldToUpgrade && HoldToUpgradeText && HoldToUpgradeText->GetComponent<AlphaHint>() == AlphaHintHoldToUpgrade)
        AlphaHintHoldToUpgrade = nullptr;
}

void PowerUps_menuScript::HideTheUpgradeHint() {
    if (AlphaHintHoldToUpgrade) AlphaHintHoldToUpgrade->Hide();
}

PowerUpElement_Script* PowerUps_menuScript::FirstUpgradable() const {
    for (PowerUpElement_Script* card : MyPowerUpElements)
        if (card && card->gameObject()->activeSelf() && card->CanUpgrade()) return card;
    return nullptr;
}

// Reports a press whether or not the card can be upgraded.
bool PowerUps_menuScript::Holding() const {
    for (const PowerUpElement_Script* card : MyPowerUpElements)
        if (card && card->gameObject()->activeSelf() && card->LevelUpPress) return true;
    return false;
}
