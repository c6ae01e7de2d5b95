#pragma once
#include "ingame_ui/MenuFixture.h"
#include "menus/Main_Menu_Script.h"
#include "platform/render/Screen.h"
#include "scenes/GameScene.h"

// The main menu scene, opened as the app opens it, with the taps, keys and
// pad buttons of the in-game menu tests.
class MainMenuTest : public MenuTest {
protected:
    using MS = Main_Menu_Script::MainMenuUIStates;
    void OpenMenu(int width = 1280, int height = 720) {
        Screen::SetSize(width, height);
        Scenes::RegisterAll();
        SceneManager::Get().LoadSceneNow(Scenes::MainMenu);
        ASSERT_NE(main(), nullptr) << "the menu scene has no main menu";
        Frames(2);
    }
    Main_Menu_Script* main() const { return SceneManager::Get().FindObjectOfType<Main_Menu_Script>(); }
    GameObject* Find(const std::string& name) const { return Child(main()->gameObject(), name); }
    int scene() const { return SceneManager::Get().activeSceneIndex(); }
};
