/*
 * Creates the objects a run is played with and gives the scene manager a builder function for each
 * scene index. The game and tutorial builders share one routine, which differs in the world
 * component it adds and in whether a daily run is begun. That routine works in dependency order:
 * cameras and pools come before the world that uses them, and the lava, bosses, balls and flash
 * panels are built afterwards and handed to the world through its public fields. Pieces that come
 * into play later are created inactive.
 */
#include "scenes/GameScene.h"

#include <iterator>
#include <type_traits>

#include "audio/AudioTemplates.h"
#include "bosses/BossTemplates.h"
#include "bosses/FarCry_Boss.h"
#include "bosses/HazardTemplates.h"
#include "ingame_ui/Arrows_Manager_Script.h"
#include "ingame_ui/InGameUITemplates.h"
#include "ingame_ui/MarkerTemplates.h"
#include "ingame_ui/In_Game_Menu_Script.h"
#include "interiors/InteriorPool.h"
#include "locale/Locally_Manager.h"
#include "interiors/InteriorTemplates.h"
#include "menus/FillScreen_script.h"
#include "menus/StoredOptions.h"
#include "objects/EnemyPool.h"
#include "objects/ObjectTemplates.h"
#include "objects/PlayerScript.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/OnScreenJoystick.h"
#include "progress/Challenges_Manager.h"
#include "progress/DailyRun.h"
#include "progress/Points_Manager.h"
#include "progress/Stats_Manager.h"
#include "powerups/PowerUpTemplates.h"
#include "powerups/PowerUp_Manager.h"
#include "powerups/Vibration_Manager.h"
#include "world/Tutorial_script.h"
#include "world/WORLD.h"

namespace Scenes {

namespace {
GameObject* MakeCamera(const char* name, Rect viewport, uint32_t hiddenLayer) {
    GameObject* g = SceneManager::Get().CreateGameObject(name);
    // Ten units back from the plane of play; MakeFlash relies on this distance to bring its panel
    // to z = 0.
    g->transform()->SetPosition({0, 0, -10});
    auto* cam = g->AddComponent<Camera>();
    cam->orthographicSize = WORLD::CamSize;
    cam->backgroundColor = WORLD::BgColor;
    cam->rect = viewport;
    // Each camera hides what only the other player's screen shows.
    cam->cullingMask = ~(1u << hiddenLayer);
    return g;
}
// A flash that covers one player's screen: a child of that player's camera,
// on the layer only that camera shows.
FillScreen_script* MakeFlash(const std::string& name, GameObject* camera, int player, Color c) {
    GameObject* g = SceneManager::Get().CreateGameObject(name, camera->transform());
    // Local z 10 under a camera at z = -10 gives world z = 0. As a child of the camera, the panel
    // moves with it and keeps covering the view.
    g->transform()->SetLocalPosition({0, 0, 10});
    g->SetLayer(player == 0 ? WORLD::Layers::PL0 : WORLD::Layers::PL1);
    auto* s = g->AddComponent<SpriteRenderer>();
    s->shape = SpriteShape::Square;
    s->size = {200, 200};
    s->color = c;
    // Alpha starts at 0 whatever the colour passed in, so switching the panel on does not by
    // itself paint the screen; its script component is what callers keep.
    s->color.a = 0;
    s->sortingLayer = SortingLayers::Effects_over_player;
    auto* f = g->AddComponent<FillScreen_script>();
    g->SetActive(false);
    return f;
}
}  // namespace

// Higher sensitivity means a shorter travel: 0 gives 100 units, 0.5 gives 60 and 1 gives 20.
// Values outside 0..1 are clamped first, so 1.4 also gives 20.
float JoystickRadiusFor(float sensitivity) { return 20 + 80 * (1 - Mathf::Clamp01(sensitivity)); }

// One floating joystick per player: the whole screen in a one-player run,
// each player's half in a two-player run.
std::vector<GameObject*> MakeJoysticks() {
    KeyValueStore& kv = KeyValueStore::Global();
    Canvas* canvas = Canvas::Create("JoystickCanvas", -10);
    std::vector<GameObject*> joysticks;
    // Capped at two because the regions below divide the screen into just two halves. The returned
    // order is the player order.
    for (int i = 0; i < WORLD::TotalPlayers && i < 2; ++i) {
        GameObject* g = SceneManager::Get().CreateGameObject("Joystick PL" + std::to_string(i + 1), canvas->transform());
        auto* j = g->AddComponent<OnScreenJoystick>();
        j->axes = PlayerScript::AxesOf(i);
        j->radius = JoystickRadiusFor(StoredOptions::Sensitivity());
        // With nothing stored under this key the joystick is shown; a stored 0 hides it.
        j->shown = kv.GetInt(WORLD::MyPP::ShowJoystick, 1) != 0;
        j->region = WORLD::TotalPlayers < 2 ? OnScreenJoystick::Region::WholeScreen
                                             : (i == 0 ? OnScreenJoystick::Region::LeftHalf : OnScreenJoystick::Region::RightHalf);
        joysticks.push_back(g);
    }
    return joysticks;
}

EnemyPool* MakeEnemyPool() {
    auto* pool = SceneManager::Get().CreateGameObject("EnemyPool")->AddComponent<EnemyPool>();
    // By EnemyScript::EnemyType; the bombs burst into eight boxes each.
    const struct {
        Template make;
        int count;
    } kEnemies[] = {{ObjectTemplates::BoxEnemy, 40}, {ObjectTemplates::BombEnemy, 8}, {ObjectTemplates::RREnemy, 8}};
    // Row k fills slot k of the pool, so the rows must follow the enumeration. This check catches
    // a missing or extra row, but not two rows that changed places.
    static_assert(std::extent_v<decltype(kEnemies)> == EnemyPool::LSize, "one entry per enemy kind");
    for (size_t k = 0; k < std::size(kEnemies); ++k) {
        // The maker function is stored uncalled, together with how many objects of that kind the
        // pool is to hold.
        pool->m_template[k] = kEnemies[k].make;
        pool->m_size[k] = kEnemies[k].count;
    }
    return pool;
}

namespace {
// The game scene, or with `tutorial` the tutorial scene, whose world only
// moves the cameras.
void BuildRunScene(bool tutorial) {
    SceneManager& sm = SceneManager::Get();
    // Before anything draws from the generator: a daily run starts from the day's seed.
    if (!tutorial) DailyRun::BeginRun();
    // Cameras come first: the world takes every enabled camera at its set-up.
    GameObject* cam1 = MakeCamera("Camera PL1", Rect{0, 0, 1, 1}, WORLD::Layers::PL1);
    GameObject* cam2 = MakeCamera("Camera PL2", Rect{0.5f, 0, 0.5f, 1}, WORLD::Layers::PL0);
    // Switched off before the world exists, so that it is not among the enabled cameras at set-up;
    // the world receives it separately through CameraPL2.
    cam2->SetActive(false);

    MakeEnemyPool();

    // Before the world: its set-up builds the first walls from this pool.
    InteriorTemplates::Fill(*sm.CreateGameObject("InteriorPool")->AddComponent<InteriorPool>());

    GameObject* worldObj = sm.CreateGameObject("WORLD");
    WORLD* world = tutorial ? worldObj->AddComponent<Tutorial_script>() : worldObj->AddComponent<WORLD>();
    // After the world: the library's start-up reads whether this run is the tutorial.
    AudioTemplates::SoundLibraryObject();

    GameObject* lava = HazardTemplates::Lava();
    lava->SetActive(false);
    world->Lava = lava;
    GameObject* probe = InteriorTemplates::WallBuilder();
    world->wall_builder = probe->transform();
    // Points A and B are found by child index, so the order in which the wall builder's template
    // adds its children matters.
    world->wall_builder_PointA = probe->transform()->GetChild(0);
    world->wall_builder_PointB = probe->transform()->GetChild(1);
    // Bosses are pushed in enumeration order, which makes a BossType value usable as an index into
    // world->Bosses. FarCry is kept out of that list and has its own field.
    for (int b = 0; b < Boss_Script::BossType_Length; ++b) {
        GameObject* boss = BossTemplates::Boss(static_cast<Boss_Script::BossType>(b));
        boss->SetActive(false);
        world->Bosses.push_back(boss);
    }
    GameObject* farCry = BossTemplates::FarCry();
    farCry->SetActive(false);
    world->Far_Cry = farCry->GetComponent<FarCry_Boss>();

    GameObject* p1 = ObjectTemplates::PlayerBall(0);
    GameObject* p2 = ObjectTemplates::PlayerBall(1);
    p2->transform()->SetPosition({1.5f, 0, 0});
    // The second ball is off here even when two players are set, yet it still takes slot 1 of
    // Players.
    p2->SetActive(false);
    world->Players = {p1->transform(), p2->transform()};
    world->CameraPL2 = cam2;

    InGameUITemplates::GameMenu(MakeJoysticks());

    // These three fields receive functions that make the objects; no clone or pickup is created at
    // this point.
    world->PlayerClone = PowerUpTemplates::PlayerClone;
    world->Health = PowerUpTemplates::HealthPickup;
    world->PowerUp = PowerUpTemplates::PowerUpPickup;

    GameObject* cams[2] = {cam1, cam2};
    GameObject* balls[2] = {p1, p2};
    for (int i = 0; i < 2; ++i) {
        // Pushed in player order, so index 0 belongs to the first player in Hit_Screen,
        // Healing_Screen and ArrowsManager alike. The power-up panel goes to the ball's own
        // PowerUp_Manager instead, so the ball's template must carry that component.
        world->Hit_Screen.push_back(MakeFlash("Hit_Screen PL" + std::to_string(i + 1), cams[i], i, WORLD::EnemyColor));
        world->Healing_Screen.push_back(MakeFlash("Healing_Screen PL" + std::to_string(i + 1), cams[i], i, WORLD::WallsColor));
        balls[i]->GetComponent<PowerUp_Manager>()->PowerUp_Screen =
            MakeFlash("PowerUp_Screen PL" + std::to_string(i + 1), cams[i], i, WORLD::PowerUpColor);
        world->ArrowsManager.push_back(MarkerTemplates::ArrowsManager(i)->GetComponent<Arrows_Manager_Script>());
    }
}

}  // namespace

void BuildGameScene() { BuildRunScene(false); }
void BuildTutorialScene() { BuildRunScene(true); }

// Call this before loading a scene by index: it passes the builders on without running them.
void RegisterAll() {
    SceneManager& sm = SceneManager::Get();
    sm.RegisterScene(MainMenu, "MainMenu", BuildMainMenuScene);
    sm.RegisterScene(Game, "Game", BuildGameScene);
    sm.RegisterScene(Gallery, "Gallery", BuildGalleryScene);
    sm.RegisterScene(Tutorial, "Tutorial", BuildTutorialScene);
    sm.RegisterScene(Training, "Training", BuildTrainingScene);
}

}  // namespace Scenes
