/*
 * Fills the class-wide enemy lists once, then lends enemies out, steps them and takes them back.
 * Update runs the used enemies before it collects the marked ones, so one that asks to return
 * during its step need not wait for the next frame. Both steps stand still during a pause.
 */
#include "objects/EnemyPool.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "world/WORLD.h"

void EnemyPool::Awake() {
    ObjectPool<EnemyScript, LSize>& pool = lists();
    if (pool.created()) {
        pool.FreeAllUsed();
        return;
    }
    pool.MarkCreated();
    for (int k = 0; k < LSize; ++k)
        pool.Fill(k, m_template[k], m_size[static_cast<size_t>(k)], [k] {
            Debug::LogError("EnemyPool: the template of kind " + std::to_string(k) + " has no EnemyScript");
        });
}

void EnemyPool::Update() {
    DoMyUpdateAll();
    CheckToReturn();
}

void EnemyPool::OnDestroy() { lists().SleepUsed(); }

EnemyScript* EnemyPool::Get(int typeOf, Vector2 position, float rotation, Vector2 force) {
    ObjectPool<EnemyScript, LSize>& pool = lists();
    if (!pool.Holds(typeOf) || !pool.created()) return nullptr;
    EnemyScript* e = pool.TakeFree(typeOf);
    if (!e) {
        for (EnemyScript* u : pool.UsedList(typeOf))
            if (!ElementaryObject::CheckVisibleByPos(u->transform()->position().xy())) {
                // This enemy is already filed as used, so it stays in that list and WakeUp
                // restarts it in place.
                e = u;
                break;
            }
        if (!e) return nullptr;
    }
    e->WakeUp({position.x, position.y, 0}, rotation);
    // The push must follow WakeUp, which finds the rigidbody on the first wake and clears the old
    // velocity.
    if (Rigidbody2D* rb = e->rigidbody()) rb->AddForce(force);
    ++HandedOut[typeOf];
    return e;
}

void EnemyPool::DoMyUpdateAll() {
    if (WORLD::IsPause) return;
    lists().UpdateUsed();
}

void EnemyPool::CheckToReturn() {
    if (WORLD::IsPause) return;
    lists().ReturnMarked();
}
