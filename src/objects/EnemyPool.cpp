#include "objects/EnemyPool.h"

#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "world/WORLD.h"

void EnemyPool::Awake() {
    if (!listsCreated) {
        listsCreated = true;
        for (int k = 0; k < LSize; ++k) {
            e_freeList[k].clear();
            e_usedList[k].clear();
            e_freeList[k].reserve(static_cast<size_t>(m_size[k]));
            e_usedList[k].reserve(static_cast<size_t>(m_size[k]));
            for (int i = 0; i < m_size[k]; ++i) {
                GameObject* g = Instantiate(m_template[k]);
                EnemyScript* e = g ? g->GetComponent<EnemyScript>() : nullptr;
                if (!e) continue;
                g->dontDestroyOnLoad = true;
                g->SetActive(false);
                e_freeList[k].push_back(e);
            }
        }
        return;
    }
    for (int k = 0; k < LSize; ++k) {
        for (EnemyScript* e : e_usedList[k]) e_freeList[k].push_back(e);
        e_usedList[k].clear();
    }
}

void EnemyPool::Update() {
    DoMyUpdateAll();
    CheckToReturn();
}

void EnemyPool::OnDestroy() {
    for (auto& used : e_usedList)
        for (EnemyScript* e : used)
            if (e) e->Sleep();
}

EnemyScript* EnemyPool::Get(int typeOf, Vector2 position, float rotation, Vector2 force) {
    if (typeOf < 0 || typeOf >= LSize || !listsCreated) return nullptr;
    auto& freeL = e_freeList[typeOf];
    auto& used = e_usedList[typeOf];
    EnemyScript* e = nullptr;
    if (!freeL.empty()) {
        e = freeL.back();
        freeL.pop_back();
        used.push_back(e);
    } else {
        for (EnemyScript* u : used)
            if (!ElementaryObject::CheckVisibleByPos(u->transform()->position().xy())) {
                e = u;
                break;
            }
        if (!e) return nullptr;
    }
    e->WakeUp({position.x, position.y, 0}, rotation);
    if (Rigidbody2D* rb = e->rigidbody()) rb->AddForce(force);
    ++HandedOut[typeOf];
    return e;
}

void EnemyPool::DoMyUpdateAll() {
    if (WORLD::IsPause) return;
    for (auto& used : e_usedList)
        for (size_t i = 0; i < used.size(); ++i) used[i]->MyUpdate();
}

void EnemyPool::CheckToReturn() {
    if (WORLD::IsPause) return;
    for (int k = 0; k < LSize; ++k) {
        auto& used = e_usedList[k];
        for (size_t i = 0; i < used.size();) {
            EnemyScript* e = used[i];
            if (e->MustBeReturnedToPool) {
                e->MustBeReturnedToPool = false;
                e->Sleep();
                used.erase(used.begin() + static_cast<long>(i));
                e_freeList[k].push_back(e);
            } else {
                ++i;
            }
        }
    }
}
