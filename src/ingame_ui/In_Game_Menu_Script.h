#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/AnimationCurve.h"
#include "platform/core/ClassState.h"
#include "platform/scene/Component.h"

class Button;
class Camera;
class Challenges_menuScript;
class Final_MenuScript;
class GameObject;
class Image;
class PhotoMod_Menu_script;
class PowerUps_menuScript;
class RateBox_script;
class RectTransform;
class RestartHome_Box_Script;
class Revive_menu_script;
class Statistics_menu_script;
class Survey_Box_Script;
class Notice_script;
class Text;

// The interface layer of the game scene. During play it shows the run time,
// the pause button and the joysticks; it pauses and resumes (button, game
// pad, Escape, or when the app loses focus) over a blurred, darkened world;
// when the run ends it shows the game-over screen and on each Continue leads
// through the screens that follow a run, in a fixed order, to the restart.
//
// The layout (InGameUITemplates) sets the scene references. Everything also
// works with no window and no pointer: the headless runner taps through the
// post-run screens by calling Continue.
class In_Game_Menu_Script : public Component {
public:
    enum class InGameUIStates : int32_t { Game = 0, Revive, GameOver, Challenges, Statistics, PowerUPS, Pause, Final };

private:
    // Class-wide values; ResetAllClassState() puts them back to these defaults.
    struct ClassWide {
        In_Game_Menu_Script* instance = nullptr;
        bool AlreadyShowedRestartWarning = false;
    };
    static inline ClassState<ClassWide> state_;

public:
    static inline In_Game_Menu_Script*& instance = state_.value.instance;
    // The restart confirmation has been asked once in this process.
    static inline bool& AlreadyShowedRestartWarning = state_.value.AlreadyShowedRestartWarning;

    // ---- scene references -------------------------------------------------------
    GameObject* GameOverMenuUI = nullptr;
    Text* GameOverMenuContinueText = nullptr;
    Text* GameOverBestTimeText = nullptr;  // the best run time, this run's when it beats the old best
    Image* BGImage = nullptr;  // full screen, behind the screens
    AnimationCurve BGAnimCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    Text* TimeInRunText = nullptr;
    GameObject* Pause_Button = nullptr;
    GameObject* Pause_Menu = nullptr;
    Text* Pause_MusicOnOffText = nullptr;
    GameObject* Music_Button_icon_on = nullptr;
    GameObject* Music_Button_icon_off = nullptr;
    bool WithoutPause = false;  // hides the pause button
    GameObject* PhotoMod_Menu = nullptr;
    std::vector<GameObject*> Joysticks;  // one per player
    GameObject* StatisticsMenuUI = nullptr;
    GameObject* PowerUpsMenuUI = nullptr;
    GameObject* TutorialMenuUI = nullptr;
    GameObject* TutorialMenuUIPL2 = nullptr;
    GameObject* FinalMenuUI = nullptr;
    RateBox_script* RateDialogBox = nullptr;
    Survey_Box_Script* SurveyDialogBox = nullptr;
    RestartHome_Box_Script* RestartHomeBox = nullptr;
    GameObject* ChallengesMenuUI = nullptr;
    Text* fpsText = nullptr;
    Revive_menu_script* Revive_Menu = nullptr;
    Button* Resume_Button = nullptr;  // where the keys' and the pad's selection starts in the pause menu
    Notice_script* ShareNotice = nullptr;  // where a share says where its picture went

    // ---- state -------------------------------------------------------------------
    InGameUIStates UIState = InGameUIStates::Game;
    bool ShowAnyOfMenus = false;          // a post-run screen is up; the run-time display stands still
    float TimeToShowContinueButton = 2;   // seconds until the continue text fades in
    static constexpr float BGTargetAlpha = 0.3f;          // background opacity behind post-run screens
    static constexpr float BgBlurTargetFactor = 0.0016f;  // blur radius, part of the screen height
    static constexpr float PauseBGAlpha = 0.65f;
    static constexpr float TutorialTurn = 25;  // degrees each tutorial hand leans in a two-player run
    float TimeForBG = 0, BgBlur = 0, BgAlpha = 0;  // progress of the background fade-in
    int OldTimeInRun = -1;           // run second last written to the display
    float TimeToChangeFPS = 25;      // seconds until the frame-rate request is next lowered
    float DelayBeforeStart = 1;      // after a revived run ends, seconds in which Continue is ignored
    float TimeScaleBeforePause = 1;  // restored on resume
    float DeltaTime = 0;             // smoothed frame time of the frame-rate display
    bool StartShare = false;         // a share is being prepared
    int numberOfPresses = 0;         // the hidden tap counter
    PhotoMod_Menu_script* PhotoModMenuScript = nullptr;

    // The hidden tap counter: each tap on the run-time display adds one. The
    // tap that finds the count at CheatOnAt switches invincible mode on; every
    // tap that takes it above CheatOffAbove switches it off, and above
    // ResetAbove the count starts again from 0. So the tenth tap turns it on,
    // the sixteenth off, and after the twentieth it is a fresh count.
    static constexpr int CheatStep = 1, CheatOnAt = 9, CheatOffAbove = 15, ResetAbove = 19;

    // Frame rates asked for (frames per second).
    static constexpr int PlayFPS = 60, PauseFPS = 10, PostRunFPS = 50, LowestPostRunFPS = 30;

    // ---- engine steps ------------------------------------------------------------
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

    // ---- operations (buttons, the world and the revive screen) --------------------
    void Pause();
    void Continue();
    void ShowGameOverMenu();
    void ShowReviveMenu();
    void ShowGame();
    void ShowChallenges();
    void ShowStatistics();
    void ShowFinalMenu();
    void ShowPowerUps();
    void GoToPowerUps();
    void RestartGame();
    void RestartGameFromPause();
    void GoToMainMenuFromPause();
    void GoToMainMenu();
    bool CanJustRestartOrHome();
    void GoToPhotoMod();
    void GoToPauseMenu();
    void MusicOnOff();
    void TurnOnBlur();
    void TurnOffBlur();
    void CountFPS();
    void ActivateFullscreen();
    // Sharing (In_Game_Menu_Share.cpp): the score from a post-run screen, a
    // picture from photo mode. One share at a time; the picture is taken at
    // the end of the frame, written to the cache folder and its path shown,
    // and the text goes to the clipboard.
    void DoShare();
    void DoPhoto();
    void TakeSSAndShare(const std::string& message);
    // The score line: row i_scored with the lifetime score and the long title.
    static std::string ShareMessage();
    static constexpr const char* ScreenshotFile = "torim_screenshot.png";
    // The hidden tap counter (the name begins with a Cyrillic capital Es).
    void СheckForCheatcode();

    // Scene reloads asked for by this menu (restart and home).
    int reloadsAsked() const { return reloadsAsked_; }

private:
    void StartUp();
    void PadAndKeys();
    void ContinueTextAnim();
    void BackgroundAnim();
    void SetMusicTexts(bool mute);
    void SetActive(GameObject* g, bool on);
    void ShowJoysticks(bool on);
    void ShowTimeInRun(bool on);
    void ShowBGImage(bool on, float alpha);
    void ShowTutorials(bool on);
    void ClosePostRunScreen(GameObject* screen);
    void CloseRevive();
    std::vector<Camera*> PlayerCameras() const;
    void LoadScene();
    void FinishShare(const std::string& message);

    bool startedUp_ = false;
    int64_t continueFrame_ = -1;  // the frame of the last Continue that acted
    int reloadsAsked_ = 0;
};
