/*
 * Leads the player through a question, ordered taps and a result, and wipes the stored progress
 * once four taps in a row are correct. OnEnable shuffles and lays out the symbols on the first
 * visit. On_ResetButtonPress compares each tap with the icon order, and the fourth match runs
 * ResetAllProgress and ShowComplete. Progress and the icon colours belong together, and
 * BrakeProgress returns both to the start.
 */
#include "menus/Reset_dialog_box_Script.h"

#include "menus/RateBox_script.h"
#include "menus/Unit_Data_Script.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "powerups/PowerUp_Manager.h"
#include "progress/Challenges_Manager.h"
#include "progress/Points_Manager.h"
#include "progress/Stats_Manager.h"
#include "world/SceneNumbers.h"
#include "world/WORLD.h"

namespace {
void Show(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
int IndexOf(char letter) { return letter - 'A'; }
}  // namespace

void Reset_dialog_box_Script::OnEnable() {
    Show(reset_dialog_box, true);
    Show(complete_dialog_box, false);
    Show(confirm_dialog_box, false);
    // Every visit starts the sequence from its beginning.
    BrakeProgress();
    if (shuffled_) return;
    shuffled_ = true;
    Randomize(IconsPatern);
    Randomize(ButtonsPatern);
    // One more shuffle makes it less common, though still possible, that both rows start with the
    // same symbol.
    if (IconsPatern[0] == ButtonsPatern[0]) Randomize(ButtonsPatern);
    Layout();
}

void Reset_dialog_box_Script::Layout() {
    for (int i = 0; i < 4; ++i) {
        const size_t at = static_cast<size_t>(i);
        // The pattern names the symbol that stands at place i: with C first, icon 2 goes to x =
        // -90. Icons are 60 units apart and buttons 133, so both rows are about centred.
        if (RectTransform* icon = RIcons[static_cast<size_t>(IndexOf(IconsPatern[at]))])
            icon->anchoredPosition = {60.0f * static_cast<float>(i) - 90.0f, 0};
        if (RectTransform* button = RButtons[static_cast<size_t>(IndexOf(ButtonsPatern[at]))])
            button->anchoredPosition = {133.0f * static_cast<float>(i) - 200.0f, button->anchoredPosition.y};
        if (RIconsSR[at]) RIconsSR[at]->SetColor(ColorGray);
    }
}

void Reset_dialog_box_Script::Randomize(std::array<char, 4>& a) {
    const int n = static_cast<int>(a.size());
    for (int pass = 0; pass < 3; ++pass)
        for (int j = 0; j < n - 1; ++j) std::swap(a[static_cast<size_t>(j)], a[static_cast<size_t>(WORLD::RandRange(0, n - 1))]);
}

void Reset_dialog_box_Script::ShowConfirm() {
    Show(reset_dialog_box, false);
    Show(confirm_dialog_box, true);
    BrakeProgress();
}

void Reset_dialog_box_Script::ShowReset() {
    Show(confirm_dialog_box, false);
    Show(reset_dialog_box, true);
    BrakeProgress();
}

void Reset_dialog_box_Script::On_ResetButtonPress(int num) {
    if (num < 0 || num > 3 || Progress < 0 || Progress > 3) {
        BrakeProgress();
        return;
    }
    const char expected = IconsPatern[static_cast<size_t>(Progress)];
    // With the icons in the order C, A, D, B, the first tap has to be num 2, whose letter is C.
    // num names a symbol, not a place in the row.
    if (expected != IdealPatern[num]) {
        BrakeProgress();
        return;
    }
    // Lighting by symbol also lights the right place in the row, since Layout moved that icon
    // there.
    if (Image* img = RIconsSR[static_cast<size_t>(num)]) img->SetColor(ColorRed);
    if (++Progress < 4) return;
    BrakeProgress();
    ResetAllProgress();
    ShowComplete();
}

void Reset_dialog_box_Script::BrakeProgress() {
    Progress = 0;
    for (Image* img : RIconsSR)
        if (img) img->SetColor(ColorGray);
}

void Reset_dialog_box_Script::ShowComplete() {
    Show(complete_dialog_box, true);
    Show(reset_dialog_box, false);
    Show(confirm_dialog_box, false);
}

void Reset_dialog_box_Script::Close_Dialog() {
    // After a reset the menu scene is loaded again. The result box is not hidden here; OnEnable
    // does that on the next visit.
    if (resetcomplite) GoToMainMenu();
    Show(reset_dialog_box, true);
    Show(confirm_dialog_box, false);
    // A half-done sequence does not wait for the next visit.
    BrakeProgress();
    gameObject()->SetActive(false);
}

void Reset_dialog_box_Script::GoToMainMenu() { SceneManager::Get().LoadScene(SceneNumbers::MainMenu); }

void Reset_dialog_box_Script::ResetAllProgress() {
    {
        // One commit: a crash in the middle never leaves half a reset.
        KeyValueStore::Batch all(KeyValueStore::Global());
        Points_Manager::ResetPoints();
        PowerUp_Manager::ResetPowerUps();
        Stats_Manager::ResetStats();
        RateBox_script::ResetRate();
        Challenges_Manager::ResetChallenges();
        Unit_Data_Script::ResetTapForDescription();
    }
    // Close_Dialog reads this to decide whether to load the menu scene on the way out.
    resetcomplite = true;
}
