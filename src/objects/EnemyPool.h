#pragma once
#include <vector>

#include "objects/EnemyScript.h"
#include "platform/core/ClassState.h"
#include "platform/scene/SceneManager.h"

// Creates a fixed number of each enemy kind once per process, keeps them
// across scene loads, hands them out and takes them back. The lists are
// class-wide; a later load of the game scene files every handed-out enemy as
// free again without creating any.
class EnemyPool : public Component {
public:
    static constexpr int LSize = EnemyScript::kKinds;
    Template m_template[LSize];
    int m_size[LSize] = {20, 10, 10};

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static EnemyScript* Get(int typeOf, Vector2 position, float rotation, Vector2 force);
    static void ReturnObject(EnemyScript* pooledObject) {
        if (pooledObject) pooledObject->MustBeReturnedToPool = true;
    }
    static void DoMyUpdateAll();
    static void CheckToReturn();

    static const std::vector<EnemyScript*>& FreeList(int kind) { return e_freeList[kind]; }
    static const std::vector<EnemyScript*>& UsedList(int kind) { return e_usedList[kind]; }
    static bool Created() { return listsCreated; }
private:
    // Class-wide values; ResetAllClassState() puts them back to these defaults.
    struct ClassWide {
        int HandedOut[LSize] = {};
        std::vector<EnemyScript*> e_freeList[LSize];
        std::vector<EnemyScript*> e_usedList[LSize];
        bool listsCreated = false;
    };
    static inline ClassState<ClassWide> state_;

public:
    // Every enemy handed out since the process began, by kind.
    static inline int (&HandedOut)[LSize] = state_.value.HandedOut;

private:
    static inline std::vector<EnemyScript*> (&e_freeList)[LSize] = state_.value.e_freeList;
    static inline std::vector<EnemyScript*> (&e_usedList)[LSize] = state_.value.e_usedList;
    static inline bool& listsCreated = state_.value.listsCreated;
};
