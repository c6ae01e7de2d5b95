#pragma once
#include <vector>

class GameObject;
class In_Game_Menu_Script;

// The in-game interface of the game scene, laid out on one canvas that
// fits landscape and portrait screens: the run time and the pause button,
// the darkened background, the game-over, revive and pause screens, photo
// mode, the screens after a run and the dialog boxes. `joysticks` are the
// players' on-screen joysticks, which the menu hides behind its screens.
namespace InGameUITemplates {
In_Game_Menu_Script* GameMenu(const std::vector<GameObject*>& joysticks);
}
