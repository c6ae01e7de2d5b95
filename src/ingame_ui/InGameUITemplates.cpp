/*
 * Builds the in-game canvas in code and wires it to In_Game_Menu_Script. GameMenu creates the
 * canvas and the menu component, then calls the builders from bottom to top, since the order of
 * creation decides what covers what. Each builder stores the objects it makes in the menu's
 * fields, and the buttons call back into the menu or the revive script through captured pointers.
 * The whole layout is made between BeginBuild and EndBuild, so the fields are filled before the
 * menu's start-up code reads them.
 */
#include "ingame_ui/InGameUITemplates.h"

#include "ingame_ui/In_Game_Menu_Script.h"
#include "ingame_ui/Revive_menu_script.h"
#include "menus/MenuLayout.h"
#include "menus/Challenges_menuScript.h"
#include "menus/Final_MenuScript.h"
#include "menus/MenuTemplates.h"
#include "menus/PhotoMod_Menu_script.h"
#include "menus/PowerUps_menuScript.h"
#include "menus/Statistics_menu_script.h"
#include "menus/StatisticsTemplates.h"
#include "menus/Tutorial_menu_script.h"
#include "menus/RestartHome_Box_Script.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/NonDrawingGraphic.h"
#include "platform/ui/PointerTrigger.h"
#include "platform/ui/RectTransform.h"
#include "world/WORLD.h"

namespace InGameUITemplates {

namespace {
using namespace MenuLayout;
using L = Locally_Manager::LType;
using Case = Locally_Text_Script::CaseType;

// Five rows take four steps and one row height: 4 * 128 + 104 = 616.
constexpr float kButtonW = 600, kButtonH = 104, kButtonStep = 128;  // the pause menu's column
// The pause rows are opaque: the ball and the debris behind a row never show
// through its label.
const Color kRow = Opaque(kFaintWhite);

// The run time and the pause button.
void PlayUI(In_Game_Menu_Script* m, RectTransform* root) {
    m->TimeInRunText = Label("TimeInRunText", root, At({0, 1}, {48, -36}, {420, 90}), WORLD::TimeToString(0), 64,
                             WithAlpha(Color::White(), 0.9f), Text::Align::Left);
    // The display is also the hidden switch: tapping it counts.
    m->TimeInRunText->raycastTarget = true;
    m->TimeInRunText->gameObject()->AddComponent<PointerTrigger>()->onClick = [m](const PointerEventData&) {
        m->СheckForCheatcode();
    };

    // In_Game_Menu_Script::StartUp may move this button and computes from these numbers, so a
    // change of offset or size here also shifts its other places.
    RectTransform* pause = Node("Pause_Button", root, At({1, 1}, {-36, -36}, {120, 120}));
    // The button's node draws nothing itself; what the player sees are the ring and the two bars
    // below it in the hierarchy.
    pause->gameObject()->AddComponent<NonDrawingGraphic>();
    pause->gameObject()->AddComponent<Button>()->onClick = [m] { m->Pause(); };
    Image* ring = Shape("Ring", pause, At({0.5f, 0.5f}, {0, 0}, {104, 104}), SpriteShape::Ring, WithAlpha(Color::White(), 0.35f));
    ring->ringThickness = 0.07f;
    for (float x : {-14.0f, 14.0f})
        Shape("Bar", pause, At({0.5f, 0.5f}, {x, 0}, {16, 48}), SpriteShape::Square, WithAlpha(Color::White(), 0.85f));
    m->Pause_Button = pause->gameObject();
}

// Puts a 40-unit icon with its centre 56 units from the row's left edge. The ring thickness and
// the arc angle are set for any shape, so one helper serves all rows.
RectTransform* Icon(RectTransform* button, SpriteShape shape, Color c, float turn = 0) {
    Image* img = Shape("Icon", button, At({0, 0.5f}, {56, 0}, {40, 40}, {0.5f, 0.5f}), shape, c);
    img->ringThickness = 0.35f;
    img->arcDegrees = 300;
    img->transform()->SetLocalRotation(turn);
    return img->rectTransform();
}

// Returns the column of rows, which the confirm box hides while it asks.
RectTransform* PauseMenu(In_Game_Menu_Script* m, RectTransform* root) {
    RectTransform* panel = Panel("Pause_Menu", root);
    // The column is centred, so its lower edge lies 616 / 2 = 308 below the middle. The challenges
    // list further down is placed from the same constants: 256 + 52 + 6 = 314, which leaves a gap
    // of 6.
    RectTransform* column = Node("Column", panel, At({0.5f, 0.5f}, {0, 0}, {kButtonW, kButtonStep * 4 + kButtonH}));
    // Rows hang from the column's top edge: row 4 starts at -512 and ends at -616, exactly the
    // column's height.
    auto place = [](int row) { return At({0.5f, 1}, {0, -kButtonStep * static_cast<float>(row)}, {kButtonW, kButtonH}, {0.5f, 1}); };

    // Pause is a toggle, so the same call that opened the menu closes it.
    TextButton resume = MakeTextButton("Resume", column, place(0), Row(L::resume), WORLD::WallsColor, [m] { m->Pause(); });
    Icon(resume.rect, SpriteShape::Triangle, Color::White(), -90);
    m->Resume_Button = resume.button;

    TextButton restart = MakeTextButton("Restart", column, place(1), Row(L::restart), kRow, [m] { m->RestartGameFromPause(); });
    Icon(restart.rect, SpriteShape::Arc, Color::White());

    TextButton home = MakeTextButton("Home", column, place(2), Row(L::home), kRow, [m] { m->GoToMainMenuFromPause(); });
    Icon(home.rect, SpriteShape::Hexagon, Color::White());

    TextButton photo = MakeTextButton("Photo", column, place(3), Row(L::PhotoMod), kRow, [m] { m->GoToPhotoMod(); });
    Icon(photo.rect, SpriteShape::Ring, Color::White());

    // The label starts empty because SetMusicTexts writes it, with the on or off word, at start-up
    // and after each press.
    TextButton music = MakeTextButton("Music", column, place(4), "", kRow, [m] { m->MusicOnOff(); });
    m->Pause_MusicOnOffText = music.label;
    // Both icons sit at the same spot; SetMusicTexts keeps one of them active.
    m->Music_Button_icon_on = Icon(music.rect, SpriteShape::Circle, WORLD::PowerUpColor)->gameObject();
    m->Music_Button_icon_off = Icon(music.rect, SpriteShape::Ring, WithAlpha(Color::White(), 0.6f))->gameObject();
    // Under the column, the challenges this run plays for.
    // Compact, so it fits under the column on the widest screens too.
    MenuTemplates::ChallengesMiniMenu(panel, At({0.5f, 0.5f}, {0, -(kButtonStep * 2 + kButtonH * 0.5f) - 6},
                                                {840, 150}, {0.5f, 1}));
    // Resume is the first button for keys and pads, and back resumes too. PadAndKeys ignores an
    // Escape that was taken here; otherwise one press would toggle the pause twice.
    Navigable(panel, resume.button, [m] { m->Pause(); });
    m->Pause_Menu = panel->gameObject();
    return column;
}

void GameOverMenu(In_Game_Menu_Script* m, RectTransform* root) {
    RectTransform* panel = Panel("GameOverMenuUI", root);
    // A tap on this area leads on, the same as the keys that PadAndKeys reads.
    TapArea("Tap", panel, [m] { m->Continue(); });
    // The game-over screen lies over the live arena: its texts sit on a plate.
    Backing("Backing", panel, At({0.5f, 0}, {0, 145}, {1040, 200}));
    // Starts with alpha 0; ContinueTextAnim fades it in, so the player is not invited to tap at
    // once.
    m->GameOverMenuContinueText = Label("ContinueText", panel, At({0.5f, 0}, {0, 170}, {1000, 70}), Row(L::tap_to_continue), 44,
                                        {1, 1, 1, 0});
    // ShowGameOverMenu fills in the text and picks the colour when the screen opens.
    m->GameOverBestTimeText = Label("BestTime", panel, At({0.5f, 0}, {0, 260}, {1000, 60}), "", 40);
    m->GameOverMenuUI = panel->gameObject();
}

void ReviveMenu(In_Game_Menu_Script* m, RectTransform* root) {
    RectTransform* panel = Panel("Revive_Menu", root);
    // The script sits on the panel rather than on the offer, so it stays active when the offer is
    // hidden.
    auto* r = panel->gameObject()->AddComponent<Revive_menu_script>();
    r->IN_GAME_UI = m;

    // One animation over each player's place: the centre of that player's view.
    for (int i = 0; i < 2; ++i) {
        // The first anchor, 0.5, is the middle of the whole screen; the second, 0.75, is the
        // middle of the right half. Both containers are made whatever the number of players.
        RectTransform* c = Node("PlayerRevivedContainer PL" + std::to_string(i + 1), panel,
                                At({i == 0 ? 0.5f : 0.75f, 0.5f}, {0, 0}, {0, 0}));
        Image* img = Shape("PlayerRevived", c, At({0.5f, 0.5f}, {0, 0}, {150, 150}), SpriteShape::Ring, Color::White());
        img->ringThickness = 0.14f;
        img->fillMethod = FillMethod::Radial360;
        img->fillFromEnd = true;
        // The two lists are filled together, so the same index gives a container and its ring.
        r->PlayerRevivedContainer.push_back(c);
        r->PlayerRevived.push_back(img);
    }

    // The offer: its buttons and the plate they sit on (it lies over the
    // arena), which go together when it closes while the panel stays for the
    // revive's animation.
    RectTransform* offer = Fill("Offer", panel);
    Backing("Backing", offer, At({0.5f, 0.5f}, {0, -270}, {760, 290}));
    RectTransform* button = Node("Revive_Button", offer, At({0.5f, 0.5f}, {0, -240}, {400, 80}));
    Image* back = button->gameObject()->AddComponent<Image>();
    // A dim but opaque back stays visible where the coloured bar above it has drained away.
    back->color = Opaque(WithAlpha(Color::White(), 0.15f));
    button->gameObject()->AddComponent<Button>()->onClick = [r] { r->StartRevive(); };
    r->ButtonBg = Fill("ButtonBg", button)->gameObject()->AddComponent<Image>();
    r->ButtonBg->color = WORLD::WallsColor;
    // The bar covers the button, so it must not take the presses meant for it.
    r->ButtonBg->raycastTarget = false;
    r->ButtonBg->fillMethod = FillMethod::Horizontal;
    r->ReviveText = Label("ReviveText", button, At({0, 0.5f}, {45, 0}, {310, 80}, {0, 0.5f}), Row(L::revive), 48,
                          Color::White(), Text::Align::Left);
    // The label is made 310 wide and then cut to the width its text really takes. This is measured
    // once, here, so a later change of text would need it measured again.
    r->ReviveText->rectTransform()->sizeDelta.x = r->ReviveText->MeasuredWidth();
    r->ReviveTextRectTransform = r->ReviveText->rectTransform();
    r->Revive_Button = button->gameObject();
    // The draining bar is a clock: the seconds it has left, beside it.
    r->ReviveSecondsText = Label("ReviveSeconds", button, At({1, 0.5f}, {24, 0}, {90, 80}, {0, 0.5f}), "8", 44,
                                 WithAlpha(Color::White(), 0.85f), Text::Align::Left);

    RectTransform* end = Node("EndRun_Button", offer, At({0.5f, 0.5f}, {0, -350}, {360, 72}));
    end->gameObject()->AddComponent<NonDrawingGraphic>();
    end->gameObject()->AddComponent<Button>()->onClick = [r] { r->EndRun(); };
    Label("Text", end, At({0.5f, 0.5f}, {0, 0}, {360, 72}), Row(L::end_run), 36, WithAlpha(Color::White(), 0.75f));
    r->EndRun_Button = end->gameObject();
    // Keys and pads: the revive first, back ends the run.
    Navigable(offer, button->GetComponent<Button>(), [r] { r->EndRun(); });
    // Kept apart from the panel, so that the offer can be hidden while the rings go on playing.
    r->Offer = offer->gameObject();
    m->Revive_Menu = r;
}
}  // namespace

In_Game_Menu_Script* GameMenu(const std::vector<GameObject*>& joysticks) {
    SceneManager& sm = SceneManager::Get();
    // One build: the menu starts up once the whole layout is there.
    sm.BeginBuild();
    Canvas* canvas = MenuCanvas("GameMenu", 10);
    RectTransform* root = canvas->GetComponent<RectTransform>();
    auto* m = canvas->gameObject()->AddComponent<In_Game_Menu_Script>();
    // The menu's Awake looks at the first joystick, so the list has to be set before the build
    // ends.
    m->Joysticks = joysticks;

    // Bottom to top.
    if (WORLD::TotalPlayers > 1) {
        // The seam between the two players' halves.
        RectTransform* divider = Node("Divider", root, At({0.5f, 0.5f}, {0, 0}, {6, 0}));
        // Anchored to the bottom and the top with a height of 0 added, the line spans the full
        // height of any screen.
        divider->SetAnchors({0.5f, 0}, {0.5f, 1});
        Image* line = divider->gameObject()->AddComponent<Image>();
        line->color = {0, 0, 0, 0.35f};
        line->raycastTarget = false;
    }
    // Made before the menus, so it darkens the arena but not the screens over it. It starts
    // transparent and inactive; ShowBGImage switches it on.
    m->BGImage = Fill("BGImage", root)->gameObject()->AddComponent<Image>();
    m->BGImage->color = WithAlpha(WORLD::BgColor, 0);
    m->BGImage->gameObject()->SetActive(false);
    PlayUI(m, root);
    // Both tutorial hands are built for one player as well; StartUp and ShowTutorials decide which
    // are active.
    m->TutorialMenuUI = MenuTemplates::TutorialMenu(root, "TutorialMenuUI")->gameObject();
    m->TutorialMenuUIPL2 = MenuTemplates::TutorialMenu(root, "TutorialMenuUIPL2")->gameObject();
    GameOverMenu(m, root);
    ReviveMenu(m, root);
    RectTransform* pauseRows = PauseMenu(m, root);
    auto toPause = [m] { m->GoToPauseMenu(); };
    auto resume = [m] { m->Pause(); };
    m->PhotoMod_Menu = MenuTemplates::PhotoModMenu(root, toPause, resume, [m] { m->DoPhoto(); })->gameObject();
    // The screens after a run share this one callback: Continue looks at the current state to
    // choose what follows, so the screens need not know their order.
    auto next = [m] { m->Continue(); };
    m->ChallengesMenuUI = MenuTemplates::ChallengesMenu(root, next)->gameObject();
    m->StatisticsMenuUI = MenuTemplates::StatisticsMenu(root, next, [m] { m->DoShare(); })->gameObject();
    m->FinalMenuUI = MenuTemplates::FinalMenu(root, next)->gameObject();
    m->PowerUpsMenuUI = MenuTemplates::PowerUpsMenu(root, next)->gameObject();
    // Over the upgrade screen, where the dots it shows are spent.
    m->StatisticsMenuUI->GetComponent<Statistics_menu_script>()->PanelSkillPointsUI =
        StatisticsTemplates::SkillPointsPanel(root);
    m->RestartHomeBox = MenuTemplates::RestartHomeBox(root, m);
    // Only the rows are covered. The challenges list is a child of the panel, not of the column,
    // and is left alone.
    m->RestartHomeBox->CoveredMenu = pauseRows->gameObject();
    // The boxes and the notice come last, so they lie over the screens built before them.
    m->RateDialogBox = MenuTemplates::RateBox(root);
    m->SurveyDialogBox = MenuTemplates::SurveyBox(root);
    m->ShareNotice = MenuTemplates::Notice(root);
    // Anything the menu reads in Awake or StartUp must be assigned above this call.
    sm.EndBuild();
    return m;
}

}  // namespace InGameUITemplates
