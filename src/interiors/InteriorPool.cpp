/*
 * Puts one process-wide ObjectPool behind a scene component, with the lists kept outside the
 * component so that they outlive a scene. Awake fills them once, Get wakes a free piece, and
 * Update first steps the pieces in use and then collects the ones that asked to return.
 */
#include "interiors/InteriorPool.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "world/WORLD.h"

void InteriorPool::Awake() {
    if (m_template.size() != static_cast<size_t>(LSize)) Debug::LogError("Please set LSize to current object count");
    if (m_size.size() != static_cast<size_t>(LSize)) Debug::LogError("Please set m_size to current object count");

    ObjectPool<Basic_Wall, LSize>& pool = lists();
    if (pool.created()) {
        // A later scene finds the pool filled, so pieces still in use are freed and nothing is
        // made again.
        pool.FreeAllUsed();
        return;
    }
    pool.MarkCreated();
    // The shorter list decides: 17 templates with 15 sizes give 15 filled types.
    const int types = std::min({static_cast<int>(m_template.size()), static_cast<int>(m_size.size()), LSize});
    for (int t = 0; t < LSize; ++t) {
        // A type the lists do not reach gets empty lists.
        const bool listed = t < types;
        const size_t i = static_cast<size_t>(t);
        Made += pool.Fill(t, listed ? m_template[i] : Template{}, listed ? m_size[i] : 0, [t] {
            Debug::LogError("InteriorPool: the template of type " + std::to_string(t) + " has no Basic_Wall");
        });
    }
}

void InteriorPool::Update() {
    // Collecting comes second, so a piece flagged during the pass is not taken out of a list being
    // walked.
    DoMyUpdateAll();
    CheckToReturn();
}

void InteriorPool::OnDestroy() { lists().SleepUsed(); }

Basic_Wall* InteriorPool::Get(InteriorType type, Vector3 position, float rotation, int option, int isEnemy) {
    const int t = static_cast<int>(type);
    ObjectPool<Basic_Wall, LSize>& pool = lists();
    if (!pool.Holds(t)) return nullptr;
    // Counted before TakeFree, so requests that find the type exhausted are included.
    ++Requested[t];
    Basic_Wall* w = pool.TakeFree(t);
    if (w) w->WakeUp(position, rotation, option, isEnemy);
    return w;
}

float InteriorPool::GetFree(int typeOf) { return lists().Holds(typeOf) ? lists().FreeShare(typeOf) : 0.0f; }

void InteriorPool::DoMyUpdateAll() {
    if (WORLD::IsPause) return;
    if (!lists().created()) {
        for (int t = 0; t < LSize; ++t) Debug::LogError("i_usedList == null");
        return;
    }
    lists().UpdateUsed();
}

void InteriorPool::CheckToReturn() {
    if (WORLD::IsPause) return;
    lists().ReturnMarked();
}
