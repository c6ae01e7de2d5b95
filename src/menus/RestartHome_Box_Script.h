#pragma once
#include "menus/BasicUI.h"

class GameObject;
class In_Game_Menu_Script;
class Text;

// Asks before the pause menu throws away a run worth keeping. It opens over
// the paused game, where scaled time stands still, so it does not fade.
class RestartHome_Box_Script : public BasicUI {
public:
    Text* ResetHomeText = nullptr;  // the confirm button's label
    In_Game_Menu_Script* IN_GAME_UI = nullptr;
    bool RestartOrHome = true;      // true: the confirm button restarts; false: it goes home
    // What the box is asked over (the pause menu's rows): hidden while the box
    // is open, so that only the question and its answers are read.
    GameObject* CoveredMenu = nullptr;

    void Show(bool restartorhome);
    void DoRestartOrHome();
    void Cancel();
};
