#include "ingame_ui/In_Game_Menu_Script.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "world/WORLD.h"

namespace {
bool AnyPress() {
    for (KeyCode k : {KeyCode::Space, KeyCode::Return, KeyCode::Escape})
        if (Input::GetKeyDown(k)) return true;
    for (int b : {0, 1, 7})
        if (Input::GetButtonDown(b)) return true;
    for (const PointerEvent& p : Input::PointerEvents())
        if (p.type == PointerEvent::Down) return true;
    return false;
}
}  // namespace

void In_Game_Menu_Script::Update() {
    if (!WORLD::IsGameOver) {
        sinceGameOver_ = 0;
        return;
    }
    sinceGameOver_ += Time::unscaledDeltaTime();
    if (sinceGameOver_ >= RestartDelay && AnyPress()) SceneManager::Get().LoadScene(SceneManager::Get().activeSceneIndex());
}
