#include "interiors/InteriorPool.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "world/WORLD.h"

void InteriorPool::Awake() {
    if (m_template.size() != static_cast<size_t>(LSize)) Debug::LogError("Please set LSize to current object count");
    if (m_size.size() != static_cast<size_t>(LSize)) Debug::LogError("Please set m_size to current object count");

    if (listsCreated) {
        // A later game scene: the objects survived the unload and were put to
        // sleep then; every one of them is free again.
        for (int t = 0; t < LSize; ++t) {
            for (Basic_Wall* w : i_usedList[t]) {
                w->MustBeReturnedToPool = false;
                i_freeList[t].push_back(w);
            }
            i_usedList[t].clear();
        }
        return;
    }
    listsCreated = true;
    const int types = std::min({static_cast<int>(m_template.size()), static_cast<int>(m_size.size()), LSize});
    for (int t = 0; t < LSize; ++t) {
        i_freeList[t].clear();
        i_usedList[t].clear();
        const size_t capacity = t < types ? static_cast<size_t>(std::max(m_size[static_cast<size_t>(t)], 0)) : 0;
        i_freeList[t].reserve(capacity);
        i_usedList[t].reserve(capacity);
    }
    for (int t = 0; t < types; ++t) {
        const Template& templ = m_template[static_cast<size_t>(t)];
        if (!templ) continue;
        for (int i = 0; i < m_size[static_cast<size_t>(t)]; ++i) {
            GameObject* g = Instantiate(templ);
            Basic_Wall* w = g ? g->GetComponent<Basic_Wall>() : nullptr;
            if (!w) {
                Debug::LogError("InteriorPool: the template of type " + std::to_string(t) + " has no Basic_Wall");
                if (g) Destroy(g);
                break;
            }
            g->dontDestroyOnLoad = true;
            g->SetActive(false);
            i_freeList[t].push_back(w);
            ++Made;
        }
    }
}

void InteriorPool::Update() {
    DoMyUpdateAll();
    CheckToReturn();
}

void InteriorPool::OnDestroy() {
    for (auto& used : i_usedList)
        for (Basic_Wall* w : used)
            if (w && !w->destroyPending()) w->Sleep();
}

Basic_Wall* InteriorPool::Get(InteriorType type, Vector3 position, float rotation, int option, int isEnemy) {
    const int t = static_cast<int>(type);
    if (t < 0 || t >= LSize) return nullptr;
    ++Requested[t];
    auto& freeL = i_freeList[t];
    if (freeL.empty()) return nullptr;
    Basic_Wall* w = freeL.back();
    freeL.pop_back();
    i_usedList[t].push_back(w);
    w->WakeUp(position, rotation, option, isEnemy);
    return w;
}

float InteriorPool::GetFree(int typeOf) {
    if (typeOf < 0 || typeOf >= LSize) return 0;
    const size_t freeN = i_freeList[typeOf].size();
    const size_t all = freeN + i_usedList[typeOf].size();
    return all == 0 ? 0.0f : static_cast<float>(freeN) / static_cast<float>(all);
}

void InteriorPool::DoMyUpdateAll() {
    if (WORLD::IsPause) return;
    if (!listsCreated) {
        for (int t = 0; t < LSize; ++t) Debug::LogError("i_usedList == null");
        return;
    }
    // By index, re-reading the length: objects woken during the pass (the
    // elements of a structure) are updated in the same pass.
    for (auto& used : i_usedList)
        for (size_t i = 0; i < used.size(); ++i) used[i]->MyUpdate();
}

void InteriorPool::CheckToReturn() {
    if (WORLD::IsPause) return;
    for (int t = 0; t < LSize; ++t) {
        auto& used = i_usedList[t];
        for (size_t i = 0; i < used.size();) {
            Basic_Wall* w = used[i];
            if (w->MustBeReturnedToPool) {
                w->MustBeReturnedToPool = false;
                w->Sleep();
                used.erase(used.begin() + static_cast<long>(i));
                i_freeList[t].push_back(w);
            } else {
                ++i;
            }
        }
    }
}
