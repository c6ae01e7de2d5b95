/*
 * Builds the main menu scene: it leaves the runs, sets up the camera from the world's colour and
 * size, starts the sound library, then makes the menu and its settings screen between BeginBuild
 * and EndBuild.
 */
#include "audio/AudioTemplates.h"
#include "menus/MainMenuTemplates.h"
#include "menus/Main_Menu_Script.h"
#include "menus/SettingsTemplates.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "progress/DailyRun.h"
#include "scenes/GameScene.h"
#include "world/WORLD.h"

namespace Scenes {

void BuildMainMenuScene() {
    SceneManager& sm = SceneManager::Get();
    DailyRun::LeaveRuns();
    GameObject* cam = sm.CreateGameObject("Main Camera");
    cam->transform()->SetPosition({0, 0, -10});
    Camera* c = cam->AddComponent<Camera>();
    c->backgroundColor = WORLD::BgColor;
    c->orthographicSize = WORLD::CamSize;
    // The music begins at the title; the library then goes on through every run.
    AudioTemplates::SoundLibraryObject();
    sm.BeginBuild();
    Main_Menu_Script* menu = MainMenuTemplates::MainMenu();
    // The menu must exist first, since its root holds the settings screen.
    SettingsTemplates::SettingsScreen(MainMenuTemplates::ScreensRoot(menu), menu);
    sm.EndBuild();
}

}  // namespace Scenes
