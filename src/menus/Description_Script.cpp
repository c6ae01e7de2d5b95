/*
 * Fills the card's texts once, from the unit table and the localised rows, then lets Update fade
 * it in or out according to shouldFadeOutAndClose. Hide sets that flag and Show clears it; the
 * object is deactivated only when the fade-out ends.
 */
#include "menus/Description_Script.h"

#include "locale/Locally_Manager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

using U = Description_Script::UnitType;
using K = Description_Script::UnitTypeType;

// Rows must stay in the order of UnitType, because the lookup goes by index and does not compare
// the Unit field.
const std::array<Description_Script::UInfo, Description_Script::UnitType_Length> Description_Script::UnitsInfo = {{
    {U::Box, K::Enemy, 1, 10},
    {U::Bomb, K::Enemy, 2, 20},
    {U::Triangle, K::Boss, 5, 200},
    {U::Mine, K::Interior, 5, 10},
    {U::Lazer, K::Boss, 6, 3000},
    {U::SWave, K::Enemy, 8, 1400},
    {U::Snake, K::Boss, 15, 1200},
    {U::Pulsar, K::Interior, 5, 400},
    {U::BlackHole, K::Boss, 15, 2000},
    {U::Cube, K::Boss, 12, 3000},
    {U::Cell, K::Boss, 12, 2000},
    {U::RR, K::Enemy, 1, 100},
    {U::Snowflake, K::Boss, 10, 5000},
}};

void Description_Script::OnEnable() {
    if (setUp_) return;
    setUp_ = true;
    GetMyCanvasGroup();
    // Closed until the gallery opens the cards.
    shouldFadeOutAndClose = true;
    const int u = static_cast<int>(Unit);
    MyInfo = UnitsInfo[static_cast<size_t>(u >= 0 && u < UnitType_Length ? u : 0)];
    auto name = [](int row) { return Locally_Manager::GetDescriptionsNames(row); };
    // Row 0 labels the kind, 1 to 3 name the kinds, 4 and 5 label lives and mass, and units start
    // at 6: Bomb reads row 7, Boss row 3.
    if (NameText) NameText->SetText(name(6 + u));
    if (TypeText) TypeText->SetText(name(0) + ": " + name(1 + static_cast<int>(MyInfo.Type)));
    if (LivesText) LivesText->SetText(name(4) + ": " + std::to_string(MyInfo.Lives));
    if (MassText) MassText->SetText(name(5) + ": " + std::to_string(MyInfo.Mass));
}

void Description_Script::Update() {
    if (shouldFadeOutAndClose)
        FadeOutAndClose();
    else
        FadeIn();
}

void Description_Script::Show() {
    if (!shouldFadeOutAndClose) return;
    // A card still fading out turns round from its current alpha.
    shouldFadeOutAndClose = false;
    gameObject()->SetActive(true);
}

void Description_Script::Hide() { PleaseFadeOutAndClose(); }
