// The settings screen: every option's toggle and stored value, the sliders,
// the tabs, the language change, the statistics page, and the guarded
// progress reset.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <functional>

#include "menus/MainMenuFixture.h"
#include "menus/Reset_dialog_box_Script.h"
#include "menus/Settings_Script.h"
#include "menus/StoredOptions.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "powerups/PowerUp_Manager.h"
#include "powerups/Vibration_Manager.h"
#include "progress/Points_Manager.h"
#include "progress/Stats_Manager.h"

namespace {
using Lang = Locally_Manager::Languages;
// The screen reads this same global store, so what a test writes before OpenSettings is what the
// screen shows.
KeyValueStore& Store() { return KeyValueStore::Global(); }

class SettingsTest : public MainMenuTest {
protected:
    // Looked up through main() on each call, so it still finds the right script after a language
    // change or a scene load has replaced the menu.
    Settings_Script& settings() const { return *main()->Settings; }
    Reset_dialog_box_Script& dialog() const {
        return *settings().Reset_dialog_box->GetComponent<Reset_dialog_box_Script>();
    }
    // Stored values and the language have to be set before this call, since the tests expect the
    // screen to show them as soon as it opens. The default size is a wide window.
    void OpenSettings(int width = 1280, int height = 720) {
        OpenMenu(width, height);
        main()->ShowSettingsScreen();
        Frames(1);
        ASSERT_EQ(main()->UIState, MS::Settings_screen);
    }
    // The order the icons show, as button numbers 0..3.
    std::vector<int> ShownOrder() const {
        // Each letter of the pattern becomes its distance from 'A', so B, D, A, C gives 1, 3, 0,
        // 2. The position in the result is the place on screen, and the value is the button to tap
        // there.
        std::vector<int> order;
        for (char c : dialog().IconsPatern) order.push_back(c - 'A');
        return order;
    }
    // Goes through the dialog's first step to the one with the letter buttons, which TapLetter
    // needs. The assertion ends only this helper, not the calling test.
    void OpenConfirm() {
        settings().OnResetProgress_Button_press();
        Frames(1);
        Tap(Child(settings().Reset_dialog_box, "Reset"));
        ASSERT_TRUE(dialog().confirm_dialog_box->activeSelf());
    }
    // The index is the button's own letter, not its place on screen: 0 taps "RButton A" wherever
    // the shuffle has put it.
    void TapLetter(int i) { Tap(Child(settings().Reset_dialog_box, std::string("RButton ") + static_cast<char>('A' + i))); }
};

// The pointers to members name the handler and the label of one option, so a single test body can
// serve all the toggles.
struct ToggleCase {
    const char* name;
    const char* key;
    int stored;  // -1: nothing stored
    void (Settings_Script::*press)();
    Text* Settings_Script::*label;
    const char* labelBefore;
    int storedAfter;
    const char* labelAfter;
};

class SettingsToggles : public SettingsTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(SettingsToggles, LabelFromTheStoreThenOneTapStoresAndRelabels) {
    const ToggleCase& c = GetParam();
    // With nothing stored the key stays absent, and the first label is then the option's default.
    if (c.stored >= 0) Store().SetInt(c.key, c.stored);
    OpenSettings();
    Settings_Script& s = settings();
    EXPECT_EQ((s.*c.label)->text(), c.labelBefore);
    (s.*c.press)();
    // No case expects -99, so getting it back means the press stored nothing under this key.
    EXPECT_EQ(Store().GetInt(c.key, -99), c.storedAfter);
    EXPECT_EQ((s.*c.label)->text(), c.labelAfter);
}

using S = Settings_Script;
// The stored number does not mean the same for every option: 1 turns music off and puts the pause
// button on the right, but turns the joystick, flashes, trail and shake on. The joystick's 3 and
// the flashes' 5 read as off, so the press stores 1 rather than 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsToggles,
    ::testing::Values(
        ToggleCase{"MusicOnMutes", "MusicMute", -1, &S::OnMusic_Button_press, &S::MusicOnOffText, "ON", 1, "OFF"},
        ToggleCase{"MusicMutedPlays", "MusicMute", 1, &S::OnMusic_Button_press, &S::MusicOnOffText, "OFF", 0, "ON"},
        ToggleCase{"PauseLeftToRight", "PausePosition", -1, &S::OnPausePosition_Button_press,
                   &S::PausePositionOnOffText, "LEFT", 1, "RIGHT"},
        ToggleCase{"PauseRightToLeft", "PausePosition", 1, &S::OnPausePosition_Button_press,
                   &S::PausePositionOnOffText, "RIGHT", 0, "LEFT"},
        ToggleCase{"JoystickShownHides", "ShowJoystick", -1, &S::OnShowJoystick_Button_press, &S::ShowJoystickOnOffText,
                   "SHOW", 0, "HIDE"},
        ToggleCase{"JoystickOddValueIsHidden", "ShowJoystick", 3, &S::OnShowJoystick_Button_press,
                   &S::ShowJoystickOnOffText, "HIDE", 1, "SHOW"},
        ToggleCase{"FlashesOnTurnOff", "ScreenFlashes", 1, &S::OnScreenFlashes_Button_press, &S::ScreenFlashesOnOffText,
                   "ON", 0, "OFF"},
        ToggleCase{"FlashesFiveReadsOff", "ScreenFlashes", 5, &S::OnScreenFlashes_Button_press,
                   &S::ScreenFlashesOnOffText, "OFF", 1, "ON"},
        ToggleCase{"TrailHiddenShows", "PlayerTrail", 0, &S::OnPlayerTrail_Button_press, &S::PlayerTrailOnOffText,
                   "HIDE", 1, "SHOW"},
        ToggleCase{"TrailShownHides", "PlayerTrail", -1, &S::OnPlayerTrail_Button_press, &S::PlayerTrailOnOffText,
                   "SHOW", 0, "HIDE"},
        ToggleCase{"ShakeOnTurnsOff", "CameraShake", -1, &S::OnCameraShake_Button_press, &S::CameraShakeOnOffText, "ON",
                   0, "OFF"},
        ToggleCase{"ShakeOddValueIsOff", "CameraShake", -4, &S::OnCameraShake_Button_press, &S::CameraShakeOnOffText,
                   "ON", 0, "OFF"}));

TEST_F(SettingsTest, TheValueButtonsOfTheListCallTheirToggles) {
    OpenSettings();
    // The music row: tapping its value button is the same as the operation.
    Text* label = settings().MusicOnOffText;
    // The label sits inside its button, so the tap goes to the label's parent.
    Tap(label->transform()->parent()->gameObject());
    EXPECT_EQ(Store().GetInt("MusicMute", -1), 1);
    EXPECT_EQ(label->text(), "OFF");
}

// The sliders use other scales than the store: sensitivity is shown times 10 and vibration times
// 2. Stored values of 0.2 and 0.8 therefore show as 2 and 1.6, and the stored range 0 to 1 becomes
// 0 to 10 and 0 to 2.
struct SliderCase {
    const char* name;
    float storedSensitivity, storedVibration;
    float sensitivitySlider, vibrationSlider;  // what the sliders show
};

class SettingsSliders : public SettingsTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SettingsSliders, ShowTheStoredValuesHeldToTheirRanges) {
    const SliderCase& c = GetParam();
    // NAN stands for nothing stored. It has to be tested with isnan, because NAN compares unequal
    // even to itself.
    if (!std::isnan(c.storedSensitivity)) Store().SetFloat("Sensitivity", c.storedSensitivity);
    if (!std::isnan(c.storedVibration)) Store().SetFloat("Vibration", c.storedVibration);
    OpenSettings();
    EXPECT_FLOAT_EQ(settings().SensitivitySlider->value(), c.sensitivitySlider);
    EXPECT_FLOAT_EQ(settings().VibrationSlider->value(), c.vibrationSlider);
}

// Without stored values the sensitivity slider stands in the middle at 5 and vibration at 0. A
// stored 7 or 3 ends at the top of its slider, and negative values end at 0.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsSliders,
                         ::testing::Values(SliderCase{"Defaults", NAN, NAN, 5, 0},
                                           SliderCase{"InRange", 0.2f, 0.8f, 2, 1.6f},
                                           SliderCase{"AboveRange", 7, 3, 10, 2},
                                           SliderCase{"BelowRange", -1, -0.5f, 0, 0}));

TEST_F(SettingsTest, StoredOptionsHoldOddValuesToTheirRanges) {
    Store().SetFloat("Sensitivity", 12);
    Store().SetFloat("Vibration", -2);
    Store().SetFloat("MusicVolume", 1.5f);
    // Text under a key that is read as a number must not break the reader: the volume then comes
    // out as full, 1, until a real number is stored.
    Store().SetString("EffectsVolume", "loud");
    EXPECT_FLOAT_EQ(StoredOptions::Sensitivity(), 1);
    EXPECT_FLOAT_EQ(StoredOptions::Vibration(), 0);
    EXPECT_FLOAT_EQ(StoredOptions::MusicVolume(), 1);
    EXPECT_FLOAT_EQ(StoredOptions::EffectsVolume(), 1);
    Store().SetFloat("EffectsVolume", 0.25f);
    EXPECT_FLOAT_EQ(StoredOptions::EffectsVolume(), 0.25f);
}

TEST_F(SettingsTest, LeavingTheScreenStoresTheSliders) {
    OpenSettings();
    settings().SensitivitySlider->SetValue(8);
    settings().VibrationSlider->SetValue(1.5f);
    settings().MusicVolumeSlider->SetValue(3);
    settings().EffectsVolumeSlider->SetValue(6);
    // The stored values are checked only after Escape has led back to the title. Each slider is
    // scaled down on the way: 8 of 10 is stored as 0.8, and vibration's 1.5 of 2 as 0.75.
    PressKey(KeyCode::Escape);
    ASSERT_EQ(main()->UIState, MS::Title_screen);
    EXPECT_FLOAT_EQ(Store().GetFloat("Sensitivity", -1), 0.8f);
    EXPECT_FLOAT_EQ(Store().GetFloat("Vibration", -1), 0.75f);
    EXPECT_FLOAT_EQ(Store().GetFloat("MusicVolume", -1), 0.3f);
    EXPECT_FLOAT_EQ(Store().GetFloat("EffectsVolume", -1), 0.6f);
}

// The multiplier follows the slider while the screen is still open, without waiting for the values
// to be stored on leaving. It is half the slider's value, so 2 gives 1 and 0.5 gives 0.25.
TEST_F(SettingsTest, TheVibrationSliderActsAtOnce) {
    OpenSettings();
    settings().VibrationSlider->SetValue(2);
    EXPECT_FLOAT_EQ(Vibration_Manager::VibrationMultiplier(), 1.0f);
    settings().VibrationSlider->SetValue(0.5f);
    EXPECT_FLOAT_EQ(Vibration_Manager::VibrationMultiplier(), 0.25f);
}

TEST_F(SettingsTest, TabsFollowEachOtherAndOnlyTheShownOneIsBright) {
    OpenSettings();
    Settings_Script& s = settings();
    EXPECT_EQ(s.TabButtons[0]->anchoredPosition, Vector2(Settings_Script::TabX, Settings_Script::TabY));
    // Each tab starts where the one before it ends, so a change in one width moves all the tabs
    // after it.
    for (size_t i = 1; i < s.TabButtons.size(); ++i) {
        const RectTransform* prev = s.TabButtons[i - 1];
        EXPECT_FLOAT_EQ(s.TabButtons[i]->anchoredPosition.x, prev->anchoredPosition.x + prev->sizeDelta.x) << i;
        EXPECT_FLOAT_EQ(s.TabButtons[i]->sizeDelta.y, Settings_Script::TabHeight);
        // The text width loses its fraction before the padding is added: a measured 83.7 counts as
        // 83.
        EXPECT_FLOAT_EQ(s.TabButtons[i]->sizeDelta.x,
                        std::trunc(s.TabTexts[i]->MeasuredWidth()) + Settings_Script::TabPadding);
    }
    s.ShowStats();
    for (int i = 0; i < Settings_Script::PageCount; ++i) {
        EXPECT_EQ(s.Pages[static_cast<size_t>(i)]->activeSelf(), i == Settings_Script::StatsPage) << i;
        // The brightness is the text's alpha: 1 for the page shown and 0.25 for the others.
        EXPECT_FLOAT_EQ(s.TabTexts[static_cast<size_t>(i)]->color.a, i == Settings_Script::StatsPage ? 1.0f : 0.25f);
    }
}

TEST_F(SettingsTest, TabStripWidthAndFooterFollowTheLanguage) {
    EXPECT_FLOAT_EQ(Settings_Script::MenuContentWidth(Lang::eng), 935);
    EXPECT_FLOAT_EQ(Settings_Script::MenuContentWidth(Lang::ger), 1110);
    EXPECT_FLOAT_EQ(Settings_Script::MenuContentWidth(Lang::pt), 1220);
    // Shape and language decide together. At 1.6 the English strip fits beside the footer's normal
    // place but the longer German one does not, and at 16:9 the German one fits too.
    EXPECT_FALSE(Settings_Script::LowersFooter(1.6f, Lang::eng));
    EXPECT_TRUE(Settings_Script::LowersFooter(1.6f, Lang::ger));
    EXPECT_FALSE(Settings_Script::LowersFooter(16.0f / 9, Lang::ger));
    // Set before the menu opens, so that the strip is measured for Portuguese from the start.
    Locally_Manager::current_language = Lang::pt;
    OpenSettings(720, 1280);
    EXPECT_FLOAT_EQ(settings().MenuContent->sizeDelta.x, 1220);
    EXPECT_FLOAT_EQ(settings().Footer->anchoredPosition.y, Settings_Script::NarrowFooterY);
}

// The footer and the pages are fitted to the window's shape again when it
// changes size or turns while the screen is open.
struct SettingsResizeCase {
    const char* name;
    int width, height, toWidth, toHeight;
    float footerY;
};

class SettingsAfterResize : public SettingsTest, public ::testing::WithParamInterface<SettingsResizeCase> {};

TEST_P(SettingsAfterResize, FooterAndPagesFitTheNewShape) {
    const SettingsResizeCase& c = GetParam();
    OpenSettings(c.width, c.height);
    // The size changes while the screen is already open, and the one frame after it is all the
    // screen gets to fit itself again.
    Screen::SetSize(c.toWidth, c.toHeight);
    Frames(1);
    Settings_Script& s = settings();
    EXPECT_FLOAT_EQ(s.Footer->anchoredPosition.y, c.footerY);
    // The pages end just above the footer, so no row hides under it and no room is left unused.
    const Rect pages = s.PagesArea->WorldRect(), footer = s.Footer->WorldRect();
    // The y axis points up, so y plus height is the footer's top edge and the gap runs from there
    // to the bottom of the pages. A negative gap would mean that they overlap.
    const float gap = pages.y - (footer.y + footer.height);
    EXPECT_GE(gap, 0.0f);
    EXPECT_LE(gap, 40.0f);
}

// A square window counts as narrow here. The names become part of the test names, where GoogleTest
// takes only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SettingsAfterResize,
    ::testing::Values(SettingsResizeCase{"WideTurnedNarrow", 1920, 1080, 1080, 1920, Settings_Script::NarrowFooterY},
                      SettingsResizeCase{"NarrowTurnedWide", 1080, 1920, 1920, 1080, Settings_Script::WideFooterY},
                      SettingsResizeCase{"WideToSquare", 1280, 720, 900, 900, Settings_Script::NarrowFooterY}),
    [](const ::testing::TestParamInfo<SettingsResizeCase>& i) { return std::string(i.param.name); });

TEST_F(SettingsTest, ALanguageChangeStoresItAndReopensOnTheLanguagePage) {
    OpenSettings();
    settings().ShowLang();
    // The tap loads the menu scene again, so the checks below fetch main() and settings() anew
    // instead of keeping a reference from before it.
    Tap(Child(settings().gameObject(), "Lang 3"));  // Deutsch
    Frames(1);
    EXPECT_EQ(Locally_Manager::current_language, Lang::ger);
    EXPECT_EQ(Store().GetString("SLang"), "ger");
    ASSERT_NE(main(), nullptr);
    Frames(1);
    EXPECT_EQ(main()->UIState, MS::Settings_screen);
    EXPECT_EQ(settings().CurrentPage, Settings_Script::LangPage);
    // The request to open on the language page has been used up by now, so it cannot steer a later
    // load.
    EXPECT_FALSE(Main_Menu_Script::LoadToLang);
    EXPECT_EQ(settings().MusicOnOffText->text(), "AN");
    // The same language again changes nothing.
    const int loads = SceneManager::Get().sceneLoads();
    settings().SetLang(Lang::ger);
    Frames(1);
    EXPECT_EQ(SceneManager::Get().sceneLoads(), loads);
}

TEST_F(SettingsTest, TheStatisticsPageShowsTheRecord) {
    // The record is shown in whole seconds with the fraction dropped: 125.6 appears as 125, not
    // 126.
    Points_Manager::MaxTotalTime = 125.6f;
    Stats_Manager::Init();
    for (int i = 0; i < 5; ++i) Stats_Manager::Add("TRuns");
    for (int i = 0; i < 2; ++i) Stats_Manager::Add("HLost");
    OpenSettings();
    settings().ShowStats();
    EXPECT_EQ(settings().StatsTextLines[0]->text(), WORLD::TimeToString(125));
    EXPECT_EQ(settings().StatsTextLines[3]->text(), "5");
    EXPECT_EQ(settings().StatsTextLines[6]->text(), "2");
}

// A single scroll covers 150 frames but not 190. At the second check 300 frames have passed since
// the first scroll, so the rate is still raised only because the second scroll started the time
// again.
TEST_F(SettingsTest, ScrollingRaisesTheFrameRateForThreeSeconds) {
    OpenSettings();
    settings().OnScroll_Changed();
    EXPECT_EQ(Screen::targetFrameRate(), Settings_Script::ScrollFPS);
    Frames(150);
    settings().OnScroll_Changed();  // a new scroll restarts the three seconds
    Frames(150);
    EXPECT_EQ(Screen::targetFrameRate(), Settings_Script::ScrollFPS);
    Frames(40);
    EXPECT_EQ(Screen::targetFrameRate(), Settings_Script::MenuFPS);
}

// ---- the reset dialog ------------------------------------------------------------------

TEST_F(SettingsTest, TheIconsAndButtonsAreLaidOutInTheirShuffledOrder) {
    OpenSettings();
    settings().OnResetProgress_Button_press();
    Frames(1);
    const Reset_dialog_box_Script& d = dialog();
    // The index is the place from left to right and the letter says which object stands there.
    // Icons and buttons have separate orders, so the position of an icon tells nothing about its
    // button. The icons land at -90, -30, 30 and 90, the buttons at -200, -67, 66 and 199.
    for (int i = 0; i < 4; ++i) {
        const int icon = d.IconsPatern[static_cast<size_t>(i)] - 'A';
        const int button = d.ButtonsPatern[static_cast<size_t>(i)] - 'A';
        EXPECT_FLOAT_EQ(d.RIcons[static_cast<size_t>(icon)]->anchoredPosition.x, 60.0f * static_cast<float>(i) - 90);
        EXPECT_FLOAT_EQ(d.RButtons[static_cast<size_t>(button)]->anchoredPosition.x, 133.0f * static_cast<float>(i) - 200);
    }
}

TEST_F(SettingsTest, EachLoadOfTheMenuShufflesTheOrderAnew) {
    OpenSettings();
    settings().OnResetProgress_Button_press();
    Frames(1);
    // Held as a copy, because the dialog it came from is replaced by the scene loads below.
    const auto first = dialog().IconsPatern;
    // Closing and reopening in the same visit keeps the order.
    dialog().Close_Dialog();
    settings().OnResetProgress_Button_press();
    Frames(1);
    EXPECT_EQ(dialog().IconsPatern, first);
    bool changed = false;
    // A new shuffle can repeat the old order by chance, so up to eight loads are tried and the
    // loop ends at the first that differs.
    for (int visit = 0; visit < 8 && !changed; ++visit) {
        SceneManager::Get().LoadScene(Scenes::MainMenu);
        Frames(1);
        main()->ShowSettingsScreen();
        Frames(1);
        settings().OnResetProgress_Button_press();
        Frames(1);
        changed = dialog().IconsPatern != first;
    }
    EXPECT_TRUE(changed);
}

TEST_F(SettingsTest, AWrongTapAfterThreeRightOnesStartsOver) {
    OpenSettings();
    OpenConfirm();
    const std::vector<int> order = ShownOrder();
    for (int i = 0; i < 3; ++i) TapLetter(order[static_cast<size_t>(i)]);
    EXPECT_EQ(dialog().Progress, 3);
    // RIconsSR is indexed by letter, like the buttons, so the shown order has to be translated to
    // find the icon that turned red.
    EXPECT_EQ(dialog().RIconsSR[static_cast<size_t>(order[0])]->color, Reset_dialog_box_Script::ColorRed);
    TapLetter(order[0]);  // wrong: the fourth icon was due
    // The wrong tap is also the letter that starts the order, yet Progress goes to 0 and not to 1:
    // a wrong tap is not taken as the first of a new try.
    EXPECT_EQ(dialog().Progress, 0);
    for (const Image* img : dialog().RIconsSR) EXPECT_EQ(img->color, Reset_dialog_box_Script::ColorGray);
    EXPECT_FALSE(dialog().resetcomplite);
}

TEST_F(SettingsTest, AHalfDoneOrderDoesNotSurviveClosingTheDialog) {
    OpenSettings();
    OpenConfirm();
    const std::vector<int> order = ShownOrder();
    for (int i = 0; i < 3; ++i) TapLetter(order[static_cast<size_t>(i)]);
    PressKey(KeyCode::Escape);  // closes the dialog, not the screen
    EXPECT_FALSE(settings().Reset_dialog_box->activeSelf());
    EXPECT_EQ(main()->UIState, MS::Settings_screen);
    OpenConfirm();
    // This is the one tap that was still due before closing. The order is kept through a
    // reopening, so it would finish the reset if the three earlier taps still counted.
    TapLetter(order[3]);
    EXPECT_EQ(dialog().Progress, 0);
    EXPECT_FALSE(dialog().resetcomplite);
}

TEST_F(SettingsTest, OnlyTheShownOrderResets) {
    OpenSettings();
    OpenConfirm();
    const std::vector<int> order = ShownOrder();
    // Every order but the shown one, tapped whole, never resets.
    std::vector<int> other = {0, 1, 2, 3};
    // Starting from the sorted order, next_permutation reaches all 24 orders and then returns
    // false, so 23 wrong ones are tapped.
    do {
        // In a do-while loop, continue jumps to the condition, so the shown order is skipped
        // without stopping the walk.
        if (other == order) continue;
        for (int b : other) TapLetter(b);
        ASSERT_FALSE(dialog().resetcomplite);
        // Each try from the start, as a player who goes back and comes again.
        Tap(Child(settings().Reset_dialog_box, "Back"));
        // Going back between tries keeps taps from carrying over. If the shown order is 0, 1, 2,
        // 3, tapping 1, 2, 3, 0 ends on a right first letter, and the next try would begin one tap
        // ahead.
        Tap(Child(settings().Reset_dialog_box, "Reset"));
    } while (std::next_permutation(other.begin(), other.end()));
}

TEST_F(SettingsTest, TheRightOrderClearsEveryProgressKeyAndNothingElse) {
    KeyValueStore& kv = Store();
    // The progress values are all different from 0, so a key that the reset missed keeps a value
    // that the checks below reject.
    kv.SetInt("TotalSCORE", 4000);
    kv.SetInt("SkillPointLevel", 9);
    kv.SetInt("MaxTotalTime", 300);
    for (int n = 0; n < 6; ++n) kv.SetInt("PU" + std::to_string(n) + "SP", 2);
    kv.SetInt("PowerUpsAvailable", 4);
    kv.SetString("Stats", "{\"TRuns\":5}");
    kv.SetString("Challenges", "1,2");
    kv.SetString("CurrentChallenges", "3,4,5");
    kv.SetInt("RateState", 7);
    kv.SetInt("TapForDescription", 1);
    // Options and the language are not progress.
    kv.SetInt("MusicMute", 1);
    // Options such as the pause button on the right and the hidden joystick differ from their
    // defaults, so a reset that reached them would be noticed.
    kv.SetInt("PausePosition", 1);
    kv.SetInt("ShowJoystick", 0);
    kv.SetFloat("Sensitivity", 0.9f);
    kv.SetFloat("Vibration", 0.5f);
    kv.SetInt("ScreenFlashes", 0);
    kv.SetInt("PlayerTrail", 0);
    kv.SetInt("CameraShake", 0);
    kv.SetFloat("MusicVolume", 0.4f);
    kv.SetString("SLang", "eng");
    // Brings the stored progress into the static fields as well, so the reset has old values to
    // clear in memory and not only in the store.
    Points_Manager::LoadFromStore(true);
    OpenSettings();
    OpenConfirm();
    // ShownOrder is called once, before the first tap, so the loop walks a fixed copy while the
    // dialog changes.
    for (int b : ShownOrder()) TapLetter(b);
    ASSERT_TRUE(dialog().resetcomplite);
    EXPECT_TRUE(dialog().complete_dialog_box->activeSelf());

    // The fallback of -1 tells a key written as 0 from one that was removed: the reset has to
    // store the zeros.
    EXPECT_EQ(kv.GetInt("TotalSCORE", -1), 0);
    EXPECT_EQ(kv.GetInt("SkillPointLevel", -1), 0);
    EXPECT_EQ(kv.GetInt("MaxTotalTime", -1), 0);
    for (int n = 0; n < 6; ++n) EXPECT_EQ(kv.GetInt("PU" + std::to_string(n) + "SP", -1), 0) << n;
    EXPECT_EQ(kv.GetInt("PowerUpsAvailable", -1), 0);
    EXPECT_EQ(kv.GetString("Stats"), "");
    // No challenge done, and a first set drawn at once.
    EXPECT_EQ(kv.GetString("Challenges"), "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    const std::string slots = kv.GetString("CurrentChallenges");
    // Five commas separate six slots. The line after it asks that at least one of them holds a
    // challenge.
    EXPECT_EQ(std::count(slots.begin(), slots.end(), ','), 5) << slots;
    EXPECT_NE(slots, "0,0,0,0,0,0");
    EXPECT_EQ(kv.GetInt("RateState", -1), 0);
    EXPECT_EQ(kv.GetInt("TapForDescription", -1), 0);

    EXPECT_EQ(kv.GetInt("MusicMute", -1), 1);
    EXPECT_EQ(kv.GetInt("PausePosition", -1), 1);
    EXPECT_EQ(kv.GetInt("ShowJoystick", -1), 0);
    EXPECT_FLOAT_EQ(kv.GetFloat("Sensitivity", -1), 0.9f);
    EXPECT_FLOAT_EQ(kv.GetFloat("Vibration", -1), 0.5f);
    EXPECT_EQ(kv.GetInt("ScreenFlashes", -1), 0);
    EXPECT_EQ(kv.GetInt("PlayerTrail", -1), 0);
    EXPECT_EQ(kv.GetInt("CameraShake", -1), 0);
    EXPECT_FLOAT_EQ(kv.GetFloat("MusicVolume", -1), 0.4f);
    EXPECT_EQ(kv.GetString("SLang"), "eng");

    // Closing the result reloads the menu, which shows the reset values.
    Tap(Child(settings().Reset_dialog_box, "Close"));
    Frames(1);
    // The static fields are checked too, since values left over in memory would bring the old
    // progress back on screen.
    EXPECT_EQ(Points_Manager::SkillPointLevel, 0);
    EXPECT_EQ(Points_Manager::TotalSCORE, 0);
    ASSERT_NE(main(), nullptr);
    // Unlike a language change, this reload ends on the title screen and not in the settings.
    EXPECT_EQ(main()->UIState, MS::Title_screen);
}

}  // namespace
