#pragma once
#include <vector>

#include "menus/BasicUI.h"
#include "platform/core/ClassState.h"
#include "platform/ui/MenuNavigation.h"

class Button;
class GameObject;
class Image;
class Settings_Script;
class Text;
class Transform;

struct Main_Menu_ScriptState {
    bool LoadToLang = false;
};

// The main menu (scene 0): the title screen with its picture made of
// triangles, the settings screen and the exit dialog, their game-pad and key
// controls, and the one-second transition that assembles the title picture
// before the game scene loads.
class Main_Menu_Script : public BasicUI {
public:
    enum class MainMenuUIStates { Title_screen = 0, Settings_screen = 1, Exit_dialog_box = 3 };

    static inline ClassState<Main_Menu_ScriptState> state_;
    // Set by the language change: the menu opens on the settings screen,
    // whose language page then opens and clears it.
    static inline bool& LoadToLang = state_.value.LoadToLang;

    // ---- scene references -------------------------------------------------------
    std::vector<Transform*> TriArray;  // the title's triangles, under one parent
    Image* SplashScreen = nullptr;     // switched on in the frame the game is asked for
    Image* SplashScreenB = nullptr;    // covers the menu during the transition
    Text* VersionText = nullptr;
    GameObject* TitleScreen = nullptr;
    GameObject* SettingsScreen = nullptr;
    GameObject* Exit_dialog_box = nullptr;
    Settings_Script* Settings = nullptr;  // the settings screen's own component
    // Where the keys and the pad's selection start on the title.
    Button* TitleFirstButton = nullptr;

    // ---- state ------------------------------------------------------------------
    bool FadeInOut = true;        // the menu is still and takes input; cleared when a run starts
    bool GameIsStarting = false;  // a run is being started: no settings screen any more
    MainMenuUIStates UIState = MainMenuUIStates::Title_screen;
    std::vector<float> TriArrayOrder;    // transition units at which each triangle has fully grown
    std::vector<float> TriArrayRotFrom;  // z-rotation, degrees, where each triangle starts growing
    std::vector<float> TriArrayRotTo;    // and where it ends: its place in the picture
    float TriTime = 0;                   // transition clock, units (five a second)
    static constexpr float MaxTime = 5;  // length of the transition in units
    static constexpr int MenuFPS = 10, TransitionFPS = 60;

    void OnEnable() override;
    void Update() override;

    // ---- operations of the menu's buttons ----------------------------------------
    void StartGame();
    void StartMultiplayer();
    void StartDailyRun();  // one player, the day's seed
    void ShowSettingsScreen();
    void ShowTitleScreen();
    void ShowExit_dialog_box();
    void Back();
    void ExitGame();
    void ShowUnitDataScreen();

    // Game pad and keys, before anything else each frame.
    void UIControls();

private:
    void Init();
    void BeginTransition();
    void Transition();

    bool initialised_ = false;
    MenuNavigation navigation_;
};
