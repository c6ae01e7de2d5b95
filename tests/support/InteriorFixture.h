#pragma once
#include <algorithm>
#include <functional>

#include "interiors/InteriorPool.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "powerups/PowerUp_Health_Script.h"
#include "support/GameFixture.h"
#include "world/WORLD.h"

// A run of the game scene with an empty arena: the pieces the run's set-up
// placed are filed back as free, and the world's own schedules of walls,
// bosses and lava are held, so that a test sees only what it places.
class InteriorTest : public GameTest {
protected:
    using IT = Basic_Wall::InteriorType;

    void StartQuietRun(const RunSetup& s = {}) {
        StartRun(s);
        ClearArena();
        HoldSchedules();
    }
    void HoldSchedules() {
        WORLD& w = world();
        w.NoWalls = true;
        w.CanLava = false;
        w.CalledLavaByPlyerMeanDir = true;
        for (bool& b : w.CanBosses) b = false;
    }
    // Every awake interior object asleep and free, and the pickups chests
    // dropped gone, at once.
    static void ClearArena() {
        for (int t = 0; t < Basic_Wall::InteriorTypeCount; ++t)
            for (Basic_Wall* b : InteriorPool::UsedList(static_cast<IT>(t))) InteriorPool::ReturnObject(b);
        InteriorPool::CheckToReturn();
        while (auto* p = SceneManager::Get().FindObjectOfType<PowerUp_Health_Script>()) Destroy(p->gameObject());
    }
    template <class T = Basic_Wall>
    static T* Take(IT t, Vector2 pos, float rotation = 0, int size = 1, int makeItEnemy = 0) {
        return dynamic_cast<T*>(InteriorPool::Get(t, {pos.x, pos.y, 0}, rotation, size, makeItEnemy));
    }
    static size_t Used(IT t) { return InteriorPool::UsedList(t).size(); }
    static size_t Free(IT t) { return InteriorPool::FreeList(t).size(); }
    static bool Asleep(const Basic_Wall* b) {
        const auto& f = InteriorPool::FreeList(b->TypeOfInterior);
        return !b->gameObject()->activeSelf() && std::find(f.begin(), f.end(), b) != f.end();
    }
    // Frames until `done` holds or `seconds` of game time have passed; true when it held.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        const float end = Time::time() + seconds;
        while (Time::time() < end) {
            Frames(1);
            if (done()) return true;
        }
        return false;
    }
};
