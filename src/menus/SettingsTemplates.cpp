/*
 * Builds the settings screen in code: a strip of tabs, five pages in one shared area, a footer and
 * the reset dialog. SettingsScreen creates the Settings_Script first, because the page builders
 * store their texts, sliders and page objects in its fields and their buttons call its methods.
 * Those callbacks hold plain pointers to the script, the dialog and the menu, so these must live
 * as long as the controls do. Positions are measured from the top with y going down, so most
 * offsets are negative.
 */
#include "menus/SettingsTemplates.h"

#include "locale/Locally_Extras.h"
#include "menus/GamePadControlScript.h"
#include "menus/Main_Menu_Script.h"
#include "menus/MenuLayout.h"
#include "menus/Reset_dialog_box_Script.h"
#include "menus/Settings_Script.h"
#include "menus/StoredOptions.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/NonDrawingGraphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "world/WORLD.h"

namespace SettingsTemplates {

namespace {
using namespace MenuLayout;
using L = Locally_Manager::LType;
using Case = Locally_Text_Script::CaseType;
using X = Locally_Extras::Text;

constexpr float kColumn = 960;   // the pages' width: a portrait screen is 1080 units wide
// A step of 104 with rows 92 high leaves a gap of 12 between neighbours.
constexpr float kRowH = 92, kRowStep = 104;

// Hands the page builders the Settings_Script whose fields they fill.
struct Builder {
    Settings_Script* s;
};

// One row of the options list: its label on the left, a control on the right.
RectTransform* OptionRow(RectTransform* list, int index, const std::string& label) {
    // Anchor and pivot are both the top centre, so the offset is the distance from the list's top
    // to the row's top: row 3 starts at -312.
    RectTransform* row = Node("Row " + std::to_string(index), list,
                              At({0.5f, 1}, {0, -kRowStep * static_cast<float>(index)}, {kColumn, kRowH}, {0.5f, 1}));
    Label("Label", row, At({0, 0.5f}, {20, 0}, {560, kRowH}, {0, 0.5f}), label, 38, Color::White(), Text::Align::Left);
    return row;
}

// An option row whose control is a button with an empty caption. The caller keeps the returned
// text in Settings_Script, so the value can be written there later.
Text* ToggleRow(RectTransform* list, int index, const std::string& label, std::function<void()> onClick) {
    RectTransform* row = OptionRow(list, index, label);
    TextButton t = MakeTextButton("Value", row, At({1, 0.5f}, {-10, 0}, {320, kRowH - 12}, {1, 0.5f}), "", kFaintWhite,
                                  std::move(onClick), 38);
    return t.label;
}

// An option row with a slider from 0 to max. The volume sliders ask for whole numbers, the
// sensitivity and vibration sliders do not.
Slider* SliderRow(RectTransform* list, int index, const std::string& label, float max, bool whole,
                  std::function<void()> onChanged) {
    RectTransform* row = OptionRow(list, index, label);
    Slider* sl = MakeSlider("Slider", row, At({1, 0.5f}, {-10, 0}, {340, kRowH - 12}, {1, 0.5f}), 0, max, whole);
    // The new value is dropped, because the handlers take no argument. That also lets both volume
    // sliders share one handler, which has to read the sliders itself.
    sl->onValueChanged = [f = std::move(onChanged)](float) { f(); };
    return sl;
}

// Builds the options page: ten option rows, then the reset button, then the list of controls.
// Everything hangs on one list, so it all scrolls together.
void SettingsPage(Builder& b, RectTransform* pages, RectTransform* screen) {
    Settings_Script* s = b.s;
    RectTransform* page = Fill("Settings", pages);
    // The list scrolls inside the page, clipped to it.
    page->gameObject()->AddComponent<RectMask>();
    page->gameObject()->AddComponent<NonDrawingGraphic>();
    ScrollRect* scroll = page->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->vertical = true;
    // The height stays 0 until the last line is placed; it is set at the end, when the total is
    // known.
    RectTransform* list = Node("MenuList", page, At({0.5f, 1}, {0, 0}, {kColumn, 0}, {0.5f, 1}));
    scroll->content = list;
    scroll->viewport = page;
    scroll->onValueChanged = [s](Vector2) { s->OnScroll_Changed(); };
    s->OptionsScroll = scroll;

    // r is the index of the next row and also the number of rows so far. A row added with r++
    // pushes the reset button and the controls down by itself, without other numbers to change.
    int r = 0;
    s->MusicOnOffText = ToggleRow(list, r++, Row(L::music), [s] { s->OnMusic_Button_press(); });
    s->MusicVolumeSlider = SliderRow(list, r++, Locally_Extras::Get(X::MusicVolume), StoredOptions::VolumeSliderMax,
                                     true, [s] { s->OnVolumeSlider_Changed(); });
    s->EffectsVolumeSlider = SliderRow(list, r++, Locally_Extras::Get(X::EffectsVolume),
                                       StoredOptions::VolumeSliderMax, true, [s] { s->OnVolumeSlider_Changed(); });
    s->PausePositionOnOffText =
        ToggleRow(list, r++, Row(L::pause_position), [s] { s->OnPausePosition_Button_press(); });
    s->ShowJoystickOnOffText = ToggleRow(list, r++, Row(L::show_joy), [s] { s->OnShowJoystick_Button_press(); });
    s->SensitivitySlider = SliderRow(list, r++, Row(L::sensitivity), StoredOptions::SensitivitySliderMax, false,
                                     [s] { s->OnSensitivitySlider_Changed(); });
    s->VibrationSlider = SliderRow(list, r++, Row(L::Vibration), StoredOptions::VibrationSliderMax, false,
                                   [s] { s->OnVibrationSlider_Changed(); });
    s->ScreenFlashesOnOffText = ToggleRow(list, r++, Row(L::Flashes), [s] { s->OnScreenFlashes_Button_press(); });
    s->PlayerTrailOnOffText = ToggleRow(list, r++, Row(L::Trail), [s] { s->OnPlayerTrail_Button_press(); });
    s->CameraShakeOnOffText =
        ToggleRow(list, r++, Locally_Extras::Get(X::CameraShake), [s] { s->OnCameraShake_Button_press(); });

    // The reset, apart from the options, in the colour of danger.
    MakeTextButton("ResetProgress", list,
                                   At({0.5f, 1}, {0, -kRowStep * static_cast<float>(r) - 24}, {kColumn - 20, kRowH}, {0.5f, 1}),
                                   Row(L::ResetProgress), WithAlpha(WORLD::EnemyColor, 0.75f),
                                   [s] { s->OnResetProgress_Button_press(); }, 38);
    // With ten rows the reset button starts at -1064 and, being 92 high, ends at -1156. This
    // heading starts at -104 * 11 - 60 = -1204, which leaves 48 units between them.
    float y = -kRowStep * static_cast<float>(r + 1) - 60;
    Label("Controls", list, At({0.5f, 1}, {0, y}, {kColumn, 60}, {0.5f, 1}), Locally_Extras::Get(X::Controls), 36,
          WithAlpha(Color::White(), 0.7f));
    // The heading is 60 high, so 64 leaves 4 below it; the lines under it are 50 high in steps of
    // 52.
    y -= 64;
    for (X line : {X::ControlsMove, X::ControlsPause, X::ControlsMenus, X::ControlsPhoto, X::ControlsScreen}) {
        Label("Control", list, At({0.5f, 1}, {0, y}, {kColumn, 50}, {0.5f, 1}), Locally_Extras::Get(line), 30,
              WithAlpha(Color::White(), 0.6f));
        y -= 52;
    }
    // y is now where a next line would start, so its negative is the height used. With ten rows
    // and five control lines that is 1528, and 20 more make the list 1548 high. Without this the
    // scroll view would take the content for empty.
    list->sizeDelta.y = -y + 20;
    (void)screen;
    s->Pages[Settings_Script::SettingsPage] = page->gameObject();
}

// Builds the language page: a grid of three columns with one button per language, and an empty
// note below it.
void LangPage(Builder& b, RectTransform* pages) {
    Settings_Script* s = b.s;
    RectTransform* page = Fill("Lang", pages);
    // Room for three rows, which is nine languages. The grid ends at -358 and the note starts at
    // -400, so a fourth row would run into the note.
    RectTransform* grid = Node("Grid", page, At({0.5f, 1}, {0, -10}, {kColumn, 3 * 116.0f}, {0.5f, 1}));
    for (int l = 0; l < Locally_Manager::kLanguages; ++l) {
        // Column and row come from the remainder and the quotient by 3. Language 5 gets x = (2 -
        // 1) * 320 = 320 and y = -116. The buttons are 304 wide, so 16 units stay free between
        // columns.
        const float x = (static_cast<float>(l % 3) - 1) * 320, y = -static_cast<float>(l / 3) * 116;
        const auto lang = static_cast<Locally_Manager::Languages>(l);
        TextButton t = MakeTextButton("Lang " + std::to_string(l), grid, At({0.5f, 1}, {x, y}, {304, 100}, {0.5f, 1}),
                                      Locally_Extras::LanguageName(l), kFaintWhite, [s, lang] { s->SetLang(lang); }, 36);
        // The background is kept under the language's number, so a single button can be recoloured
        // later.
        s->LangButtonsBg[static_cast<size_t>(l)] = t.background;
        }
    s->TempLangNoteText = Label("TempLangNote", page, At({0.5f, 1}, {0, -400}, {kColumn, 180}, {0.5f, 1}), "", 30,
                                WithAlpha(Color::White(), 0.6f));
    s->Pages[Settings_Script::LangPage] = page->gameObject();
}

// Builds the statistics page as one scrolling list: nine totals with a label and a value, then a
// title and the best runs. The values start empty; only their text objects are handed to
// Settings_Script.
void StatsPage(Builder& b, RectTransform* pages) {
    RectTransform* page = Fill("Stats", pages);
    // The totals and the best runs below them scroll inside the page, clipped to it.
    page->gameObject()->AddComponent<RectMask>();
    page->gameObject()->AddComponent<NonDrawingGraphic>();
    ScrollRect* scroll = page->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->vertical = true;
    scroll->wheelStep = 140;  // two lines a notch
    RectTransform* list = Node("StatsList", page, At({0.5f, 1}, {0, 0}, {kColumn, 0}, {0.5f, 1}));
    scroll->content = list;
    scroll->viewport = page;
    b.s->StatsList = list;
    // The place in this array is also the index in StatsTextLines, so code that writes a value by
    // index relies on this order. The 9 is repeated in the loop, in the title's line number and in
    // the list's height.
    const L rows[9] = {L::MaxTotalTime, L::CurrentPlayingTime, L::MeanRunTime, L::TotalRuns, L::PoweUpsCollected,
                       L::HealthCollected, L::TotalPlayerHits, L::BossesDefeated, L::Challenges};
    auto line = [&](int i) {
        return Node("Line " + std::to_string(i), list,
                    At({0.5f, 1}, {0, -10 - 70 * static_cast<float>(i)}, {kColumn - 100, 64}, {0.5f, 1}));
    };
    for (int i = 0; i < 9; ++i) {
        RectTransform* row = line(i);
        Label("Label", row, At({0, 0.5f}, {0, 0}, {600, 64}, {0, 0.5f}), Row(rows[i]), 36,
              WithAlpha(Color::White(), 0.75f), Text::Align::Left);
        b.s->StatsTextLines[static_cast<size_t>(i)] =
            Label("Value", row, At({1, 0.5f}, {0, 0}, {260, 64}, {1, 0.5f}), "", 36, Color::White(), Text::Align::Right);
    }
    b.s->BestRunsTitle = Label("BestRunsTitle", line(9), At({0, 0}, {0, 0}, {kColumn - 100, 64}, {0, 0}), "", 36,
                               Color::White(), Text::Align::Left);
    for (size_t i = 0; i < b.s->BestRunLines.size(); ++i)
        b.s->BestRunLines[i] = Label("BestRun", line(10 + static_cast<int>(i)), At({0, 0}, {0, 0}, {kColumn - 100, 64}, {0, 0}),
                                     "", 32, WithAlpha(Color::White(), 0.75f), Text::Align::Left);
    // Room for the nine totals alone, 10 + 630 + 20 = 660. The title and the best runs, still
    // empty at this point, are not counted.
    list->sizeDelta.y = 10 + 70 * 9 + 20;
    b.s->Pages[Settings_Script::StatsPage] = page->gameObject();
}

// Builds the rating page. It has no scroll view, so its offsets are fixed distances from the
// page's top.
void RatePage(Builder& b, RectTransform* pages) {
    Settings_Script* s = b.s;
    RectTransform* page = Fill("Rate", pages);
    Label("Title", page, At({0.5f, 1}, {0, -40}, {kColumn, 80}), Row(L::like_game), 56);
    Label("Text", page, At({0.5f, 1}, {0, -200}, {kColumn, 200}), Row(L::If_you_enjoy_playing), 34,
          WithAlpha(Color::White(), 0.8f));
    MakeTextButton("RateButton", page, At({0.5f, 1}, {0, -360}, {420, 100}, {0.5f, 1}), Row(L::rate),
                                       WORLD::WallsColor, [s] { s->OnRate_Button_press(); });
    s->Pages[Settings_Script::RatePage] = page->gameObject();
}

// Builds the credits page, fixed in place like the rating page. Headings and button captions come
// from the localized rows, while the names are literals and stay the same in every language.
void CreditsPage(Builder& b, RectTransform* pages) {
    Settings_Script* s = b.s;
    RectTransform* page = Fill("Credits", pages);
    Label("Design", page, At({0.5f, 1}, {0, -30}, {kColumn, 60}), Row(L::design), 36, WithAlpha(Color::White(), 0.6f));
    Label("Author", page, At({0.5f, 1}, {0, -95}, {kColumn, 70}), "TORIM", 52);
    Label("Thanks", page, At({0.5f, 1}, {0, -185}, {kColumn, 60}), Row(L::big_thanks), 36, WithAlpha(Color::White(), 0.6f));
    Label("ThanksTo", page, At({0.5f, 1}, {0, -245}, {kColumn, 60}), "Box2D · Simple DirectMedia Layer · SQLite · DejaVu", 34);
    // Two buttons 450 wide, centred at -235 and 235, leave a gap of 20 in the middle and together
    // span 920 of the 960 units.
    MakeTextButton("Privacy", page, At({0.5f, 1}, {-235, -350}, {450, 96}, {0.5f, 1}),
                                       Row(L::privacy), kFaintWhite, [s] { s->OnPrivacy_Button_press(); }, 34);
    MakeTextButton("Twitter", page, At({0.5f, 1}, {235, -350}, {450, 96}, {0.5f, 1}),
                                       Row(L::Twitter), kFaintWhite, [s] { s->OnTwitter_Button_press(); }, 34);
    s->Pages[Settings_Script::CreditsPage] = page->gameObject();
}

// The dialog: a question, then the four symbols to tap in the shown order,
// then the result.
Reset_dialog_box_Script* ResetDialog(RectTransform* parent) {
    // Dialog returns the outer panel and fills in box, the area for the contents. The script goes
    // on the panel, so when Close_Dialog switches off its own object, all three steps disappear
    // with it.
    RectTransform* box = nullptr;
    RectTransform* panel = Dialog("Reset_dialog_box", parent, {980, 520}, &box);
    auto* d = panel->gameObject()->AddComponent<Reset_dialog_box_Script>();

    RectTransform* question = Fill("reset_dialog_box", box);
    Label("Title", question, At({0.5f, 1}, {0, -80}, {940, 80}), Row(L::ResetProgress), 52);
    Label("Text", question, At({0.5f, 0.5f}, {0, 30}, {940, 140}), Row(L::Are_you_sure_reset), 32,
          WithAlpha(Color::White(), 0.8f));
    // The only button of the dialog kept in a variable, because Navigable needs it at the end.
    Button* cancel = MakeTextButton("Cancel", question, At({0.5f, 0}, {-210, 40}, {360, 90}, {0.5f, 0}), Row(L::cancel),
                                    kFaintWhite, [d] { d->Close_Dialog(); })
                         .button;
    MakeTextButton("Reset", question, At({0.5f, 0}, {210, 40}, {360, 90}, {0.5f, 0}), Row(L::Reset),
                   WORLD::EnemyColor, [d] { d->ShowConfirm(); });
    d->reset_dialog_box = question->gameObject();

    // The second step lies in the same box as the question; Reset_dialog_box_Script switches
    // between them.
    RectTransform* confirm = Fill("confirm_dialog_box", box);
    Label("Title", confirm, At({0.5f, 1}, {0, -70}, {940, 70}), Row(L::Confirm_reset), 48);
    Label("Text", confirm, At({0.5f, 1}, {0, -140}, {940, 60}), Row(L::Tap_in_order), 32, WithAlpha(Color::White(), 0.8f));
    // The four symbols: a triangle, a square, a circle and a ring.
    const SpriteShape symbols[4] = {SpriteShape::Triangle, SpriteShape::Square, SpriteShape::Circle, SpriteShape::Ring};
    RectTransform* icons = Node("Icons", confirm, At({0.5f, 0.5f}, {0, 40}, {260, 60}));
    RectTransform* row = Node("Buttons", confirm, At({0.5f, 0}, {0, 130}, {560, 110}));
    // i is the symbol's index, the same for its icon, its image and its button;
    // On_ResetButtonPress relies on that match. Icons and buttons are all created at the centre,
    // and the script's Layout spreads them out in the shuffled order.
    for (int i = 0; i < 4; ++i) {
        Image* icon = Shape("Icon " + std::string(1, static_cast<char>('A' + i)), icons, At({0.5f, 0.5f}, {0, 0}, {44, 44}),
                            symbols[i], Reset_dialog_box_Script::ColorGray);
        icon->ringThickness = 0.35f;
        // The same icon is stored twice: its rectangle for moving it, its image for colouring it.
        d->RIcons[static_cast<size_t>(i)] = icon->rectTransform();
        d->RIconsSR[static_cast<size_t>(i)] = icon;
        // The button reports its symbol, not its place in the row, so shuffling can move it
        // without changing the callback. i is captured by value, since the loop goes on counting.
        TextButton t = MakeTextButton("RButton " + std::string(1, static_cast<char>('A' + i)), row,
                                      At({0.5f, 0.5f}, {0, 0}, {120, 110}), "", kFaintWhite,
                                      [d, i] { d->On_ResetButtonPress(i); });
        Image* mark = Shape("Symbol", t.rect, At({0.5f, 0.5f}, {0, 0}, {56, 56}), symbols[i], Color::White());
        mark->ringThickness = 0.35f;
        d->RButtons[static_cast<size_t>(i)] = t.rect;
    }
    // Goes back to the question instead of closing the dialog, and ShowReset drops the taps made
    // so far.
    MakeTextButton("Back", confirm, At({0.5f, 0}, {0, 20}, {300, 80}, {0.5f, 0}), Row(L::cancel),
                                     kFaintWhite, [d] { d->ShowReset(); }, 34);
    // Switched off from the start, like the result below, so that the question is the step seen
    // first.
    confirm->gameObject()->SetActive(false);
    d->confirm_dialog_box = confirm->gameObject();

    RectTransform* done = Fill("complete_dialog_box", box);
    Label("Title", done, At({0.5f, 1}, {0, -90}, {940, 80}), Row(L::Reset_complete), 52);
    Label("Text", done, At({0.5f, 0.5f}, {0, 20}, {940, 80}), Row(L::Progress_has_been_reset), 34,
          WithAlpha(Color::White(), 0.8f));
    // The same call as the question's Cancel, but by now resetcomplite is set, so it also loads
    // the menu scene.
    MakeTextButton("Close", done, At({0.5f, 0}, {0, 40}, {360, 90}, {0.5f, 0}), Row(L::back, Case::UPPER),
                                     WORLD::WallsColor, [d] { d->Close_Dialog(); });
    done->gameObject()->SetActive(false);
    d->complete_dialog_box = done->gameObject();
    // The cancel button is passed here rather than the reset button, along with the same close
    // action that Cancel uses.
    Navigable(panel, cancel, [d] { d->Close_Dialog(); });
    return d;
}
}  // namespace

// Builds the whole screen under parent, registers it with the menu and returns its script. menu is
// used without a null check, both here and later in the callbacks.
Settings_Script* SettingsScreen(RectTransform* parent, Main_Menu_Script* menu) {
    RectTransform* screen = Panel("SettingsScreen", parent);
    auto* s = screen->gameObject()->AddComponent<Settings_Script>();
    Builder b{s};

    // The tabs: a strip that scrolls sideways when the language needs more
    // room than the screen has.
    RectTransform* body = Fill("Body", screen);
    // The group sits on Body and not on the screen, so its alpha leaves the reset dialog alone,
    // which is a child of the screen beside Body.
    body->gameObject()->AddComponent<CanvasGroup>();
    s->Body = body->gameObject();
    RectTransform* bar = Node("Tabs", body, At({0.5f, 1}, {0, -20}, {1080, 180}, {0.5f, 1}));
    bar->gameObject()->AddComponent<NonDrawingGraphic>();
    bar->gameObject()->AddComponent<RectMask>();
    ScrollRect* tabsScroll = bar->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = Node("MenuContent", bar, At({0, 1}, {0, 0}, {935, Settings_Script::TabHeight}, {0, 1}));
    tabsScroll->content = content;
    s->MenuContent = content;
    // This array and shows below are read with the same index, so a new page needs an entry at the
    // same place in both.
    const L tabRows[Settings_Script::PageCount] = {L::settings, L::Language, L::stats, L::rate, L::credits};
    using Show = void (Settings_Script::*)();
    const Show shows[Settings_Script::PageCount] = {&Settings_Script::ShowSettings, &Settings_Script::ShowLang,
                                                    &Settings_Script::ShowStats, &Settings_Script::ShowRate,
                                                    &Settings_Script::ShowCredits};
    Button* firstTab = nullptr;
    for (int i = 0; i < Settings_Script::PageCount; ++i) {
        // Every tab starts at the left end with a width of 100. These are placeholders: the
        // rectangles are kept in TabButtons so they can be placed once the width of the captions
        // is known.
        RectTransform* tab = Node("Tab " + std::to_string(i), content, At({0, 1}, {0, 0}, {100, Settings_Script::TabHeight}));
        tab->gameObject()->AddComponent<NonDrawingGraphic>();
        Button* button = tab->gameObject()->AddComponent<Button>();
        // The method pointer is copied into the callback, because the shows array is gone once
        // this function returns.
        button->onClick = [s, show = shows[i]] { (s->*show)(); };
        Text* label = Label("Label", tab, At({0.5f, 0.5f}, {0, 10}, {400, 80}), Row(tabRows[i], Case::UPPER), 32);
        // Anchored to the tab's left and right edges with an extra width of 0, the label is always
        // as wide as its tab. The 400 given above no longer counts, and resizing a tab needs no
        // second step for its label.
        label->rectTransform()->SetAnchors({0, 0.5f}, {1, 0.5f});
        label->rectTransform()->sizeDelta = {0, 80};
        s->TabTexts[static_cast<size_t>(i)] = label;
        s->TabButtons[static_cast<size_t>(i)] = tab;
        // Only the first pass sets this, so it stays the settings tab.
        if (!firstTab) firstTab = button;
    }
    s->FirstButton = firstTab;

    // All five pages are built into this one area, and none of them is switched off here.
    RectTransform* pages = Node("Pages", body, At({0.5f, 1}, {0, -Settings_Script::PagesTop}, {kColumn + 40, 700}, {0.5f, 1}));
    s->PagesArea = pages;
    SettingsPage(b, pages, screen);
    LangPage(b, pages);
    StatsPage(b, pages);
    RatePage(b, pages);
    CreditsPage(b, pages);

    s->Footer = Node("Footer", body, At({0.5f, 0.5f}, {0, Settings_Script::WideFooterY}, {kColumn, 110}));
    // This button goes straight to the title screen, while the action given to Navigable below
    // asks the menu's own Back what to do.
    MakeTextButton("Back", s->Footer, At({0.5f, 0.5f}, {0, 0}, {400, 96}), Row(L::back, Case::UPPER),
                                       WORLD::WallsColor, [menu] { menu->ShowTitleScreen(); });

    Navigable(body, firstTab, [menu] { menu->Back(); });

    // Created after Body and beside it rather than inside, so the dialog is not part of what Body
    // shows or hides.
    s->Reset_dialog_box = ResetDialog(screen)->gameObject();
    // The menu gets both the object, to switch the screen on and off, and the script, to call it.
    menu->SettingsScreen = screen->gameObject();
    menu->Settings = s;
    return s;
}

}  // namespace SettingsTemplates
