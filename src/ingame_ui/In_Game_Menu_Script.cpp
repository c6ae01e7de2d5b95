/*
 * Controls the interface of a run and of what follows it, with UIState as the current step. Pause
 * switches between play and the frozen pause screen. After a run, ShowGameOverMenu starts a chain
 * that Continue moves through: challenges if there are some to show, statistics, then the final or
 * upgrade screen when a new skill point calls for it, and at last a reload of the scene.
 * ShowAnyOfMenus splits Update: while it is false the run clock is kept current, and once it is
 * true the fades and the falling frame rate run instead.
 */
#include "ingame_ui/In_Game_Menu_Script.h"

#include <cmath>
#include <string>

#include "audio/SoundLibrary.h"
#include "ingame_ui/Revive_menu_script.h"
#include "locale/Locally_Manager.h"
#include "menus/BasicUI.h"
#include "menus/PhotoMod_Menu_script.h"
#include "menus/RateBox_script.h"
#include "menus/RestartHome_Box_Script.h"
#include "menus/Statistics_menu_script.h"
#include "menus/Survey_Box_Script.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Analytics.h"
#include "platform/storage/KeyValueStore.h"
#include "world/SceneNumbers.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "powerups/PowerUp_Manager.h"
#include "progress/Challenges_Manager.h"
#include "progress/Points_Manager.h"
#include "world/WORLD.h"

using State = In_Game_Menu_Script::InGameUIStates;

// ---- engine steps -------------------------------------------------------------------

void In_Game_Menu_Script::Awake() {
    // Other code reaches the menu through this pointer, so OnDestroy clears it only if it still
    // points to this object; a newer menu may have replaced it by then.
    instance = this;
    // With two players the first joystick listens to the left half only, so a touch on the right
    // does not move the first player.
    if (WORLD::TotalPlayers > 1 && !Joysticks.empty() && Joysticks[0])
        if (auto* j = Joysticks[0]->GetComponent<OnScreenJoystick>()) j->region = OnScreenJoystick::Region::LeftHalf;
}

void In_Game_Menu_Script::OnEnable() {
    // Switching the canvas off and on must not run StartUp again: it would flip the pause button's
    // offset a second time.
    if (!startedUp_) StartUp();
}

void In_Game_Menu_Script::OnDestroy() {
    if (instance == this) instance = nullptr;
}
void In_Game_Menu_Script::StartUp() {
    startedUp_ = true;
    // A rate or survey box is due only after the run whose statistics said
    // so. One left due by a run that went home from its statistics must not
    // come in place of a restart from this run's pause: time stands still
    // there, so it would never fade in, and its unseen buttons would take the
    // keys. The next statistics screen decides again.
    RateBox_script::IsRightTimeToShowRateBox = false;
    Survey_Box_Script::IsRightTimeToShowSurveyBox = false;
    if (WORLD::Tutorial) {
        SetActive(TutorialMenuUI, true);
        if (WORLD::TotalPlayers > 1) SetActive(TutorialMenuUIPL2, true);
    }
    if (WithoutPause) SetActive(Pause_Button, false);
    if (WORLD::TotalPlayers > 1 && Joysticks.size() > 1) SetActive(Joysticks[1], true);
    if (GameOverMenuContinueText) GameOverMenuContinueText->SetColor({1, 1, 1, 0});
    // Without a sound library the stored setting decides, so the label is right from the first
    // frame.
    SetMusicTexts(SoundLibrary::instance ? SoundLibrary::instance->Mute
                                         : KeyValueStore::Global().GetInt(WORLD::MyPP::MusicMute, 0) == 1);
    RectTransform* pauseRect = Pause_Button ? Pause_Button->GetComponent<RectTransform>() : nullptr;
    // A stored 1 puts the button in the lower right corner. An offset of -36 down from the top
    // becomes 36 up from the bottom.
    if (pauseRect && KeyValueStore::Global().GetInt(WORLD::MyPP::PausePosition, 0) == 1) {
        pauseRect->SetAnchors({1, 0}, {1, 0});
        pauseRect->pivot = {1, 0};
        pauseRect->anchoredPosition.y = -pauseRect->anchoredPosition.y;
    }
    if (WORLD::TotalPlayers > 1) {
        // Each player holds one side of the device: the shared controls sit
        // on the line between the two halves.
        if (RectTransform* t = TimeInRunText ? TimeInRunText->rectTransform() : nullptr) {
            t->SetAnchors({0.5f, 1}, {0.5f, 1});
            t->pivot = {0.5f, 1};
            t->anchoredPosition.x = 0;
            TimeInRunText->alignment = Text::Align::Center;
        }
        if (pauseRect) {
            // Turned about its own middle, so it stays where it is put.
            pauseRect->SetAnchors({0.5f, 0}, {0.5f, 0});
            pauseRect->pivot = {0.5f, 0.5f};
            // The pivot is now the middle, so half the height is added to the margin: 36 + 120 / 2
            // = 96. The absolute value gives the same result whether or not the button was moved
            // to the lower corner above.
            pauseRect->anchoredPosition = {0, std::fabs(pauseRect->anchoredPosition.y) + pauseRect->sizeDelta.y * 0.5f};
            Pause_Button->transform()->SetLocalRotation(180);
        }
        // Each hand over its player's half, turned in from that half's outer edge.
        GameObject* hands[2] = {TutorialMenuUI, TutorialMenuUIPL2};
        for (int i = 0; i < 2; ++i) {
            RectTransform* t = hands[i] ? hands[i]->GetComponent<RectTransform>() : nullptr;
            if (!t) continue;
            const float x = i == 0 ? 0.25f : 0.75f;
            t->SetAnchors({x, 0}, {x, 0});
            hands[i]->transform()->SetLocalRotation(i == 0 ? -TutorialTurn : TutorialTurn);
        }
    }
    PhotoModMenuScript = PhotoMod_Menu ? PhotoMod_Menu->GetComponent<PhotoMod_Menu_script>() : nullptr;
}

void In_Game_Menu_Script::OnApplicationFocus(bool focused) {
    // Pause is a toggle, so without the IsPause check losing focus during a pause would resume the
    // game.
    if (!focused && !WORLD::IsGameOver && !WORLD::IsPause) Pause();
}

void In_Game_Menu_Script::Update() {
    if (fpsText) CountFPS();
    // Read before the early return below, because the pause keys have to work during the run.
    PadAndKeys();
    if (!ShowAnyOfMenus) {
        const int s = static_cast<int>(Points_Manager::RunSeconds());
        // The text is rebuilt only when the whole second changes, not on every frame.
        if (s != OldTimeInRun) {
            if (TimeInRunText) TimeInRunText->SetText(WORLD::TimeToString(s));
            OldTimeInRun = s;
        }
        return;
    }
    const float dt = Time::deltaTime();
    // Runs only for a revived player. Continue refuses to lead on until it is used up, so a press
    // left over from play does not skip the screen.
    if (WORLD::instance && WORLD::instance->isPlayerRevive && DelayBeforeStart > 0) DelayBeforeStart -= dt;
    ContinueTextAnim();
    BackgroundAnim();
    if (UIState != State::Game) {
        TimeToChangeFPS -= dt;
        // Lowers the target by 2 every 5 seconds after a run, as long as it is above
        // LowestPostRunFPS, so a device left on these screens does less work.
        if (TimeToChangeFPS < 0 && Screen::targetFrameRate() > LowestPostRunFPS) {
            Screen::SetTargetFrameRate(Screen::targetFrameRate() - 2);
            TimeToChangeFPS = 5;
        }
    }
}

// The menus that keys and pads can work (pause, photo mode, the revive offer,
// the skip buttons, the boxes) are NavigationScopes: a press one of them used
// is not used here again: pad button 1, which leads on here, is also their back.
void In_Game_Menu_Script::PadAndKeys() {
    bool next = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space);
    for (int b = 0; b <= 4; ++b) next = next || Input::GetButtonDown(b);
    // A press that a button or a navigation scope has used would otherwise act twice in one frame.
    next = next && !EventSystem::SubmitTaken() && !EventSystem::BackTaken();
    const bool back = Input::GetButtonDown(7) || Input::GetButtonDown(9) ||
                      (Input::GetKeyDown(KeyCode::Escape) && !EventSystem::BackTaken());
    // After a run the forward keys win over back, and back goes home only from the statistics and
    // upgrade screens. During a run back toggles the pause.
    if (WORLD::IsGameOver) {
        // A press the screen's own buttons took (the revive offer's, a skip
        // box's) does not lead on as well.
        if (next)
            Continue();
        else if (back && (UIState == State::Statistics || UIState == State::PowerUPS))
            GoToMainMenu();
    } else if (back) {
        Pause();
    }
}

void In_Game_Menu_Script::ContinueTextAnim() {
    if (UIState != State::GameOver) return;
    // Counts from 2 down to about -1 and stops there. The negative part serves as the alpha: at
    // -0.25 the text is a quarter visible.
    if (TimeToShowContinueButton > -1) TimeToShowContinueButton -= Time::deltaTime();
    // Invisible for two seconds, then it fades in during the third and stays.
    if (TimeToShowContinueButton < 0 && GameOverMenuContinueText)
        GameOverMenuContinueText->SetAlpha(Mathf::Clamp01(-TimeToShowContinueButton));
}

void In_Game_Menu_Script::BackgroundAnim() {
    // The game-over screen keeps the arena clear, so the fade does not start until a later screen.
    if (UIState == State::GameOver) return;
    const float k = Mathf::Clamp01(BGAnimCurve.Evaluate(TimeForBG));
    const std::vector<Camera*> cams = PlayerCameras();
    // Once the blur has reached its target this block is skipped, and the cameras keep their last
    // values.
    if (!cams.empty() && cams[0]->postProcess.blur && BgBlur < BgBlurTargetFactor) {
        BgBlur = BgBlurTargetFactor * k;
        for (Camera* c : cams) {
            c->postProcess.blurRadius = BgBlur;
            // The divider rises with the blur and stops at 3: a blur of 0.0015 gives 2.0005, cut
            // to 2, and 0.003 or more gives 3.
            c->postProcess.textureDivider = static_cast<int>(std::min(BgBlur * 667 + 1, 3.0f));
        }
    }
    if (BgAlpha < BGTargetAlpha) {
        BgAlpha = BGTargetAlpha * k;
        if (BGImage) BGImage->SetColor(WORLD::ChangeAlpha(WORLD::BgColor, BgAlpha));
    }
    // Advances after use, so the first frame evaluates the curve at its start. The factor 2 passes
    // one unit of the curve in half a second.
    TimeForBG += 2 * Time::deltaTime();
}

// ---- pause ----------------------------------------------------------------------------

void In_Game_Menu_Script::Pause() {
    if (WORLD::IsPause) {
        // Puts back the scale saved at the pause rather than 1, so a slow-motion phase carries on
        // where it stopped.
        Time::SetTimeScale(TimeScaleBeforePause);
        Screen::SetTargetFrameRate(PlayFPS);
        SetActive(Pause_Menu, false);
        // The restart question may still be open when the game resumes, for example through a key.
        if (RestartHomeBox) RestartHomeBox->Cancel();
        if (!WithoutPause) SetActive(Pause_Button, true);
        TurnOffBlur();
        ShowBGImage(false, 0);
        WORLD::IsPause = false;
        UIState = State::Game;
        if (SoundLibrary::instance) SoundLibrary::instance->ChangeLowPassToHi();
        if (WORLD::Tutorial) ShowTutorials(true);
        // Photo mode can resume directly, without going back through the pause menu, so its screen
        // and the hidden clock are dealt with here too.
        SetActive(PhotoMod_Menu, false);
        ShowTimeInRun(true);
    } else {
        // Must be read before the next line sets the scale to 0, or resuming would leave the game
        // frozen.
        TimeScaleBeforePause = Time::timeScale();
        Time::SetTimeScale(0);
        Screen::SetTargetFrameRate(PauseFPS);
        SetActive(Pause_Menu, true);
        SetActive(Pause_Button, false);
        TurnOnBlur();
        ShowBGImage(true, PauseBGAlpha);
        WORLD::IsPause = true;
        UIState = State::Pause;
        if (SoundLibrary::instance) SoundLibrary::instance->ChangeLowPassToLow();
        if (WORLD::Tutorial) ShowTutorials(false);
    }
}

// ---- the screens after a run ------------------------------------------------------

void In_Game_Menu_Script::ShowGameOverMenu() {
    SetActive(Pause_Button, false);
    ShowAnyOfMenus = true;
    // ContinueTextAnim counts this down and begins the fade once it passes zero.
    TimeToShowContinueButton = 2;
    if (GameOverMenuContinueText) GameOverMenuContinueText->SetAlpha(0);
    if (GameOverBestTimeText) {
        // A run of 80 seconds against a stored best of 60 shows 80 in the power-up colour; a run
        // of 50 shows 60 in the player's colour.
        const bool newBest = Points_Manager::RunSeconds() > Points_Manager::MaxTotalTime;
        const float best = newBest ? Points_Manager::RunSeconds() : Points_Manager::MaxTotalTime;
        GameOverBestTimeText->SetText(Locally_Manager::GetLocally(Locally_Manager::LType::MaxTotalTime) + "  " +
                                      WORLD::TimeToString(static_cast<int>(best)));
        GameOverBestTimeText->SetColor(WORLD::ChangeAlpha(newBest ? WORLD::PowerUpColor : WORLD::PlayerColor, 0.8f));
    }
    SetActive(GameOverMenuUI, true);
    UIState = State::GameOver;
}

void In_Game_Menu_Script::ShowReviveMenu() {
    // An offer belongs to the game-over screen; it never comes over the
    // screens that follow it.
    if (UIState != State::GameOver) return;
    TurnOnBlur();
    ShowJoysticks(false);
    SetActive(Pause_Button, false);
    ShowAnyOfMenus = true;
    if (Revive_Menu) {
        Revive_Menu->OpenOffer();
        Revive_Menu->gameObject()->SetActive(true);
    }
    SetActive(GameOverMenuUI, false);
    UIState = State::Revive;
}

// Returns from the revive to the running game and undoes what the game-over and revive screens
// changed.
void In_Game_Menu_Script::ShowGame() {
    TurnOffBlur();
    ShowJoysticks(true);
    if (!WithoutPause) SetActive(Pause_Button, true);
    ShowAnyOfMenus = false;
    SetActive(GameOverMenuUI, false);
    ShowTimeInRun(true);
    // The next post-run screens fade the background in afresh.
    TimeForBG = BgBlur = BgAlpha = 0;
    // No run time equals -1, so the next Update is sure to write the clock again.
    OldTimeInRun = -1;
    UIState = State::Game;
}

void In_Game_Menu_Script::Continue() {
    if (WORLD::instance && WORLD::instance->isPlayerRevive && DelayBeforeStart > 0) return;
    // One screen a frame: a tap and a pad button (or the offer's time-out) in
    // the same frame do not skip the screen between.
    if (continueFrame_ == Time::frameCount()) return;
    const int64_t frame = Time::frameCount();
    switch (UIState) {
        case State::Revive:
        case State::GameOver:
            if (Challenges_Manager::HaveSomethingToShow())
                ShowChallenges();
            else
                ShowStatistics();
            break;
        case State::Challenges: ShowStatistics(); break;
        case State::Statistics:
            // A tap while it counts shows the end; the next one leads on.
            if (Statistics_menu_script* stats = StatisticsMenuUI ? StatisticsMenuUI->GetComponent<Statistics_menu_script>() : nullptr;
                stats && StatisticsMenuUI->activeSelf() && !stats->Finished()) {
                stats->SkipToEnd();
                break;
            }
            // Tested before the upgrade case, since the last skill point is also a new one and
            // would otherwise skip the final screen. The final screen leads to the upgrades
            // itself.
            if (Points_Manager::SkillPointLevel == Points_Manager::MaxSkillPoints && Points_Manager::HasNewSkillPoint)
                ShowFinalMenu();
            else if (Points_Manager::HasNewSkillPoint && Points_Manager::MaySpendPoints())
                ShowPowerUps();
            else
                RestartGame();
            break;
        case State::PowerUPS: RestartGame(); break;
        case State::Final: ShowPowerUps(); break;
        case State::Game:
        case State::Pause: return;
    }
    // Recorded only when a step was really taken; the early returns above leave the frame free for
    // another call.
    continueFrame_ = frame;
}

void In_Game_Menu_Script::ShowChallenges() {
    ShowTimeInRun(false);
    TurnOnBlur();
    // TurnOnBlur has just set the full radius. Zeroing the tracked value lets BackgroundAnim take
    // over and derive the radius from its curve.
    BgBlur = 0;
    SetActive(GameOverMenuUI, false);
    SetActive(ChallengesMenuUI, true);
    // Keeps the present colour, so the darkening comes from BackgroundAnim and does not jump.
    ShowBGImage(true, -1);
    ShowJoysticks(false);
    CloseRevive();
    Screen::SetTargetFrameRate(PostRunFPS);
    WORLD::StopSlowTime();
    UIState = State::Challenges;
}

void In_Game_Menu_Script::ShowStatistics() {
    Points_Manager::GetTotalSCORE();
    ShowTimeInRun(false);
    TurnOnBlur();
    BgBlur = 0;
    SetActive(GameOverMenuUI, false);
    SetActive(StatisticsMenuUI, true);
    // The challenges screen may never have opened; ClosePostRunScreen ignores one that is
    // inactive, so both ways in can share this call.
    ClosePostRunScreen(ChallengesMenuUI);
    ShowBGImage(true, -1);
    ShowJoysticks(false);
    CloseRevive();
    Screen::SetTargetFrameRate(PostRunFPS);
    // These two decide whether RestartGame opens a box first, so they have to run before the
    // player can leave the statistics.
    RateBox_script::GetRightTimeToShowRateBox();
    Survey_Box_Script::GetRightTimeToShowSurveyBox();
    UIState = State::Statistics;
}

void In_Game_Menu_Script::ShowFinalMenu() {
    Analytics::CustomEvent("GameFinal");
    SetActive(FinalMenuUI, true);
    ClosePostRunScreen(StatisticsMenuUI);
    UIState = State::Final;
}

void In_Game_Menu_Script::ShowPowerUps() {
    // The upgrades can follow either the final screen or the statistics, so both are asked to
    // close.
    ClosePostRunScreen(FinalMenuUI);
    ClosePostRunScreen(StatisticsMenuUI);
    SetActive(PowerUpsMenuUI, true);
    WORLD::StopSlowTime();
    UIState = State::PowerUPS;
}

void In_Game_Menu_Script::GoToPowerUps() {
    // Does nothing unless there is both a point to spend and a power-up to spend it on.
    if (Points_Manager::FreeSkillPoints > 0 && PowerUp_Manager::PowerUpsAvailable > 0) ShowPowerUps();
}

// ---- leaving the run ----------------------------------------------------------------

void In_Game_Menu_Script::RestartGame() {
    // A due box takes the place of the reload, and the rating comes before the survey if both are
    // due. Without its dialog object a due box is passed over, so the player is not stuck.
    if (RateBox_script::IsRightTimeToShowRateBox && RateDialogBox) {
        RateDialogBox->gameObject()->SetActive(true);
    } else if (Survey_Box_Script::IsRightTimeToShowSurveyBox && SurveyDialogBox) {
        SurveyDialogBox->gameObject()->SetActive(true);
    } else {
        LoadScene();
    }
}

void In_Game_Menu_Script::RestartGameFromPause() {
    // Either leaves at once or lets the box ask; true means restart, and false, in the method
    // below, means home.
    if (CanJustRestartOrHome())
        LoadScene();
    else if (RestartHomeBox)
        RestartHomeBox->Show(true);
}

void In_Game_Menu_Script::GoToMainMenuFromPause() {
    if (CanJustRestartOrHome())
        GoToMainMenu();
    else if (RestartHomeBox)
        RestartHomeBox->Show(false);
}

void In_Game_Menu_Script::GoToMainMenu() {
    if (SoundLibrary::instance) SoundLibrary::instance->GoPitch = false;
    ++reloadsAsked_;
    SceneManager::Get().LoadScene(SceneNumbers::MainMenu);
}

void In_Game_Menu_Script::LoadScene() {
    ++reloadsAsked_;
    // Loading the active scene by its name starts the run afresh.
    SceneManager::Get().LoadScene(SceneManager::Get().activeSceneName());
}

bool In_Game_Menu_Script::CanJustRestartOrHome() {
    const float t = Points_Manager::RunSeconds(), best = Points_Manager::MaxTotalTime;
    const bool revived = WORLD::instance && WORLD::instance->isPlayerRevive;
    // Asks when leaving would cost something: a record over a best of more than 25 seconds, a
    // beaten boss, a completed challenge, a run over 100 seconds or a revive. A plain run of 30
    // seconds against a best of 40 asks only while no warning has been shown yet.
    const bool ask = (t > best && best > 25) || WORLD::BossDefeated || Challenges_Manager::ChallengeCompleted || t > 100 ||
                     revived || (t > 25 && !AlreadyShowedRestartWarning);
    // Set by any of the reasons, but it silences only the last one; the others ask each time.
    if (ask) AlreadyShowedRestartWarning = true;
    return !ask;
}

// ---- photo mode and music -----------------------------------------------------------

void In_Game_Menu_Script::GoToPhotoMod() {
    // IsPause and the zero time scale are left as they are, so the scene stays frozen while it is
    // photographed, and Pause called from here resumes the game.
    SetActive(PhotoMod_Menu, true);
    SetActive(Pause_Menu, false);
    ShowBGImage(false, -1);
    ShowTimeInRun(false);
    // The play rate replaces the lower pause rate while photo mode is open; GoToPauseMenu sets it
    // back.
    Screen::SetTargetFrameRate(PlayFPS);
    TurnOffBlur();
}

void In_Game_Menu_Script::GoToPauseMenu() {
    SetActive(PhotoMod_Menu, false);
    SetActive(Pause_Menu, true);
    ShowBGImage(true, -1);
    ShowTimeInRun(true);
    Screen::SetTargetFrameRate(PauseFPS);
    TurnOnBlur();
}

void In_Game_Menu_Script::MusicOnOff() {
    if (!SoundLibrary::instance) return;
    // The value DoMute returns is taken as the new mute state, so label and icons follow the
    // library.
    SetMusicTexts(SoundLibrary::instance->DoMute());
}

void In_Game_Menu_Script::SetMusicTexts(bool mute) {
    using L = Locally_Manager::LType;
    if (Pause_MusicOnOffText)
        Pause_MusicOnOffText->SetText(Locally_Manager::GetLocally(L::music) + " " +
                                      Locally_Manager::GetLocally(mute ? L::off : L::on));
    SetActive(Music_Button_icon_on, !mute);
    SetActive(Music_Button_icon_off, mute);
}

// ---- blur, frame rate, hidden switch -----------------------------------------------

void In_Game_Menu_Script::TurnOnBlur() {
    for (Camera* c : PlayerCameras()) {
        c->postProcess.enabled = true;
        c->postProcess.blur = true;
        // Sets the full strength at once, which is what the pause needs, as BackgroundAnim does
        // not run during play.
        c->postProcess.blurRadius = BgBlurTargetFactor;
        c->postProcess.textureDivider = 3;
    }
}

void In_Game_Menu_Script::TurnOffBlur() {
    for (Camera* c : PlayerCameras()) {
        c->postProcess.enabled = false;
        c->postProcess.blur = false;
        c->postProcess.blurRadius = 0;
        c->postProcess.textureDivider = 1;
    }
}

// Keeps a running average that moves a tenth of the way to each new frame time: from 0.016 s, a
// frame of 0.036 s brings it to 0.018 s, shown as 56 after rounding up. The average must be above
// zero before it is divided by.
void In_Game_Menu_Script::CountFPS() {
    // Real time: a paused game still draws frames.
    DeltaTime += (Time::unscaledDeltaTime() - DeltaTime) * 0.1f;
    if (fpsText && DeltaTime > 0) fpsText->SetText(std::to_string(static_cast<int>(std::ceil(1.0f / DeltaTime))));
}

void In_Game_Menu_Script::ActivateFullscreen() { Debug::Log("ActivateFullscreen"); }

void In_Game_Menu_Script::СheckForCheatcode() {
    // Switching on compares the count before this tap and switching off the count after it, so
    // both values are needed.
    const int before = numberOfPresses;
    numberOfPresses += CheatStep;
    if (TimeInRunText) TimeInRunText->SetText(std::to_string(numberOfPresses));
    // The match is exact, so CheatOnAt has to be a value that steps of CheatStep can reach.
    if (before == CheatOnAt) WORLD::ActivateCheat();
    if (numberOfPresses > CheatOffAbove) {
        WORLD::DeactivateCheat();
        if (numberOfPresses > ResetAbove) numberOfPresses = 0;
    }
}

// ---- helpers ------------------------------------------------------------------------

void In_Game_Menu_Script::SetActive(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

void In_Game_Menu_Script::ShowJoysticks(bool on) {
    // Stops at the number of players, so a single player never gets the second joystick switched
    // on.
    for (size_t i = 0; i < Joysticks.size() && i < static_cast<size_t>(WORLD::TotalPlayers); ++i) SetActive(Joysticks[i], on);
}

void In_Game_Menu_Script::ShowTimeInRun(bool on) {
    if (TimeInRunText) TimeInRunText->gameObject()->SetActive(on);
}

// `alpha` below 0 keeps the colour the background has.
void In_Game_Menu_Script::ShowBGImage(bool on, float alpha) {
    if (!BGImage) return;
    if (alpha >= 0) BGImage->SetColor(WORLD::ChangeAlpha(WORLD::BgColor, alpha));
    BGImage->gameObject()->SetActive(on);
}

void In_Game_Menu_Script::ShowTutorials(bool on) {
    SetActive(TutorialMenuUI, on);
    // Hiding covers both hands in any case; the second is shown only when there is a second
    // player.
    if (!on || WORLD::TotalPlayers > 1) SetActive(TutorialMenuUIPL2, on);
}

void In_Game_Menu_Script::ClosePostRunScreen(GameObject* screen) {
    // Callers may pass a screen that was never opened; starting a fade on it would be pointless.
    if (!screen || !screen->activeSelf()) return;
    if (BasicUI* panel = screen->GetComponent<BasicUI>())
        panel->PleaseFadeOutAndClose();
    else
        screen->SetActive(false);
}

void In_Game_Menu_Script::CloseRevive() {
    // Fades the panel out rather than switching it off, and leaves it alone if it is already
    // inactive.
    if (Revive_Menu && Revive_Menu->gameObject()->activeSelf()) Revive_Menu->PleaseFadeOutAndClose();
}

std::vector<Camera*> In_Game_Menu_Script::PlayerCameras() const {
    std::vector<Camera*> cams;
    // Null entries are left out, so the result can be shorter than the number of players or empty.
    // Callers have to check before they take the first one.
    for (size_t i = 0; i < WORLD::MyCameras.size() && i < static_cast<size_t>(WORLD::TotalPlayers); ++i)
        if (WORLD::MyCameras[i]) cams.push_back(WORLD::MyCameras[i]);
    return cams;
}
