// The gallery scene: thirteen specimens far apart in one world, each under a
// camera of its own whose picture the strip shows.
#include "bosses/BossTemplates.h"
#include "interiors/InteriorPool.h"
#include "interiors/InteriorTemplates.h"
#include "menus/Description_Script.h"
#include "menus/GalleryTemplates.h"
#include "menus/Unit_Data_Script.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "scenes/GameScene.h"
#include "world/WORLD.h"

namespace Scenes {

namespace {
using U = Description_Script::UnitType;
using BT = Boss_Script::BossType;

// What each slot shows, in slot order (the slot table's order).
constexpr U kSlotUnits[Unit_Data_Script::Slots] = {U::Box,   U::Mine,      U::Triangle, U::Bomb, U::Lazer,
                                                  U::SWave, U::Snake,     U::Pulsar,   U::BlackHole,
                                                  U::Cube,  U::Cell,      U::RR,       U::Snowflake};
// A window's ground, a shade lighter than the screen around it.
constexpr Color kWindowColor{0.33f, 0.35f, 0.345f, 1};
constexpr float kSlotDistance = 100;  // world units between specimens: no slot sees another's

Vector3 SlotPlace(int slot) { return {200 + kSlotDistance * static_cast<float>(slot), 0, 0}; }

// The bosses' views are wider: the largest bosses fill them.
float ViewSize(U unit) {
    switch (unit) {
        case U::Cube:
        case U::Cell:
        case U::Snowflake: return 6.5f;
        case U::Lazer:
        case U::Snake:
        case U::BlackHole: return 5.5f;
        case U::Mine: return 2.0f;
        case U::Pulsar:
        case U::SWave: return 3.0f;
        default: return 4.0f;
    }
}
}  // namespace

void BuildGalleryScene() {
    SceneManager& sm = SceneManager::Get();
    // The screen behind the strip: a camera that only clears.
    GameObject* mainCam = sm.CreateGameObject("Main Camera");
    mainCam->transform()->SetPosition({0, 0, -10});
    Camera* main = mainCam->AddComponent<Camera>();
    main->backgroundColor = WORLD::BgColor;
    main->cullingMask = 0;

    std::vector<Camera*> cameras;
    std::vector<int> units;
    for (int i = 0; i < Unit_Data_Script::Slots; ++i) {
        GameObject* g = sm.CreateGameObject("Camera slot " + std::to_string(i));
        const Vector3 at = SlotPlace(i);
        g->transform()->SetPosition({at.x, at.y, -10});
        Camera* c = g->AddComponent<Camera>();
        c->orthographicSize = ViewSize(kSlotUnits[i]);
        c->backgroundColor = kWindowColor;
        c->depth = 1;
        cameras.push_back(c);
        units.push_back(static_cast<int>(kSlotUnits[i]));
    }

    MakeEnemyPool();
    InteriorTemplates::Fill(*sm.CreateGameObject("InteriorPool")->AddComponent<InteriorPool>());

    Unit_Data_Script* gallery = GalleryTemplates::Gallery(cameras, units);
    // The bosses, by boss number, each at its slot. Each prepares itself
    // and waits inactive; the gallery wakes them.
    for (int b = 0; b < Boss_Script::BossType_Length; ++b) gallery->Bosses.push_back(BossTemplates::Boss(static_cast<BT>(b)));
    for (int i = 0; i < Unit_Data_Script::Slots; ++i) {
        const Vector3 at = SlotPlace(i);
        switch (kSlotUnits[i]) {
            case U::Triangle: gallery->Bosses[0]->transform()->SetPosition(at); break;
            case U::Lazer: gallery->Bosses[1]->transform()->SetPosition(at); break;
            case U::Snake: gallery->Bosses[2]->transform()->SetPosition(at); break;
            case U::BlackHole: gallery->Bosses[3]->transform()->SetPosition(at); break;
            case U::Cube: gallery->Bosses[4]->transform()->SetPosition(at); break;
            case U::Cell: gallery->Bosses[5]->transform()->SetPosition(at); break;
            case U::Snowflake: gallery->Bosses[6]->transform()->SetPosition(at); break;
            case U::Mine: gallery->Interiors.push_back({Basic_Wall::InteriorType::Mine, at}); break;
            case U::Pulsar: gallery->Interiors.push_back({Basic_Wall::InteriorType::Pulsar, at}); break;
            case U::SWave: gallery->Interiors.push_back({Basic_Wall::InteriorType::SWave, at}); break;
            default: break;  // the ordinary enemies are thrown at their slots
        }
    }
}

}  // namespace Scenes
