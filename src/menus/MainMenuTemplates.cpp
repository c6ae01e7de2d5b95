/*
 * Builds the main menu's object tree in code and hands its parts to the Main_Menu_Script that runs
 * them. MainMenu makes the canvas and the script first, then the title screen and the exit dialog
 * under a common "Screens" node, then the version line and the splash cover. Later siblings lie
 * over earlier ones, so the order of building is also the order of layers. The buttons hold no
 * logic of their own: each calls one operation of the script.
 */
#include "menus/MainMenuTemplates.h"

#include <cmath>

#include "menus/GamePadControlScript.h"
#include "menus/Main_Menu_Script.h"
#include "menus/MenuLayout.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "world/WORLD.h"

namespace MainMenuTemplates {

namespace {
using namespace MenuLayout;
using L = Locally_Manager::LType;
using Case = Locally_Text_Script::CaseType;

// The title picture: a large triangle cut into 16, four rows of alternately
// upright and turned triangles, in the colours of the game's world.
constexpr float kTriSide = 118;
constexpr int kTriRows = 4;
constexpr float kTitleY = 300;  // where the picture rests above the buttons

void TitlePicture(Main_Menu_Script* m, RectTransform* parent) {
    RectTransform* pic = Node("TitlePicture", parent, At({0.5f, 0.5f}, {0, 0}, {0, 0}));
    // The offset lives on the transform: the transition puts it back to 0,
    // so the picture assembles in the middle of the screen.
    pic->transform()->SetLocalPosition({0, kTitleY, 0});
    // The height of an equilateral triangle: a side of 118 gives about 102.
    const float h = kTriSide * std::sqrt(3.0f) / 2;
    // Upright triangles index this modulo 3 and so never get the white at the end; turned ones use
    // all four, at 0.55 alpha.
    const Color palette[] = {WORLD::PowerUpColor, WORLD::WallsColor, WORLD::EnemyColor, Color::White()};
    int k = 0;
    // Row r holds 2r + 1 triangles: 1 + 3 + 5 + 7 = 16.
    for (int r = 0; r < kTriRows; ++r)
        for (int j = 0; j <= 2 * r; ++j, ++k) {
            const bool up = j % 2 == 0;
            // Centres the rows on 0: with four of them, y runs from 1.5 h at the top to -1.5 h at
            // the bottom.
            const float y = (static_cast<float>(kTriRows) / 2 - static_cast<float>(r) - 0.5f) * h;
            // Neighbours overlap by half a side, as upright and turned ones interlock: the last
            // row runs from -177 to 177 in steps of 59.
            const float x = static_cast<float>(j - r) * kTriSide / 2;
            // Upright ones sit on the row's base line, turned ones hang from its top.
            Color c = up ? palette[(r + j / 2) % 3] : WithAlpha(palette[(r + j) % 4], 0.55f);
            if (r == 0) c = WORLD::PowerUpColor;
            // Each is drawn a little smaller than its cell, which leaves a thin gap between
            // neighbours.
            Image* t = Shape("Tri " + std::to_string(k), pic, At({0.5f, 0.5f}, {x, y}, {kTriSide - 8, h - 7}),
                             SpriteShape::Triangle, c);
            // The script reads this rotation in Init as the one the triangle ends at.
            t->transform()->SetLocalRotation(up ? 0.0f : 180.0f);
            // The order counts: the transition finishes the last entries first, so the picture
            // grows from the bottom row up to the tip. All must share one parent, which
            // BeginTransition moves through the first entry.
            m->TriArray.push_back(t->transform());
        }
}

Button* MenuButton(const std::string& name, RectTransform* parent, Vector2 pos, Vector2 size, const std::string& label,
                   Color bg, std::function<void()> onClick, float fontSize = 46) {
    return MakeTextButton(name, parent, At({0.5f, 0.5f}, pos, size), label, bg, std::move(onClick), fontSize).button;
}

void TitleScreen(Main_Menu_Script* m, RectTransform* root) {
    RectTransform* panel = Fill("TitleScreen", root);
    // Locked while the exit dialog is over it, so keys move only in the dialog.
    panel->gameObject()->AddComponent<CanvasGroup>();
    Label("Title", panel, At({0.5f, 0.5f}, {0, 22}, {900, 110}), "TORIM", 96, Color::White());
    std::vector<Selectable*> buttons;
    Button* start = MenuButton("StartGame", panel, {0, -120}, {720, 112}, Row(L::tap_start), WORLD::WallsColor,
                               [m] { m->StartGame(); });
    // First in the list on purpose: the frame marks the front button before anything is selected,
    // and a confirm press with no selection also starts a game.
    buttons.push_back(start);
    buttons.push_back(MenuButton("StartMultiplayer", panel, {0, -248}, {720, 100}, Row(L::Multipleer), kFaintWhite,
                                 [m] { m->StartMultiplayer(); }));
    // Two buttons of 354 centred at -183 and 183 leave a gap of 12 and together span the 720 of
    // the wide ones.
    buttons.push_back(MenuButton("Settings", panel, {-183, -368}, {354, 100}, Row(L::settings), kFaintWhite,
                                 [m] { m->ShowSettingsScreen(); }, 40));
    buttons.push_back(MenuButton("Gallery", panel, {183, -368}, {354, 100}, Row(L::Gallery), kFaintWhite,
                                 [m] { m->ShowUnitDataScreen(); }, 40));
    // The same run for everyone today, at the player's own level.
    buttons.push_back(MenuButton("DailyRun", panel, {0, -478}, {720, 90}, Row(L::DailyRun), kFaintWhite,
                                 [m] { m->StartDailyRun(); }, 40));
    buttons.push_back(MakeTextButton("Exit", panel, At({1, 1}, {-40, -40}, {220, 84}, {1, 1}), Row(L::exit1, Case::UPPER),
                                     kFaintWhite, [m] { m->ShowExit_dialog_box(); }, 36)
                          .button);
    m->TitleFirstButton = start;
    auto* pad = panel->gameObject()->AddComponent<GamePadControlScript>();
    // The component hooks these buttons when it is first enabled, so the list must be complete by
    // then.
    pad->ButtonsToControl = buttons;
    pad->HighlightingFrame = HighlightFrame(panel);

    // The cover of the transition lies over the buttons, under the picture.
    m->SplashScreenB = Fill("SplashScreenB", panel)->gameObject()->AddComponent<Image>();
    // In the background's colour and fully transparent; as its alpha rises during the transition
    // the buttons seem to dissolve into the background.
    m->SplashScreenB->color = WithAlpha(WORLD::BgColor, 0);
    m->SplashScreenB->gameObject()->SetActive(false);
    TitlePicture(m, panel);
    m->TitleScreen = panel->gameObject();
}

void ExitDialog(Main_Menu_Script* m, RectTransform* root) {
    RectTransform* box = nullptr;
    // Two elements come back: the contents go into box, while panel is the whole dialog, which the
    // script shows and hides.
    RectTransform* panel = Dialog("Exit_dialog_box", root, {900, 400}, &box);
    Label("Title", box, At({0.5f, 1}, {0, -80}, {860, 80}), Row(L::exit1), 56);
    Label("Question", box, At({0.5f, 0.5f}, {0, 10}, {860, 80}), Row(L::exit_question), 36,
          WithAlpha(Color::White(), 0.8f));
    Button* cancel = MakeTextButton("Cancel", box, At({0.5f, 0}, {-200, 40}, {340, 90}, {0.5f, 0}), Row(L::cancel),
                                    kFaintWhite, [m] { m->ShowTitleScreen(); })
                         .button;
    Button* exit = MakeTextButton("ExitGame", box, At({0.5f, 0}, {200, 40}, {340, 90}, {0.5f, 0}),
                                  Row(L::exit1, Case::UPPER), WORLD::EnemyColor, [m] { m->ExitGame(); })
                       .button;
    (void)exit;
    // Cancel is the button named here, not exit, and going back does the same as pressing it.
    Navigable(panel, cancel, [m] { m->ShowTitleScreen(); });
    m->Exit_dialog_box = panel->gameObject();
}
}  // namespace

Main_Menu_Script* MainMenu() {
    SceneManager& sm = SceneManager::Get();
    sm.BeginBuild();
    Canvas* canvas = MenuCanvas("MainMenu", 10);
    RectTransform* root = canvas->GetComponent<RectTransform>();
    RectTransform* menuRect = Fill("Main_Menu", root);
    // Added before the script, which looks for its canvas group in Init.
    menuRect->gameObject()->AddComponent<CanvasGroup>();
    auto* m = menuRect->gameObject()->AddComponent<Main_Menu_Script>();
    // ScreensRoot finds this node by its name, so the two strings must stay the same.
    RectTransform* screens = Fill("Screens", menuRect);
    TitleScreen(m, screens);
    // Built after the title screen in order to lie over it.
    ExitDialog(m, screens);
    m->VersionText = Label("VersionText", menuRect, At({1, 0}, {-30, 24}, {400, 50}, {1, 0}), "", 28,
                           WithAlpha(Color::White(), 0.45f), Text::Align::Right);
    // Hung on the root beside the menu, not inside it, so the menu's canvas group does not fade
    // it, and made last so that it covers everything.
    m->SplashScreen = Fill("SplashScreen", root)->gameObject()->AddComponent<Image>();
    m->SplashScreen->color = WORLD::BgColor;
    sm.EndBuild();
    return m;
}

// Looks through the menu's direct children only, and falls back to the menu's own rect when none
// has the name.
RectTransform* ScreensRoot(Main_Menu_Script* menu) {
    for (Transform* c : menu->transform()->children())
        if (c->gameObject()->name == "Screens") return c->gameObject()->GetComponent<RectTransform>();
    return menu->gameObject()->GetComponent<RectTransform>();
}

}  // namespace MainMenuTemplates
