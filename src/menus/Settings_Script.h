#pragma once
#include <array>
#include <string>
#include <vector>

#include "locale/Locally_Manager.h"
#include "platform/core/ClassState.h"
#include "platform/scene/Component.h"

class Button;
class Selectable;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Slider;
class Text;

// The settings screen of the main menu: five pages chosen by a row of tabs
// (the player's options, language, statistics, rate, credits). It writes
// the options to the store, lays the tabs out to fit the language and
// opens the guarded progress reset.
class Settings_Script : public Component {
private:
    struct ClassWide {
        bool ScreenVisitSettingsScreen = false;  // reported since the app was launched
        bool ScreenVisitLangScreen = false;
    };
    static inline ClassState<ClassWide> state_;

public:
    static inline bool& ScreenVisitSettingsScreen = state_.value.ScreenVisitSettingsScreen;
    static inline bool& ScreenVisitLangScreen = state_.value.ScreenVisitLangScreen;

    enum Page { SettingsPage = 0, LangPage, StatsPage, RatePage, CreditsPage, PageCount };

    // ---- scene references, one entry per page in Page order --------------------------
    std::array<Text*, PageCount> TabTexts{};                // SettingsText, LangText, StatsText, RateText, CreditsText
    std::array<RectTransform*, PageCount> TabButtons{};     // SettingsButton, LangButton, ...
    std::array<GameObject*, PageCount> Pages{};             // Settings, Lang, Stats, Rate, Credits
    std::array<Text*, 9> StatsTextLines{};                  // the value column of the statistics page
    // Below the totals, which scroll with them: the best runs' title and a line per run.
    RectTransform* StatsList = nullptr;
    Text* BestRunsTitle = nullptr;
    std::array<Text*, 10> BestRunLines{};                   // place, time, date, level, points
    std::array<Image*, Locally_Manager::kLanguages> LangButtonsBg{};
    Text* TempLangNoteText = nullptr;
    Text* MusicOnOffText = nullptr;
    Text* PausePositionOnOffText = nullptr;
    Text* ShowJoystickOnOffText = nullptr;
    Text* ScreenFlashesOnOffText = nullptr;
    Text* PlayerTrailOnOffText = nullptr;
    Text* CameraShakeOnOffText = nullptr;
    Slider* SensitivitySlider = nullptr;
    Slider* VibrationSlider = nullptr;
    Slider* MusicVolumeSlider = nullptr;
    Slider* EffectsVolumeSlider = nullptr;
    RectTransform* Footer = nullptr;       // the lower strip of buttons
    RectTransform* MenuContent = nullptr;  // the strip of tabs, as wide as the language needs
    ScrollRect* OptionsScroll = nullptr;   // the settings page's list
    GameObject* Reset_dialog_box = nullptr;
    GameObject* Body = nullptr;            // tabs, pages and footer: locked while the dialog is up
    RectTransform* PagesArea = nullptr;    // fitted between the tabs and the footer
    Button* FirstButton = nullptr;         // where the keys start: the first tab

    // ---- state --------------------------------------------------------------------------
    static constexpr float NotActiveAlpha = 0.25f;  // labels of the tabs not selected
    bool Initialization = false;  // set-up done: slider changes before it are not applied
    float ScrollTime = 0;         // seconds left at the raised frame rate after a scroll
    Page CurrentPage = SettingsPage;
    static constexpr int ScrollFPS = 60, MenuFPS = 10;
    static constexpr float ScrollSeconds = 3;
    // Tab layout: the first tab's place, the room around a label, the tabs' height.
    static constexpr float TabX = 50, TabY = -40, TabPadding = 35, TabHeight = 135;
    // Footer place (centre-anchored) on wide and on narrow screens; the
    // pages start this far below the screen's top.
    static constexpr float WideFooterY = -440, NarrowFooterY = -255, PagesTop = 215;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // ---- operations of the screen's buttons -------------------------------------------
    void ShowSettings();
    void ShowLang();
    void ShowStats();
    void ShowRate();
    void ShowCredits();
    void ResetMenu();
    void SetLang(Locally_Manager::Languages language);
    void OnMusic_Button_press();
    void OnPausePosition_Button_press();
    void OnShowJoystick_Button_press();
    void OnScreenFlashes_Button_press();
    void OnPlayerTrail_Button_press();
    void OnCameraShake_Button_press();
    void OnSensitivitySlider_Changed() {}
    void OnVibrationSlider_Changed();
    void OnVolumeSlider_Changed();
    void OnScroll_Changed();
    void OnResetProgress_Button_press() { ShowReset_dialog_box(); }
    void ShowReset_dialog_box();
    void OnRate_Button_press();
    void OnPrivacy_Button_press();
    void OnTwitter_Button_press();

    // Escape: an open reset dialog closes first. True when it did.
    bool CloseDialog();

    // The width of the tab strip for a language.
    static float MenuContentWidth(Locally_Manager::Languages language);
    // Whether a screen of width / height `ratio` lowers the footer.
    static bool LowersFooter(float ratio, Locally_Manager::Languages language);

private:
    void SetUp();
    void ShowPage(Page p);
    void LayOutTabs();
    // The footer's place and the pages' room for the screen's shape now.
    void FitToScreen();
    void FitPages();
    void RefreshLabels();
    void KeepSelectionInView();
    static std::string Label(Locally_Manager::LType row);

    bool setUp_ = false;
    const Selectable* lastSelected_ = nullptr;
    int fittedWidth_ = 0, fittedHeight_ = 0;  // the screen FitToScreen last fitted
};
