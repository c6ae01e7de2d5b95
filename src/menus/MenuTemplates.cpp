#include "menus/MenuTemplates.h"

#include "menus/Challenges_menuScript.h"
#include "menus/Final_MenuScript.h"
#include "menus/MenuIcons.h"
#include "menus/MenuLayout.h"
#include "menus/Notice_script.h"
#include "menus/PhotoMod_Menu_script.h"
#include "menus/PowerUpElement_Script.h"
#include "menus/PowerUps_menuScript.h"
#include "menus/RateBox_script.h"
#include "menus/RestartHome_Box_Script.h"
#include "menus/ProgressBarElement_Script.h"
#include "menus/Statistics_menu_script.h"
#include "menus/StatisticsTemplates.h"
#include "menus/Survey_Box_Script.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NonDrawingGraphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TouchPad.h"
#include "world/WORLD.h"

namespace MenuTemplates {

namespace {
using namespace MenuLayout;
using L = Locally_Manager::LType;
using Case = Locally_Text_Script::CaseType;


// A post-run screen: a tap anywhere leads on, the hint to do so at the bottom.
RectTransform* PostRunScreen(const std::string& name, RectTransform* parent, std::function<void()> onContinue,
                             Text** continueText = nullptr) {
    RectTransform* panel = Panel(name, parent);
    TapArea("Tap", panel, std::move(onContinue));
    // The run's arena (lava, debris, the ball) lies behind the screen: its
    // texts sit on a plate from the title down to the hint to go on.
    Backing("Backing", panel, At({0.5f, 0.5f}, {0, 20}, {1040, 960}));
    Text* t = Label("ContinueText", panel, At({0.5f, 0}, {0, 120}, {1000, 70}), Row(L::tap_to_continue), 40,
                    WithAlpha(Color::White(), 0.8f));
    if (continueText) *continueText = t;
    return panel;
}

Text* Title(RectTransform* panel, const std::string& text, float y = 360) {
    return Label("Title", panel, At({0.5f, 0.5f}, {0, y}, {1000, 100}), text, 72);
}

}  // namespace

Statistics_menu_script* StatisticsMenu(RectTransform* parent, std::function<void()> onContinue,
                                       std::function<void()> onShare) {
    Text* cont = nullptr;
    RectTransform* panel = PostRunScreen("StatisticsMenuUI", parent, std::move(onContinue), &cont);
    Title(panel, Row(L::stats, Case::UPPER));
    auto* s = panel->gameObject()->AddComponent<Statistics_menu_script>();
    s->ProgressUI = Node("ProgressUI", panel, At({0.5f, 0.5f}, {0, 230}, {1000, 10}));
    s->MakePointsElement = StatisticsTemplates::PointsElement;
    // The bar toward the next level, with the levels at its ends.
    constexpr float kBarY = 10;
    s->ProgressBarBGUI = Shape("ProgressBarBGUI", panel,
                               At({0.5f, 0.5f}, {0, kBarY},
                                  {static_cast<float>(ProgressBarElement_Script::MyParentMaxLength), 28}),
                               SpriteShape::Square, kFaintWhite)
                             ->rectTransform();
    s->ProgressBarElementFirst = StatisticsTemplates::FirstBarSegment(s->ProgressBarBGUI);
    s->MakeBarElement = StatisticsTemplates::BarSegment;
    s->LevelFromText = Label("LevelFromText", panel, At({0.5f, 0.5f}, {-370, kBarY}, {120, 60}), "", 40,
                             WithAlpha(Color::White(), 0.8f));
    s->LevelToText = Label("LevelToText", panel, At({0.5f, 0.5f}, {370, kBarY}, {120, 60}), "", 40,
                           WithAlpha(Color::White(), 0.8f));
    s->ScoreText = Label("ScoreText", panel, At({0.5f, 0.5f}, {0, -105}, {1000, 110}), "", 80);
    s->ContinueText = cont;
    // Over the tap that leads on: neither button leaves the screen. Opaque:
    // the arena behind a post-run screen never shows through their labels.
    s->DetailsText = MakeTextButton("Details", panel, At({0.5f, 0.5f}, {-220, -255}, {380, 90}), Row(L::show),
                                    Opaque(kFaintWhite), [s] { s->ShowHideDetailedPoints(); }, 40)
                         .label;
    MakeTextButton("Share", panel, At({0.5f, 0.5f}, {220, -255}, {380, 90}), Row(L::share), Opaque(kFaintWhite),
                   std::move(onShare), 40);
    return s;
}

Challenges_menuScript* ChallengesMenu(RectTransform* parent, std::function<void()> onContinue) {
    RectTransform* panel = PostRunScreen("ChallengesMenuUI", parent, std::move(onContinue));
    Title(panel, Row(L::Challenges, Case::UPPER));
    auto* c = panel->gameObject()->AddComponent<Challenges_menuScript>();
    for (int i = 0; i < Challenges_menuScript::Lines; ++i) {
        const float y = 170 - 150 * static_cast<float>(i);
        RectTransform* line = Node("Challenge " + std::to_string(i), panel, At({0.5f, 0.5f}, {0, y}, {960, 130}));
        Image* box = Shape("Box", line, At({0, 0.5f}, {50, 0}, {60, 60}, {0.5f, 0.5f}), SpriteShape::Ring, Color::White());
        box->ringThickness = 0.15f;
        c->Checks[i] = Shape("Check", box->rectTransform(), At({0.5f, 0.5f}, {0, 0}, {34, 34}), SpriteShape::Circle,
                             WORLD::PowerUpColor);
        c->Names[i] = Label("Name", line, At({0, 0.5f}, {110, 14}, {640, 70}, {0, 0.5f}), "", 40, Color::White(),
                            Text::Align::Left);
        c->Rewards[i] = Label("Reward", line, At({0, 0.5f}, {110, -38}, {400, 50}, {0, 0.5f}), "", 32,
                              WithAlpha(Color::White(), 0.7f), Text::Align::Left);
        // Over the tap that leads on: skipping does not leave the screen.
        c->SkipButtons[i] = MakeTextButton("Skip", line, At({1, 0.5f}, {-10, 0}, {200, 80}, {1, 0.5f}), Row(L::Skip),
                                           Opaque(kFaintWhite), [c, i] { c->Skip(i); }, 34)
                                .button->gameObject();
    }
    return c;
}

PowerUps_menuScript* PowerUpsMenu(RectTransform* parent, std::function<void()> onContinue) {
    RectTransform* panel = PostRunScreen("PowerUpsMenuUI", parent, std::move(onContinue));
    Label("Title", panel, At({0.5f, 0.5f}, {0, 300}, {1000, 100}), Row(L::YouHaveUnusedPoints), 52);
    auto* m = panel->gameObject()->AddComponent<PowerUps_menuScript>();
    m->Row = Node("Cards", panel, At({0.5f, 0.5f}, {0, 40}, {1000, 300}));
    for (int i = 0; i < PowerUps_menuScript::Cards; ++i) {
        RectTransform* cardRect = Node("Card " + std::to_string(i), m->Row, At({0.5f, 0.5f}, {0, 0}, {156, 230}));
        Image* hit = Shape("Card", cardRect, At({0.5f, 0.5f}, {0, 0}, {156, 230}), SpriteShape::Square,
                           WithAlpha(Color::White(), 0.06f));
        auto* card = cardRect->gameObject()->AddComponent<PowerUpElement_Script>();
        card->targetGraphic = hit;
        card->IconBG = Shape("Ring", cardRect, At({0.5f, 0.5f}, {0, 25}, {136, 136}), SpriteShape::Ring, WORLD::PowerUpColor);
        card->IconBG->ringThickness = 0.12f;
        card->IconBG->fillMethod = FillMethod::Radial360;
        card->IconBG->SetFillAmount(0);
        Image* rim = Shape("Rim", cardRect, At({0.5f, 0.5f}, {0, 25}, {136, 136}), SpriteShape::Ring,
                           WithAlpha(Color::White(), 0.25f));
        rim->ringThickness = 0.04f;
        const MenuIcons::Icon icon = MenuIcons::OfPowerUp(static_cast<PowerUp_Manager::PowerUPType>(i));
        card->GhostIcon = Shape("Ghost", cardRect, At({0.5f, 0.5f}, {0, 25}, {72, 72}), icon.shape, icon.color);
        card->Icon = Shape("Icon", cardRect, At({0.5f, 0.5f}, {0, 25}, {72, 72}), icon.shape, icon.color);
        card->Icon->ringThickness = card->GhostIcon->ringThickness = icon.ringThickness;
        card->MySkillPointsRoot = Node("Pips", cardRect, At({0.5f, 0.5f}, {0, -80}, {140, 30}));
        for (int p = 0; p < PowerUpElement_Script::Pips; ++p) {
            const Place at = At({0.5f, 0.5f}, {static_cast<float>(p) * 2 * PowerUpElement_Script::PipsShift, 0}, {22, 22});
            card->SPBG[p] = Shape("PipBG " + std::to_string(p), card->MySkillPointsRoot, at, SpriteShape::Circle,
                                  WithAlpha(Color::White(), 0.25f));
            card->MySkillPoints[p] = Shape("Pip " + std::to_string(p), card->MySkillPointsRoot, at, SpriteShape::Circle,
                                           WORLD::PowerUpColor);
        }
        m->MyPowerUpElements[i] = card;
    }
    m->HoldToUpgradeText = Label("HoldToUpgrade", panel, At({0.5f, 0.5f}, {0, -200}, {1000, 70}), Row(L::HoldToUpgrade), 40,
                                 WithAlpha(Color::White(), 0.8f))
                               ->gameObject();
    Navigable(panel, m->MyPowerUpElements[0], nullptr);
    return m;
}

Final_MenuScript* FinalMenu(RectTransform* parent, std::function<void()> onContinue) {
    RectTransform* panel = PostRunScreen("FinalMenuUI", parent, std::move(onContinue));
    auto* f = panel->gameObject()->AddComponent<Final_MenuScript>();
    // Four long lines: narrow enough for a portrait screen in every language.
    f->ContinueText = Label("Thanks", panel, At({0.5f, 0.5f}, {0, 40}, {700, 400}), "", 36);
    return f;
}

PhotoMod_Menu_script* PhotoModMenu(RectTransform* parent, std::function<void()> onBack, std::function<void()> onResume,
                                   std::function<void()> onPhoto) {
    RectTransform* panel = Panel("PhotoMod_Menu", parent);
    // The whole screen is the touch pad; the buttons lie over it.
    RectTransform* pad = Fill("TouchPad", panel);
    pad->gameObject()->AddComponent<NonDrawingGraphic>();
    TouchPad* touch = pad->gameObject()->AddComponent<TouchPad>();
    // About one world unit per 100 pixels at the default view, the world
    // following the finger; a pinch of 100 pixels zooms by one unit.
    touch->dragScale = 2 * WORLD::CamSize / 1080.0f;
    touch->pinchScale = 0.01f;
    auto* p = panel->gameObject()->AddComponent<PhotoMod_Menu_script>();
    p->TouchpadScript = touch;

    // The watermark: the title's triangle and the name, faint, in a corner.
    RectTransform* logo = Node("Logo", panel, At({1, 1}, {-40, -40}, {300, 90}, {1, 1}));
    logo->gameObject()->AddComponent<NonDrawingGraphic>();
    p->Logo = Shape("Mark", logo, At({0, 0.5f}, {0, 0}, {80, 70}, {0, 0.5f}), SpriteShape::Triangle, Color::White());
    p->LogoText = Label("Name", logo, At({1, 0.5f}, {0, 0}, {210, 90}, {1, 0.5f}), "TORIM", 64, Color::White());
    logo->gameObject()->AddComponent<Button>()->onClick = [p] { p->ChangeLogoAlpha(); };

    p->YouCanPinchZoom = Label("YouCanPinchZoom", panel, At({0.5f, 0}, {0, 190}, {1000, 70}), Row(L::YouCanZoom), 38,
                               WithAlpha(Color::White(), 0.8f))
                             ->gameObject();
    // Three buttons share a portrait screen's width: labels a little smaller.
    constexpr float kFont = 34;
    Button* back = MakeTextButton("BackToPause", panel, At({0, 0}, {40, 40}, {300, 96}), Row(L::back, Case::UPPER),
                                  kFaintWhite, onBack, kFont)
                       .button;
    p->BackToPause = back->gameObject();
    p->Photo_Button = MakeTextButton("Photo_Button", panel, At({0.5f, 0}, {0, 40}, {300, 96}, {0.5f, 0}), Row(L::share),
                                     WORLD::PowerUpColor, std::move(onPhoto), kFont)
                          .button->gameObject();
    p->Resume = MakeTextButton("Resume", panel, At({1, 0}, {-40, 40}, {300, 96}), Row(L::resume), WORLD::WallsColor,
                               std::move(onResume), kFont)
                    .button->gameObject();
    Navigable(panel, back, std::move(onBack));
    return p;
}

Notice_script* Notice(RectTransform* parent) {
    RectTransform* rt = Node("ShareNotice", parent, At({0.5f, 1}, {0, -170}, {1040, 200}, {0.5f, 1}));
    Image* bg = rt->gameObject()->AddComponent<Image>();
    bg->color = WithAlpha(WORLD::BgColor, 0.85f);
    bg->raycastTarget = false;
    auto* n = rt->gameObject()->AddComponent<Notice_script>();
    n->NoticeText = Label("Text", rt, At({0.5f, 0.5f}, {0, 0}, {1000, 180}), "", 32);
    rt->gameObject()->SetActive(false);
    return n;
}

RateBox_script* RateBox(RectTransform* parent) {
    RectTransform* box = nullptr;
    RectTransform* panel = Dialog("RateDialogBox", parent, {900, 420}, &box);
    auto* r = panel->gameObject()->AddComponent<RateBox_script>();
    Label("Title", box, At({0.5f, 1}, {0, -70}, {860, 70}), Row(L::like_game), 52);
    Label("Text", box, At({0.5f, 0.5f}, {0, 10}, {860, 160}), Row(L::game_is_made_by), 30, WithAlpha(Color::White(), 0.8f));
    MakeTextButton("Later", box, At({0.5f, 0}, {-200, 40}, {340, 90}, {0.5f, 0}), Row(L::later), kFaintWhite,
                   [r] { r->Later(); });
    Button* rate = MakeTextButton("Rate", box, At({0.5f, 0}, {200, 40}, {340, 90}, {0.5f, 0}), Row(L::rate),
                                  WORLD::WallsColor, [r] { r->Rate(); })
                       .button;
    Navigable(panel, rate, [r] { r->Later(); });
    return r;
}

Survey_Box_Script* SurveyBox(RectTransform* parent) {
    RectTransform* box = nullptr;
    RectTransform* panel = Dialog("SurveyDialogBox", parent, {900, 420}, &box);
    auto* s = panel->gameObject()->AddComponent<Survey_Box_Script>();
    Label("Title", box, At({0.5f, 1}, {0, -70}, {860, 70}), Row(L::SurveyTitle), 52);
    Label("Text", box, At({0.5f, 0.5f}, {0, 10}, {860, 160}), Row(L::SurveyQuestion), 30, WithAlpha(Color::White(), 0.8f));
    MakeTextButton("NoThanks", box, At({0.5f, 0}, {-200, 40}, {340, 90}, {0.5f, 0}), Row(L::No_thanks), kFaintWhite,
                   [s] { s->NoThanks(); });
    Button* survey = MakeTextButton("Survey", box, At({0.5f, 0}, {200, 40}, {340, 90}, {0.5f, 0}), Row(L::Survey),
                                    WORLD::WallsColor, [s] { s->Survey(); })
                         .button;
    Navigable(panel, survey, [s] { s->NoThanks(); });
    return s;
}

RestartHome_Box_Script* RestartHomeBox(RectTransform* parent, In_Game_Menu_Script* menu) {
    RectTransform* box = nullptr;
    RectTransform* panel = Dialog("RestartHomeBox", parent, {860, 400}, &box);
    auto* r = panel->gameObject()->AddComponent<RestartHome_Box_Script>();
    r->IN_GAME_UI = menu;
    Label("AreYouSure", box, At({0.5f, 1}, {0, -80}, {820, 80}), Row(L::AreYouSure), 56);
    Label("ProgressLost", box, At({0.5f, 0.5f}, {0, 10}, {820, 70}), Row(L::ProgressLost), 34,
          WithAlpha(Color::White(), 0.8f));
    // The selection starts on the safe answer.
    Button* cancel = MakeTextButton("Cancel", box, At({0.5f, 0}, {-200, 40}, {340, 90}, {0.5f, 0}), Row(L::cancel),
                                    kFaintWhite, [r] { r->Cancel(); })
                         .button;
    Navigable(panel, cancel, [r] { r->Cancel(); });
    r->ResetHomeText = MakeTextButton("Confirm", box, At({0.5f, 0}, {200, 40}, {340, 90}, {0.5f, 0}), Row(L::restart),
                                      WORLD::EnemyColor, [r] { r->DoRestartOrHome(); })
                           .label;
    return r;
}

}  // namespace MenuTemplates
