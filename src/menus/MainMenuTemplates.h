#pragma once

class Main_Menu_Script;
class RectTransform;

// The layout of the main menu scene: the title screen with its picture of
// triangles and its buttons, the exit dialog, the covers of the transition
// and the version line, on a canvas of its own. Screens built elsewhere
// (settings) are hung on the menu by the scene.
namespace MainMenuTemplates {
Main_Menu_Script* MainMenu();
// The full-screen element the menu's screens are built under.
RectTransform* ScreensRoot(Main_Menu_Script* menu);
}  // namespace MainMenuTemplates
