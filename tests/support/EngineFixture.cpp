#include "support/EngineFixture.h"

#include "platform/core/Log.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneManager.h"

EngineTest::EngineTest(uint64_t seed) : engine(seed) {
    // The screen size is not part of the engine's reset; tests that care set their own.
    Screen::SetSize(1280, 720);
    Debug::SetEcho(false);
}

GameObject* EngineTest::Make(const std::string& name, Vector2 pos, Transform* parent) {
    GameObject* go = SceneManager::Get().CreateGameObject(name, parent);
    go->transform()->SetPosition({pos.x, pos.y, 0});
    return go;
}

void EngineTest::Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) engine.RunFrame(dt);
}

int EngineTest::stepCount() const { return Physics2D::Get().stepCount(); }

void EngineTest::Steps(int n) {
    const int target = stepCount() + n;
    // A frame of 1/60 s runs at most one step of 0.02 s; the guard only trips
    // when physics is paused.
    for (int guard = 0; stepCount() < target; ++guard) {
        if (guard > 4 * n + 8) {
            ADD_FAILURE() << "physics did not step: " << stepCount() << " of " << target;
            return;
        }
        engine.RunFrame(kFrame);
    }
}
