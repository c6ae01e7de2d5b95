/*
 * Fills the settings controls from the stored options, switches between the pages and writes
 * changes back. The first OnEnable runs SetUp, which loads sliders and labels, places the tabs and
 * fits the footer and pages; later openings keep that state. Toggle buttons store their value when
 * pressed, sliders are stored when the screen is disabled, and the two volumes also while they
 * move. Update watches for an open dialog, the end of a scroll, a resized window and a changed
 * selection.
 */
#include "menus/Settings_Script.h"

#include <algorithm>
#include <cmath>

#include "locale/Locally_Text_Script.h"
#include "audio/SoundLibrary.h"
#include "menus/AppAddresses.h"
#include "menus/Main_Menu_Script.h"
#include "menus/RateBox_script.h"
#include "menus/Reset_dialog_box_Script.h"
#include "menus/StoredOptions.h"
#include "platform/core/Time.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Analytics.h"
#include "platform/services/OpenAddress.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/BestRuns.h"
#include "powerups/Vibration_Manager.h"
#include "progress/Points_Manager.h"
#include "progress/Stats_Manager.h"
#include "world/SceneNumbers.h"
#include "world/WORLD.h"

using L = Locally_Manager::LType;
using Lang = Locally_Manager::Languages;

namespace {
KeyValueStore& Store() { return KeyValueStore::Global(); }
void SetLabel(Text* t, const std::string& s) {
    if (t) t->SetText(s);
}
// A toggle stored as 1 (on) or 0; any other value counts as off.
bool FlipToggle(const std::string& key) {
    const bool on = StoredOptions::ToggleOn(key);
    Store().SetInt(key, on ? 0 : 1);
    return !on;
}
}  // namespace

std::string Settings_Script::Label(L row) { return Locally_Manager::GetLocally(row); }

float Settings_Script::MenuContentWidth(Lang language) {
    switch (language) {
        case Lang::rus: return 1100;
        case Lang::fr: return 1000;
        case Lang::ger: return 1110;
        case Lang::span: return 1110;
        case Lang::it: return 1150;
        case Lang::pt: return 1220;
        case Lang::ind: return 950;
        case Lang::tur: return 970;
        case Lang::eng: break;
    }
    return 935;
}

// The limit depends on the language: at a ratio of 1.65 English keeps WideFooterY while the others
// get NarrowFooterY. At 16:9, about 1.78, all of them count as wide, and at 4:3 all count as
// narrow.
bool Settings_Script::LowersFooter(float ratio, Lang language) {
    return ratio < (language == Lang::eng ? 1.6f : 1.7f);
}

// ---- set-up ----------------------------------------------------------------------------

void Settings_Script::OnEnable() {
    if (!setUp_) SetUp();
}

// Two steps depend on their order. LoadToLang is looked at after ShowSettings so that the language
// page replaces the settings page, and Initialization is set last so that the slider handlers
// ignore changes made before it.
void Settings_Script::SetUp() {
    setUp_ = true;
    ShowSettings();
    RefreshLabels();
    // Slider positions are multiples of the stored values: a sensitivity of 0.7 sits at 7, a
    // vibration of 1.5 at 3. OnDisable converts back with the same factors, so both places must
    // change together.
    if (SensitivitySlider) SensitivitySlider->SetValueWithoutNotify(StoredOptions::Sensitivity() * 10);
    if (VibrationSlider) VibrationSlider->SetValueWithoutNotify(StoredOptions::Vibration() * 2);
    if (MusicVolumeSlider) MusicVolumeSlider->SetValueWithoutNotify(StoredOptions::MusicVolume() * 10);
    if (EffectsVolumeSlider) EffectsVolumeSlider->SetValueWithoutNotify(StoredOptions::EffectsVolume() * 10);
    LayOutTabs();
    if (TempLangNoteText) {
        const int l = static_cast<int>(Locally_Manager::current_language);
        if (l >= 0 && l < Locally_Manager::kLanguages)
            TempLangNoteText->SetText(std::string(Locally_Manager::TempLangNote[static_cast<size_t>(l)]));
    }
    FitToScreen();
    const int current = static_cast<int>(Locally_Manager::current_language);
    if (current >= 0 && current < Locally_Manager::kLanguages && LangButtonsBg[static_cast<size_t>(current)])
        LangButtonsBg[static_cast<size_t>(current)]->SetColor({0.21176471f, 0.22352941f, 0.22745098f, 1});
    // SetLang raises this flag before it reloads the menu. It is cleared once used, so that a
    // later screen opens on the options again.
    if (Main_Menu_Script::LoadToLang) {
        ShowLang();
        Main_Menu_Script::LoadToLang = false;
    }
    Initialization = true;
}

// Fitted again whenever the window changes size or turns: a fit kept from
// the screen's first opening leaves the footer and the pages where they
// belonged on the old shape.
void Settings_Script::FitToScreen() {
    fittedWidth_ = Screen::width();
    fittedHeight_ = Screen::height();
    const float ratio = static_cast<float>(fittedWidth_) / static_cast<float>(fittedHeight_);
    if (Footer)
        Footer->anchoredPosition.y = LowersFooter(ratio, Locally_Manager::current_language) ? NarrowFooterY : WideFooterY;
    // Comes after the footer has its place, since FitPages measures up from it.
    FitPages();
}

// The pages take the room between the tabs and the footer.
void Settings_Script::FitPages() {
    const RectTransform* screen = GetComponent<RectTransform>();
    if (!PagesArea || !Footer || !screen) return;
    // With a screen 1080 units high and a footer 100 high at -440, top is 540 - 215 = 325 and
    // bottom is -440 + 50 + 20 = -370, so the pages get 695. The floor of 200 keeps a low screen
    // from giving a negative height.
    const float top = screen->size().y / 2 - PagesTop;
    const float bottom = Footer->anchoredPosition.y + Footer->sizeDelta.y / 2 + 20;
    PagesArea->sizeDelta.y = std::max(200.0f, top - bottom);
}

void Settings_Script::RefreshLabels() {
    SetLabel(MusicOnOffText, Label(StoredOptions::MusicMuted() ? L::off : L::on));
    SetLabel(PausePositionOnOffText, Label(StoredOptions::PauseOnRight() ? L::right : L::left));
    SetLabel(ShowJoystickOnOffText, Label(StoredOptions::ToggleOn(WORLD::MyPP::ShowJoystick) ? L::show : L::hide));
    SetLabel(ScreenFlashesOnOffText, Label(StoredOptions::ToggleOn(WORLD::MyPP::ScreenFlashes) ? L::on : L::off));
    SetLabel(PlayerTrailOnOffText, Label(StoredOptions::ToggleOn(WORLD::MyPP::PlayerTrail) ? L::show : L::hide));
    SetLabel(CameraShakeOnOffText, Label(StoredOptions::ToggleOn(WORLD::MyPP::CameraShake) ? L::on : L::off));
}

void Settings_Script::LayOutTabs() {
    float x = TabX, width = 0;
    for (size_t i = 0; i < TabButtons.size(); ++i) {
        RectTransform* tab = TabButtons[i];
        if (!tab) continue;
        x += width;
        // Each tab starts where the one before it ends. A first label 200.7 wide is cut to 200,
        // its tab is 235 wide at x 50, and the second tab starts at 285. A missing tab is skipped
        // and leaves no gap.
        const float label = TabTexts[i] ? std::trunc(TabTexts[i]->MeasuredWidth()) : 0;
        width = label + TabPadding;
        tab->anchorMin = tab->anchorMax = {0, 1};
        tab->pivot = {0, 1};
        tab->sizeDelta = {width, TabHeight};
        tab->anchoredPosition = {x, TabY};
    }
    if (MenuContent) MenuContent->sizeDelta = {MenuContentWidth(Locally_Manager::current_language), TabHeight};
}

void Settings_Script::OnDisable() {
    // Before SetUp the sliders do not hold the stored values yet, and writing them would overwrite
    // the player's options.
    if (!setUp_) return;
    KeyValueStore::Batch all(Store());
    // The sensitivity slider's change handler is empty, so this is where a new value reaches the
    // store.
    if (SensitivitySlider) Store().SetFloat(WORLD::MyPP::Sensitivity, SensitivitySlider->value() / 10);
    if (VibrationSlider) Store().SetFloat(WORLD::MyPP::Vibration, VibrationSlider->value() * 0.5f);
    if (MusicVolumeSlider) Store().SetFloat(WORLD::MyPP::MusicVolume, MusicVolumeSlider->value() / 10);
    if (EffectsVolumeSlider) Store().SetFloat(WORLD::MyPP::EffectsVolume, EffectsVolumeSlider->value() / 10);
}

void Settings_Script::Update() {
    const bool dialog = Reset_dialog_box && Reset_dialog_box->activeSelf();
    // Looked at each frame instead of on opening and closing, so the controls unlock however the
    // dialog was closed.
    if (CanvasGroup* g = Body ? Body->GetComponent<CanvasGroup>() : nullptr) g->interactable = !dialog;
    if (ScrollTime > 0) {
        ScrollTime -= Time::unscaledDeltaTime();
        if (ScrollTime <= 0) {
            ScrollTime = 0;
            Screen::SetTargetFrameRate(MenuFPS);
        }
    }
    if (Screen::width() != fittedWidth_ || Screen::height() != fittedHeight_) {
        FitToScreen();
        KeepSelectionInView();
    }
    // The keys move the selection (the screen is a navigation scope); the
    // list follows it.
    const Selectable* now = EventSystem::currentSelected();
    if (now != lastSelected_) {
        lastSelected_ = now;
        KeepSelectionInView();
    }
}

// Keys move the selection down a list longer than its window: the list
// follows, so the selected row is always seen.
void Settings_Script::KeepSelectionInView() {
    const Selectable* s = EventSystem::currentSelected();
    if (!s || !OptionsScroll || CurrentPage != SettingsPage) return;
    RectTransform* content = OptionsScroll->content.get();
    const RectTransform* view = OptionsScroll->viewport.get();
    const RectTransform* target = s->gameObject()->GetComponent<RectTransform>();
    if (!content || !view || !target) return;
    // Climbs the parents to see whether the selected control is inside the list. For a tab or a
    // footer button the climb ends at null and the list stays put.
    const Transform* up = target->transform();
    while (up && up != content->transform()) up = up->parent();
    if (!up) return;
    const Rect v = view->ScreenRect(), r = target->ScreenRect();
    float dy = 0;
    // dy is how far the row must move on the screen, positive for up: a row bottom at 100 in a
    // window whose bottom is at 140 needs 40. When a row sticks out at both ends the second test
    // wins and the bottom edges line up.
    if (r.yMax() > v.yMax()) dy = v.yMax() - r.yMax();
    if (r.y < v.y) dy = v.y - r.y;
    if (dy == 0) return;
    // dy is in screen units and anchoredPosition is not, so it is divided by the combined scale:
    // 40 at a scale of 2 moves the content by 20. A scale of zero moves nothing.
    const float k = content->canvasScale() * content->WorldScale();
    if (k > 0) content->anchoredPosition.y += dy / k;
    OnScroll_Changed();
}

// ---- pages -----------------------------------------------------------------------------

void Settings_Script::ResetMenu() {
    for (GameObject* p : Pages)
        if (p) p->SetActive(false);
    for (Text* t : TabTexts)
        if (t) t->SetAlpha(NotActiveAlpha);
}

// Everything is hidden and dimmed first, so one page and one bright tab remain whichever was open
// before. The tab's button is selected only while the screen is active in the hierarchy, so a
// hidden screen does not take the selection.
void Settings_Script::ShowPage(Page p) {
    ResetMenu();
    CurrentPage = p;
    if (GameObject* page = Pages[static_cast<size_t>(p)]) page->SetActive(true);
    if (Text* t = TabTexts[static_cast<size_t>(p)]) t->SetAlpha(1);
    // The keys' frame stays on the tab of the page shown.
    if (RectTransform* tab = TabButtons[static_cast<size_t>(p)])
        if (Button* b = tab->gameObject()->GetComponent<Button>(); b && gameObject()->activeInHierarchy()) b->Select();
}

void Settings_Script::ShowSettings() {
    ShowPage(SettingsPage);
    if (!ScreenVisitSettingsScreen) {
        ScreenVisitSettingsScreen = true;
        Analytics::ScreenVisit("SettingsScreen");
    }
}

void Settings_Script::ShowLang() {
    ShowPage(LangPage);
    if (!ScreenVisitLangScreen) {
        ScreenVisitLangScreen = true;
        Analytics::ScreenVisit("LangScreen");
    }
}

void Settings_Script::ShowStats() {
    ShowPage(StatsPage);
    static const char* const kStats[8] = {"PlayT", "MRunT", "TRuns", "PUColl", "HColl", "HLost", "BossD", "ChallC"};
    SetLabel(StatsTextLines[0], WORLD::TimeToString(static_cast<int>(Points_Manager::MaxTotalTime)));
    for (size_t i = 0; i < 8; ++i) SetLabel(StatsTextLines[i + 1], Stats_Manager::ToString(kStats[i]));
    // The best runs, one a line: place, time, day, the level played at, the run's points.
    const std::vector<BestRuns::Run> best = BestRuns::Load();
    SetLabel(BestRunsTitle, best.empty() ? "" : Locally_Manager::GetLocally(L::BestRuns));
    for (size_t i = 0; i < BestRunLines.size(); ++i) {
        std::string text;
        if (i < best.size()) {
            const BestRuns::Run& r = best[i];
            text = std::to_string(i + 1) + ".   " + WORLD::TimeToString(static_cast<int>(r.seconds)) + "    " +
                   BestRuns::DateText(r.date) + "    " + std::to_string(r.level) + "    +" + std::to_string(r.points);
        }
        SetLabel(BestRunLines[i], text);
    }
    // Each row takes 70 units. The nine totals alone give 10 + 630 + 20 = 660; three runs add a
    // title and three lines, so 13 rows give 940.
    if (StatsList) StatsList->sizeDelta.y = 10 + 70 * static_cast<float>(9 + (best.empty() ? 0 : 1 + best.size())) + 20;
}

void Settings_Script::ShowRate() { ShowPage(RatePage); }
void Settings_Script::ShowCredits() { ShowPage(CreditsPage); }

void Settings_Script::SetLang(Lang language) {
    if (language == Locally_Manager::current_language) return;
    Locally_Manager::current_language = language;
    Store().SetString(WORLD::MyPP::SLang, std::string(Locally_Manager::LanguageCode(language)));
    // Must be set before the load, because the new screen's SetUp reads it to return the player to
    // the language page.
    Main_Menu_Script::LoadToLang = true;
    // Every text is made again in the new language.
    SceneManager::Get().LoadScene(SceneNumbers::MainMenu);
}

// ---- options ---------------------------------------------------------------------------

void Settings_Script::OnMusic_Button_press() {
    // Read before DoMute changes it. The label shows the state after the press, so a stored 0,
    // music playing, turns into off.
    const int m = Store().GetInt(WORLD::MyPP::MusicMute, 0);
    SetLabel(MusicOnOffText, Label(m == 0 ? L::off : L::on));
    if (SoundLibrary::instance)
        SoundLibrary::instance->DoMute();  // it stores the switch itself
    else
        Store().SetInt(WORLD::MyPP::MusicMute, m == 0 ? 1 : 0);
}

void Settings_Script::OnPausePosition_Button_press() {
    const bool right = !StoredOptions::PauseOnRight();
    Store().SetInt(WORLD::MyPP::PausePosition, right ? 1 : 0);
    SetLabel(PausePositionOnOffText, Label(right ? L::right : L::left));
}

void Settings_Script::OnShowJoystick_Button_press() {
    SetLabel(ShowJoystickOnOffText, Label(FlipToggle(WORLD::MyPP::ShowJoystick) ? L::show : L::hide));
}

void Settings_Script::OnScreenFlashes_Button_press() {
    SetLabel(ScreenFlashesOnOffText, Label(FlipToggle(WORLD::MyPP::ScreenFlashes) ? L::on : L::off));
}

void Settings_Script::OnPlayerTrail_Button_press() {
    SetLabel(PlayerTrailOnOffText, Label(FlipToggle(WORLD::MyPP::PlayerTrail) ? L::show : L::hide));
}

void Settings_Script::OnCameraShake_Button_press() {
    SetLabel(CameraShakeOnOffText, Label(FlipToggle(WORLD::MyPP::CameraShake) ? L::on : L::off));
}

void Settings_Script::OnVibrationSlider_Changed() {
    if (!Initialization || !VibrationSlider) return;
    Vibration_Manager::ChangeVibrationMultiplier(VibrationSlider->value() * 0.5f);
}

// Until SetUp has finished, a change is dropped; it would write a slider's initial position over
// the stored volume.
void Settings_Script::OnVolumeSlider_Changed() {
    // The mixer reads the stored volumes; they are stored as they move so
    // that a mixer running now hears the change at once.
    if (!Initialization) return;
    if (MusicVolumeSlider) Store().SetFloat(WORLD::MyPP::MusicVolume, MusicVolumeSlider->value() / 10);
    if (EffectsVolumeSlider) Store().SetFloat(WORLD::MyPP::EffectsVolume, EffectsVolumeSlider->value() / 10);
}

void Settings_Script::OnScroll_Changed() {
    // The rate is raised only when no countdown is running, but each scroll starts the three
    // seconds again, so it drops back three seconds after the last movement.
    if (ScrollTime <= 0) Screen::SetTargetFrameRate(ScrollFPS);
    ScrollTime = ScrollSeconds;
}

void Settings_Script::ShowReset_dialog_box() {
    if (!Reset_dialog_box) return;
    // Nothing behind the dialog stays selected; Update then locks Body for as long as the dialog
    // is active.
    EventSystem::SetSelected(nullptr);
    Reset_dialog_box->SetActive(true);
}

bool Settings_Script::CloseDialog() {
    if (!Reset_dialog_box || !Reset_dialog_box->activeSelf()) return false;
    // The dialog's own script closes it if there is one, so its closing steps are not bypassed;
    // otherwise the object is simply switched off.
    if (auto* d = Reset_dialog_box->GetComponent<Reset_dialog_box_Script>())
        d->Close_Dialog();
    else
        Reset_dialog_box->SetActive(false);
    return true;
}

void Settings_Script::OnRate_Button_press() { RateBox_script::DoRate(100); }
void Settings_Script::OnPrivacy_Button_press() { OpenAddress::Open(AppAddresses::PrivacyPolicy); }
void Settings_Script::OnTwitter_Button_press() { OpenAddress::Open(AppAddresses::SocialPage); }
