#include "scenes/GameScene.h"

#include "audio/SoundLibrary.h"
#include "interiors/InteriorPool.h"
#include "menus/FillScreen_script.h"
#include "objects/EnemyPool.h"
#include "objects/ObjectTemplates.h"
#include "objects/PlayerScript.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "progress/Challenges_Manager.h"
#include "progress/Points_Manager.h"
#include "progress/Stats_Manager.h"
#include "powerups/Vibration_Manager.h"
#include "world/WORLD.h"

namespace Scenes {

namespace {
GameObject* MakeCamera(const char* name, Rect viewport, uint32_t hiddenLayer) {
    GameObject* g = SceneManager::Get().CreateGameObject(name);
    g->transform()->SetPosition({0, 0, -10});
    auto* cam = g->AddComponent<Camera>();
    cam->orthographicSize = WORLD::CamSize;
    cam->backgroundColor = WORLD::BgColor;
    cam->rect = viewport;
    // Each camera hides what only the other player's screen shows.
    cam->cullingMask = ~(1u << hiddenLayer);
    return g;
}
}  // namespace

void BuildGameScene() {
    SceneManager& sm = SceneManager::Get();
    // Cameras come first: the world takes every enabled camera at its set-up.
    MakeCamera("Camera PL1", Rect{0, 0, 1, 1}, WORLD::Layers::PL1);
    GameObject* cam2 = MakeCamera("Camera PL2", Rect{0.5f, 0, 0.5f, 1}, WORLD::Layers::PL0);
    cam2->SetActive(false);

    sm.CreateGameObject("SoundLibrary")->AddComponent<SoundLibrary>();

    GameObject* poolObj = sm.CreateGameObject("EnemyPool");
    auto* pool = poolObj->AddComponent<EnemyPool>();
    pool->m_template[0] = ObjectTemplates::BoxEnemy;
    pool->m_template[1] = ObjectTemplates::BombEnemy;
    pool->m_template[2] = ObjectTemplates::RREnemy;
    pool->m_size[0] = 40;  // bombs burst into eight boxes each
    pool->m_size[1] = 8;
    pool->m_size[2] = 8;

    GameObject* worldObj = sm.CreateGameObject("WORLD");
    auto* world = worldObj->AddComponent<WORLD>();

    GameObject* p1 = ObjectTemplates::PlayerBall(0);
    GameObject* p2 = ObjectTemplates::PlayerBall(1);
    p2->transform()->SetPosition({1.5f, 0, 0});
    p2->SetActive(false);
    world->Players = {p1->transform(), p2->transform()};
    world->CameraPL2 = cam2;

    for (int i = 0; i < 2; ++i) {
        GameObject* hit = sm.CreateGameObject("Hit_Screen PL" + std::to_string(i + 1));
        world->Hit_Screen.push_back(hit->AddComponent<FillScreen_script>());
        GameObject* heal = sm.CreateGameObject("Healing_Screen PL" + std::to_string(i + 1));
        world->Healing_Screen.push_back(heal->AddComponent<FillScreen_script>());
    }
}

void RegisterAll() { SceneManager::Get().RegisterScene(Game, "Game", BuildGameScene); }

}  // namespace Scenes

void ResetGameClassState() {
    WORLD::ResetClassState();
    EnemyPool::ResetClassState();
    EnemyScript::ResetClassState();
    PlayerScript::ResetClassState();
    Points_Manager::ResetClassState();
    Stats_Manager::ResetClassState();
    Challenges_Manager::ResetClassState();
    InteriorPool::ResetClassState();
    Vibration_Manager::Requests = 0;
}
