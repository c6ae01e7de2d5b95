/*
 * Runs the main menu: one screen state, the input that changes it, and the transition into the
 * game. Update handles input first, then either fades the menu in or, once BeginTransition has
 * cleared FadeInOut, advances the transition clock until the game scene is loaded. The Show
 * methods keep UIState, the active objects and the title's lock in step, so screens should be
 * changed through them. Init prepares the triangles' timing once, before any run can start.
 */
#include "menus/Main_Menu_Script.h"

#include "menus/MenuLayout.h"
#include "platform/core/Application.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "menus/Settings_Script.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/NavigationScope.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/DailyRun.h"
#include "world/SceneNumbers.h"
#include "world/WORLD.h"

namespace {
void Show(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
// A screen under a dialog keeps still: its buttons take no keys.
void Lock(GameObject* screen, bool locked) {
    // Does nothing for a null screen or one without a CanvasGroup.
    if (CanvasGroup* g = screen ? screen->GetComponent<CanvasGroup>() : nullptr) g->interactable = !locked;
}
}  // namespace

void Main_Menu_Script::OnEnable() {
    if (!initialised_) Init();
}

void Main_Menu_Script::Init() {
    initialised_ = true;
    navigation_.axes = MenuLayout::NavigationAxes();
    GetMyCanvasGroup();
    Time::SetTimeScale(1);
    Time::SetFixedDeltaTime(0.02f);
    WORLD::IsPause = false;
    WORLD::IsFirstStart = true;
    Screen::SetTargetFrameRate(MenuFPS);

    // The first triangles finish last, the last ones first, each with half a
    // unit of jitter, all within the transition.
    const size_t n = TriArray.size();
    TriArrayOrder.assign(n, 0);
    TriArrayRotFrom.assign(n, 0);
    TriArrayRotTo.assign(n, 0);
    // Triangles per unit of the clock: 16 of them over 5 units give 3. A single triangle would
    // give 0 and then a division by zero, hence the 1.
    const float spread = n > 1 ? static_cast<float>(n - 1) / MaxTime : 1.0f;
    for (size_t k = 0; k < n; ++k) {
        const float r = WORLD::RandRange(-0.5f, 0.5f);
        // With 16 triangles the first gets 16 / 3 = 5.33 plus jitter, cut to 5; the last gets 0.33
        // plus jitter. Without the cut some would still be growing when the scene loads.
        TriArrayOrder[k] = std::min(MaxTime, r + static_cast<float>(n - k) / spread);
        TriArrayRotTo[k] = TriArray[k] ? TriArray[k]->localRotation() : 0;
        // Each starts within 60 degrees of its final rotation and turns into place as it grows.
        TriArrayRotFrom[k] = TriArrayRotTo[k] + static_cast<float>(WORLD::RandRange(-60, 60));
    }

    if (SplashScreen) SplashScreen->gameObject()->SetActive(false);
    if (VersionText) VersionText->SetText("VER. " + Application::version());
    Show(Exit_dialog_box, false);
    Show(SettingsScreen, false);
    // Must follow the lines that hide the screens, or the settings would be closed again at once.
    if (LoadToLang) ShowSettingsScreen();
}

void Main_Menu_Script::Update() {
    // Comes first, so a press that starts a run also begins the transition in the same frame.
    UIControls();
    if (FadeInOut) {
        FadeIn();
        return;
    }
    Transition();
}

void Main_Menu_Script::Transition() {
    for (size_t i = TriArray.size(); i-- > 0;) {
        Transform* t = TriArray[i];
        if (!t) continue;
        // Each triangle grows during the one unit before its time: with an order of 3 it is 0
        // until the clock reads 2, 0.4 at 2.4 and full from 3 on.
        const float s = 1 - Mathf::Clamp(TriArrayOrder[i] - TriTime, 0.0f, 1.0f);
        if (t->localScale().x != s) {
            t->SetLocalScale({s, s, s});
            t->SetLocalRotation(TriArrayRotFrom[i] + s * (TriArrayRotTo[i] - TriArrayRotFrom[i]));
        }
    }
    // Tested after the loop, so all triangles have been set to full size before the scene is asked
    // for.
    if (TriTime >= MaxTime) {
        if (SplashScreen) SplashScreen->gameObject()->SetActive(true);
        SceneManager::Get().LoadScene(SceneNumbers::Game);
        return;
    }
    TriTime += 5 * Time::deltaTime();
    // The cover is opaque after 1.25 units, a quarter of a second, well before the picture is
    // complete.
    if (SplashScreenB) SplashScreenB->SetAlpha(Mathf::Clamp01(TriTime / 1.25f));
}

// ---- game pad and keys ----------------------------------------------------------------

void Main_Menu_Script::UIControls() {
    if (GameIsStarting) return;
    // An open dialog or the settings (navigation scopes) took this frame's
    // confirm or back press already.
    if (EventSystem::SubmitTaken() || EventSystem::BackTaken()) return;
    // A button the keys or the pad selected takes the confirm press; with
    // nothing selected the pad's face buttons start a run from the title.
    if (!NavigationScope::Top() && MenuNavigation::Submit()) return;
    bool start = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space);
    for (int b = 0; b <= 4; ++b) start = start || Input::GetButtonDown(b);
    // Returns on any screen, though only the title acts on it: a confirm press never falls through
    // to the back handling below.
    if (start) {
        if (UIState == MainMenuUIStates::Title_screen) StartGame();
        return;
    }
    if (Input::GetButtonDown(7) || Input::GetButtonDown(9) || Input::GetKeyDown(KeyCode::Escape)) {
        Back();
        return;
    }
    // The title's own keys; screens over it move their selection as scopes.
    if (UIState == MainMenuUIStates::Title_screen && !NavigationScope::Top()) navigation_.Step(TitleFirstButton);
}

// ---- operations -----------------------------------------------------------------------

void Main_Menu_Script::StartGame() {
    WORLD::TotalPlayers = 1;
    BeginTransition();
}

void Main_Menu_Script::StartDailyRun() {
    // Checked here as well as in BeginTransition, because a late tap must not turn a run already
    // starting into the daily one.
    if (GameIsStarting) return;
    WORLD::TotalPlayers = 1;
    DailyRun::Asked = true;
    BeginTransition();
}

void Main_Menu_Script::StartMultiplayer() {
    WORLD::TotalPlayers = 2;
    BeginTransition();
}

void Main_Menu_Script::BeginTransition() {
    if (GameIsStarting) return;  // a second tap must not start the clock again
    GameIsStarting = true;
    // From here Update runs Transition instead of the fade-in, and the exit dialog refuses to
    // open.
    FadeInOut = false;
    // The still menu makes do with 10 frames a second; the moving triangles need more.
    Screen::SetTargetFrameRate(TransitionFPS);
    // Drops the picture's resting offset, which centres it for the assembly.
    if (!TriArray.empty() && TriArray.front() && TriArray.front()->parent())
        TriArray.front()->parent()->SetLocalPosition({0, 0, 0});
    if (SplashScreenB) {
        SplashScreenB->SetAlpha(0);
        SplashScreenB->gameObject()->SetActive(true);
    }
    EventSystem::SetSelected(nullptr);
}

void Main_Menu_Script::ShowSettingsScreen() {
    if (GameIsStarting || !SettingsScreen) return;
    UIState = MainMenuUIStates::Settings_screen;
    EventSystem::SetSelected(nullptr);
    Show(SettingsScreen, true);
    Show(TitleScreen, false);
}

// The way back from both the settings and the exit dialog, so it hides both and lifts the lock
// whichever was open.
void Main_Menu_Script::ShowTitleScreen() {
    UIState = MainMenuUIStates::Title_screen;
    EventSystem::SetSelected(nullptr);
    Show(SettingsScreen, false);
    Show(Exit_dialog_box, false);
    Show(TitleScreen, true);
    Lock(TitleScreen, false);
    // A key still held from the screen just left should not move the title's selection.
    navigation_.HoldUntilReleased();
}

void Main_Menu_Script::ShowExit_dialog_box() {
    if (!FadeInOut) return;
    UIState = MainMenuUIStates::Exit_dialog_box;
    EventSystem::SetSelected(nullptr);
    Show(Exit_dialog_box, true);
    Lock(TitleScreen, true);
}

void Main_Menu_Script::Back() {
    // A dialog open inside the settings is closed first; the next back press then leaves the
    // settings.
    if (UIState == MainMenuUIStates::Settings_screen && Settings && Settings->CloseDialog()) return;
    if (UIState == MainMenuUIStates::Title_screen)
        ShowExit_dialog_box();
    else
        ShowTitleScreen();
}

void Main_Menu_Script::ExitGame() { Application::Quit(); }

void Main_Menu_Script::ShowUnitDataScreen() { SceneManager::Get().LoadScene(SceneNumbers::Gallery); }
