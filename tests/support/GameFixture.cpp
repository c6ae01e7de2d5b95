/*
 * Sets up the game for a test and offers shortcuts to act on it. The constructor clears state,
 * StartRun stores the lifetime values and loads the scene, and QuietArena then applies the test's
 * switches. Restart reloads the scene and applies them again. The accessors go through the current
 * WORLD, so StartRun has to come first.
 */
#include "support/GameFixture.h"

#include "interiors/InteriorPool.h"
#include "objects/PlayerScript.h"
#include "platform/core/ClassState.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/KeyValueStore.h"
#include "progress/Points_Manager.h"
#include "progress/Stats_Manager.h"
#include "scenes/GameScene.h"
#include "world/WORLD.h"

GameTest::GameTest(uint64_t seed) : EngineTest(seed) {
    ResetAllClassState();
    KeyValueStore::Global().Open("");
}

// Runs before the base class takes its engine down.
GameTest::~GameTest() { KeyValueStore::Global().Close(); }

void GameTest::StartRun(const RunSetup& s) {
    setup_ = s;
    // Everything up to the load must be in place beforehand, because the run's set-up reads these
    // values.
    Screen::SetSize(s.width, s.height);
    Points_Manager::SkillPointLevel = s.level;
    Points_Manager::TotalSCORE = s.totalScore;
    Points_Manager::MaxTotalTime = s.maxTotalTime;
    Stats_Manager::Add("MRunT", s.meanRunTime);
    WORLD::TotalPlayers = s.players;
    WORLD::IsFirstStart = s.firstStart;
    Scenes::RegisterAll();
    SceneManager::Get().LoadSceneNow(s.scene);
    // A failed ASSERT leaves this function, so QuietArena never sees a null world, but the test
    // body carries on.
    ASSERT_NE(WORLD::instance, nullptr) << "the scene has no world";
    QuietArena();
}

// Flags are only ever raised here; a switch left on keeps the world's own setting.
void GameTest::QuietArena() {
    WORLD& w = *WORLD::instance;
    if (!setup_.throwEnemies) w.NoEnemy = true;
    if (!setup_.pickups) w.NoPowerUpHealth = true;
    if (!setup_.walls) {
        w.NoWalls = true;
        // NoWalls doesn't remove walls already placed, so each is handed back and CheckToReturn
        // files them without waiting for a frame.
        for (int t = 0; t < InteriorPool::LSize; ++t)
            for (Basic_Wall* piece : InteriorPool::UsedList(static_cast<Basic_Wall::InteriorType>(t)))
                InteriorPool::ReturnObject(piece);
        InteriorPool::CheckToReturn();
    }
}

void GameTest::Restart() {
    const int loads = SceneManager::Get().sceneLoads();
    SceneManager::Get().LoadScene("Game");
    // LoadScene only asks for the load; this frame carries it out.
    engine.RunFrame(kFrame);
    ASSERT_EQ(SceneManager::Get().sceneLoads(), loads + 1) << "the scene was not reloaded";
    ASSERT_NE(WORLD::instance, nullptr);
    // The reload made a new world, without the switches set on the old one.
    QuietArena();
}


// Whole frames are run, so the end may be passed by up to one frame.
void GameTest::RunFor(float seconds) {
    const float end = Time::time() + seconds;
    while (Time::time() < end) engine.RunFrame(kFrame);
}

WORLD& GameTest::world() const { return *WORLD::instance; }

PlayerScript& GameTest::player(int i) const {
    // An index without a player throws here instead of reading past the list.
    return *WORLD::instance->Players.at(static_cast<size_t>(i))->gameObject()->GetComponent<PlayerScript>();
}

Camera& GameTest::camera(int i) const { return *WORLD::MyCameras.at(static_cast<size_t>(i)); }

Vector2 GameTest::ballPos(int i) const { return WORLD::instance->Players.at(static_cast<size_t>(i))->position().xy(); }

Vector2 GameTest::cameraPos(int i) const { return camera(i).transform()->position().xy(); }

void GameTest::PlaceBall(int i, Vector2 p) {
    Transform* t = WORLD::instance->Players.at(static_cast<size_t>(i));
    t->SetPosition({p.x, p.y, 0});
    if (Rigidbody2D* rb = t->gameObject()->GetComponent<Rigidbody2D>()) rb->SyncFromTransform(true);
}

void GameTest::SetAxis(int i, float horizontal, float vertical) {
    const StickAxes axes = PlayerScript::AxesOf(i);
    Input::SetAxis(axes.horizontal, horizontal);
    Input::SetAxis(axes.vertical, vertical);
}

GameObject* GameTest::MakeBox(const std::string& name, Vector2 pos, Vector2 size, int layer, const std::string& tag,
                              float mass, bool trigger) {
    // Built like a template, so the body and fixture are made with these values.
    SceneManager& sm = SceneManager::Get();
    sm.BeginBuild();
    GameObject* g = sm.CreateGameObject(name);
    g->tag = tag;
    g->SetLayer(layer);
    g->transform()->SetPosition({pos.x, pos.y, 0});
    // Without mass no body is added, which leaves a static collider.
    if (mass > 0) {
        auto* rb = g->AddComponent<Rigidbody2D>();
        rb->mass = mass;
        rb->linearDrag = 0;
        rb->angularDrag = 0;
    }
    auto* col = g->AddComponent<BoxCollider2D>();
    col->size = size;
    col->isTrigger = trigger;
    sm.EndBuild();
    return g;
}
