#include "menus/MenuTemplates.h"

#include <cmath>
#include <utility>
#include <vector>

#include "menus/Challenges_menuScript.h"
#include "menus/Challenges_mini_menuScript.h"
#include "menus/Final_MenuScript.h"
#include "menus/GamePadControlScript.h"
#include "menus/MenuIcons.h"
#include "menus/MenuLayout.h"
#include "menus/Notice_script.h"
#include "menus/PhotoMod_Menu_script.h"
#include "menus/PowerUpElement_Script.h"
#include "menus/PowerUps_menuScript.h"
#include "menus/RateBox_script.h"
#include "menus/RestartHome_Box_Script.h"
#include "menus/ProgressBarElement_Script.h"
#include "menus/SkipBox_script.h"
#include "menus/Tutorial_menu_script.h"
#include "menus/Statistics_menu_script.h"
#include "menus/StatisticsTemplates.h"
#include "menus/Survey_Box_Script.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationScope.h"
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
                             Text** continueText = nullptr, Button** tap = nullptr) {
    RectTransform* panel = Panel(name, parent);
    Button* area = TapArea("Tap", panel, std::move(onContinue));
    if (tap) *tap = area;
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

// The keys on a post-run screen: the selection starts on the tap that leads
// on, which shows no frame, so the confirm key leads on as a tap does until
// the player moves to one of the screen's `buttons`.
NavigationScope* PostRunKeys(RectTransform* panel, Button* tap, std::vector<Selectable*> buttons) {
    NavigationScope* keys = Navigable(panel, tap, nullptr);
    auto* frame = panel->gameObject()->GetComponent<GamePadControlScript>();
    frame->ButtonsToControl = std::move(buttons);
    frame->FrameBeforeSelection = false;
    return keys;
}

}  // namespace

Statistics_menu_script* StatisticsMenu(RectTransform* parent, std::function<void()> onContinue,
                                       std::function<void()> onShare) {
    Text* cont = nullptr;
    Button* tap = nullptr;
    RectTransform* panel = PostRunScreen("StatisticsMenuUI", parent, std::move(onContinue), &cont, &tap);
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
    TextButton details = MakeTextButton("Details", panel, At({0.5f, 0.5f}, {-220, -255}, {380, 90}), Row(L::show),
                                        Opaque(kFaintWhite), [s] { s->ShowHideDetailedPoints(); }, 40);
    s->DetailsText = details.label;
    TextButton share = MakeTextButton("Share", panel, At({0.5f, 0.5f}, {220, -255}, {380, 90}), Row(L::share),
                                      Opaque(kFaintWhite), std::move(onShare), 40);
    // A move down or sideways reaches the buttons, up goes back to the tap.
    PostRunKeys(panel, tap, {details.button, share.button});
    return s;
}

namespace {
// How a list of challenges is drawn: the rows' height and step, the check box
// and the font of the lines.
struct ChallengeLook {
    float width, rowHeight, step, box, font;
    bool rewards;
};

// The three lines of `c` under `parent`, from the top down: a ring box with
// the check mark in it, the challenge's line and, with `look.rewards`, the
// points it pays. Each line fades as a whole (its own canvas group); a skip
// button, when `skip` is given, sits at the row's right end outside it.
void ChallengeLines(Challenges_menuScript* c, RectTransform* parent, const ChallengeLook& look,
                    const std::function<void(int)>& skip) {
    c->LineFontSize = look.font;
    for (int i = 0; i < Challenges_menuScript::Lines; ++i) {
        const float y = -look.step * static_cast<float>(i);
        RectTransform* row = Node("Challenge " + std::to_string(i), parent,
                                  At({0.5f, 1}, {0, y}, {look.width, look.rowHeight}, {0.5f, 1}));
        RectTransform* line = Fill("Line", row);
        c->LineGroups[i] = line->gameObject()->AddComponent<CanvasGroup>();
        Image* box = Shape("Box", line, At({0, 0.5f}, {look.box * 0.5f + 20, 0}, {look.box, look.box}, {0.5f, 0.5f}),
                           SpriteShape::Ring, Color::White());
        box->ringThickness = 0.15f;
        RectTransform* check = Node("Check", box->rectTransform(), At({0.5f, 0.5f}, {0, 0}, {look.box * 0.6f, look.box * 0.6f}));
        // An empty check still shows where it will fill.
        Shape("Empty", check, At({0.5f, 0.5f}, {0, 0}, {look.box * 0.6f, look.box * 0.6f}), SpriteShape::Circle,
              WithAlpha(Color::White(), 0.2f));
        Image* fill = Shape("Fill", check, At({0.5f, 0.5f}, {0, 0}, {look.box * 0.6f, look.box * 0.6f}), SpriteShape::Circle,
                            WORLD::PowerUpColor);
        fill->fillMethod = FillMethod::Radial360;
        c->Checks[i] = check;
        c->ChecksImages[i] = fill;
        const float textX = look.box + 50;
        const float textW = look.width - textX - 10;
        const float nameY = look.rewards ? look.rowHeight * 0.11f : 0;
        c->ChallengesText[i] = Label("Name", line, At({0, 0.5f}, {textX, nameY}, {textW, look.font * 1.75f}, {0, 0.5f}), "",
                                     look.font, Color::White(), Text::Align::Left);
        if (look.rewards)
            c->Rewards[i] = Label("Reward", line, At({0, 0.5f}, {textX, -look.rowHeight * 0.29f}, {400, look.font * 1.25f}, {0, 0.5f}),
                                  "", look.font * 0.8f, WithAlpha(Color::White(), 0.7f), Text::Align::Left);
        if (!skip) continue;
        // Over the tap that leads on: skipping does not leave the screen. At
        // the row's lower right, beside the reward, so a long line keeps its width.
        TextButton b = MakeTextButton("Skip", row, At({1, 0}, {-10, 4}, {180, 56}, {1, 0}), Row(L::Skip),
                                      Opaque(kFaintWhite), [skip, i] { skip(i); }, 30);
        c->SkipButtons[i] = b.rect;
        c->SkipButtonsCanvasGroup[i] = b.rect->gameObject()->AddComponent<CanvasGroup>();
        c->SkipButtonText = b.label;
        b.rect->gameObject()->SetActive(false);
    }
}

SkipBox_script* SkipBox(RectTransform* parent, Challenges_menuScript* screen) {
    RectTransform* box = nullptr;
    RectTransform* panel = Dialog("SkipDialogBox", parent, {1000, 440}, &box);
    auto* s = panel->gameObject()->AddComponent<SkipBox_script>();
    s->Challenges_menu = screen;
    Label("Title", box, At({0.5f, 1}, {0, -70}, {940, 70}), Row(L::SkipChallenge), 52);
    s->QuestionText = Label("Question", box, At({0.5f, 0.5f}, {0, 20}, {940, 150}), "", SkipBox_script::QuestionFontSize,
                            WithAlpha(Color::White(), 0.85f));
    // The selection starts on the safe answer.
    Button* cancel = MakeTextButton("Cancel", box, At({0.5f, 0}, {-220, 40}, {380, 90}, {0.5f, 0}), Row(L::cancel),
                                    kFaintWhite, [s] { s->Cancel(); })
                         .button;
    MakeTextButton("Skip", box, At({0.5f, 0}, {220, 40}, {380, 90}, {0.5f, 0}), Row(L::Skip, Case::UPPER), WORLD::EnemyColor,
                   [s] { s->Skip(); });
    Navigable(panel, cancel, [s] { s->Cancel(); });
    return s;
}
}  // namespace

Challenges_menuScript* ChallengesMenu(RectTransform* parent, std::function<void()> onContinue) {
    Button* tap = nullptr;
    RectTransform* panel = PostRunScreen("ChallengesMenuUI", parent, std::move(onContinue), nullptr, &tap);
    auto* c = panel->gameObject()->AddComponent<Challenges_menuScript>();
    c->Title = Title(panel, Row(L::Challenges, Case::UPPER));
    RectTransform* lines = Node("Lines", panel, At({0.5f, 0.5f}, {0, 235}, {960, 430}, {0.5f, 1}));
    ChallengeLines(c, lines, {960, 130, 150, 60, 40, true}, [c](int i) { c->AskToSkip(i); });
    // While the skip buttons can be pressed the keys move between them and the
    // tap that leads on; the screen opens its keys once they have faded in.
    std::vector<Selectable*> skips;
    for (RectTransform* b : c->SkipButtons) skips.push_back(b->GetComponent<Button>());
    PostRunKeys(panel, tap, std::move(skips))->SetEnabled(false);
    // Built after the screen, so it lies over it.
    c->SkipBox = SkipBox(parent, c);
    return c;
}

Challenges_mini_menuScript* ChallengesMiniMenu(RectTransform* parent, const Place& at) {
    RectTransform* list = Node("Challenges_mini_menu", parent, at);
    // The pause screen lies over the arena: the lines sit on a plate.
    Backing("Backing", list, At({0.5f, 0.5f}, {0, 0}, at.size));
    auto* c = list->gameObject()->AddComponent<Challenges_mini_menuScript>();
    RectTransform* lines = Node("Lines", list, At({0.5f, 1}, {0, -6}, {at.size.x - 40, at.size.y - 12}, {0.5f, 1}));
    const float step = (at.size.y - 12) / Challenges_menuScript::Lines;
    ChallengeLines(c, lines, {at.size.x - 40, step - 2, step, 30, 28, false}, nullptr);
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
        // The card's face takes the finger or the mouse that holds it.
        hit->raycastTarget = true;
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
    // The medal: the title's triangle on a hexagon, with the rings that spread from it.
    RectTransform* medal = Node("Medal", panel, At({0.5f, 0.5f}, {0, 250}, {170, 170}));
    for (int k = 0; k < Final_MenuScript::Rings; ++k) {
        Image* ring = Shape("Ring " + std::to_string(k), medal, At({0.5f, 0.5f}, {0, 0}, {170, 170}), SpriteShape::Ring,
                            WithAlpha(WORLD::PowerUpColor, 0));
        ring->ringThickness = 0.05f;
        f->MedalRings[k] = ring;
    }
    Shape("Hexagon", medal, At({0.5f, 0.5f}, {0, 0}, {150, 150}), SpriteShape::Hexagon, WORLD::PowerUpColor);
    Shape("Mark", medal, At({0.5f, 0.5f}, {0, 6}, {70, 62}), SpriteShape::Triangle, Color::White());
    f->Medal = medal;
    // Four long lines: narrow enough for a portrait screen, smaller where a language needs it.
    f->ContinueText = Label("Thanks", panel, At({0.5f, 0.5f}, {0, -60}, {940, 320}), "", 42);
    return f;
}

namespace {
// A hand pointing up, its fingertip at the middle of `parent`: the finger,
// the folded fingers, the palm and the thumb, each a rounded bar, all in `c`.
void HandShape(RectTransform* parent, Color c) {
    auto bar = [&](Vector2 from, Vector2 to, float width) {
        const Vector2 d = to - from;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        Image* body = Shape("Bar", parent, At({0.5f, 0.5f}, (from + to) * 0.5f, {width, length}), SpriteShape::Square, c);
        body->transform()->SetLocalRotation(std::atan2(d.y, d.x) * Mathf::Rad2Deg - 90);
        for (Vector2 end : {from, to}) Shape("End", parent, At({0.5f, 0.5f}, end, {width, width}), SpriteShape::Circle, c);
    };
    bar({0, 0}, {0, -110}, 46);        // the pointing finger
    bar({42, -74}, {42, -128}, 42);    // the folded ones
    bar({78, -84}, {78, -134}, 40);
    bar({110, -98}, {110, -140}, 36);
    Shape("Palm", parent, At({0.5f, 0.5f}, {56, -160}, {128, 90}), SpriteShape::Square, c);
    bar({20, -200}, {94, -200}, 56);   // the heel of the hand
    bar({-46, -120}, {-6, -178}, 40);  // the thumb
}
}  // namespace

Tutorial_menu_script* TutorialMenu(RectTransform* parent, const std::string& name) {
    // Over the lower middle of the screen, where a thumb steers; the in-game
    // menu moves and turns it for a two-player run.
    RectTransform* overlay = Node(name, parent, At({0.5f, 0}, {0, 300}, {360, 360}, {0.5f, 0.5f}));
    auto* t = overlay->gameObject()->AddComponent<Tutorial_menu_script>();
    t->HandTransform = Node("Hand", overlay, At({0.5f, 0.5f}, {0, 0}, {360, 360}));
    // Both opaque, so the overlapping parts of each show as one shape.
    RectTransform* shadow = Node("HandShadow", t->HandTransform, At({0.5f, 0.5f}, {14, 76}, {0, 0}));
    t->HandShadow = shadow->gameObject()->AddComponent<CanvasGroup>();
    HandShape(shadow, Opaque(Color{0, 0, 0, 0.3f}));
    RectTransform* hand = Node("HandImage", t->HandTransform, At({0.5f, 0.5f}, {0, 90}, {0, 0}));
    t->HandImage = hand->gameObject()->AddComponent<CanvasGroup>();
    // Where the fingertip touches: the ring a joystick opens under the thumb.
    Image* touch = Shape("Touch", hand, At({0.5f, 0.5f}, {0, 0}, {120, 120}), SpriteShape::Ring, WithAlpha(Color::White(), 0.5f));
    touch->ringThickness = 0.08f;
    HandShape(hand, Color::White());
    overlay->gameObject()->SetActive(false);
    return t;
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
