#pragma once
#include <array>
#include <vector>

#include "objects/EnemyScript.h"
#include "objects/ObjectPool.h"
#include "platform/core/ClassState.h"
#include "platform/core/Exactly.h"
#include "platform/scene/SceneManager.h"

// Creates a fixed number of each enemy kind once per process, keeps them
// across scene loads, hands them out and takes them back. The lists are
// class-wide; a later load of the game scene files every handed-out enemy as
// free again without creating any.
class EnemyPool : public Component {
public:
    static constexpr int LSize = EnemyScript::kKinds;
    Template m_template[LSize];
    std::array<int, LSize> m_size = Exactly<LSize, int>({20, 10, 10});

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Wakes a free enemy of the kind at the position, or, with none free, a
    // used one out of every player's view, and pushes it by `force`. Null
    // when neither is there.
    static EnemyScript* Get(int typeOf, Vector2 position, float rotation, Vector2 force);
    static void ReturnObject(EnemyScript* pooledObject) {
        if (!pooledObject) return;
        pooledObject->mustBeReturnedToPool_ = true;
        lists().NoteAsked();
    }
    static void DoMyUpdateAll();
    static void CheckToReturn();

    static const std::vector<EnemyScript*>& FreeList(int kind) { return lists().FreeList(kind); }
    static const std::vector<EnemyScript*>& UsedList(int kind) { return lists().UsedList(kind); }
    static bool Created() { return lists().created(); }

private:
    // Class-wide values; ResetAllClassState() puts them back to these defaults.
    struct ClassWide {
        int HandedOut[LSize] = {};
        ObjectPool<EnemyScript, LSize> lists;
    };
    static inline ClassState<ClassWide> state_;
    static ObjectPool<EnemyScript, LSize>& lists() { return state_.value.lists; }

public:
    // Every enemy handed out since the process began, by kind.
    static inline int (&HandedOut)[LSize] = state_.value.HandedOut;
};
