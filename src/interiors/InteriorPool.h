#pragma once
#include <vector>

#include "interiors/Basic_Wall.h"
#include "objects/ObjectPool.h"
#include "platform/core/ClassState.h"
#include "platform/core/Math.h"
#include "platform/scene/SceneManager.h"

// Every interior object of the process: made once, when the first game scene
// starts, from one template per InteriorType; kept across scene loads;
// woken by Get, advanced every frame by the pool, and filed as free again
// once it asks to be returned. No interior object is made or destroyed
// during play, and the pool never grows: an exhausted type places nothing.
class InteriorPool : public Component {
public:
    static constexpr int LSize = Basic_Wall::InteriorTypeCount;
    using InteriorType = Basic_Wall::InteriorType;

    // One entry per InteriorType, in enumeration order (set in the scene).
    // Shorter lists are reported and the types they cover still work.
    std::vector<Template> m_template;
    std::vector<int> m_size;  // objects made of each type

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Wakes a sleeping object of the type at the position, turned by
    // `rotation` degrees; `option` and `isEnemy` go to its WakeUp as size and
    // makeItEnemy. Null when the type has no sleeping object left.
    static Basic_Wall* Get(InteriorType type, Vector3 position, float rotation, int option, int isEnemy);
    static void ReturnObject(Basic_Wall* pooledObject) {
        if (!pooledObject) return;
        pooledObject->mustBeReturnedToPool_ = true;
        lists().NoteAsked();
    }
    // Free objects of the type over all of them, 0 to 1; 0 for a type with none.
    static float GetFree(int typeOf);
    static void DoMyUpdateAll();
    static void CheckToReturn();

    static const std::vector<Basic_Wall*>& FreeList(InteriorType t) { return lists().FreeList(static_cast<int>(t)); }
    static const std::vector<Basic_Wall*>& UsedList(InteriorType t) { return lists().UsedList(static_cast<int>(t)); }
    static bool Created() { return lists().created(); }

private:
    // Class-wide values; ResetAllClassState() puts them back to these defaults.
    struct ClassWide {
        int Requested[LSize] = {};
        int Made = 0;
        ObjectPool<Basic_Wall, LSize> lists;
    };
    static inline ClassState<ClassWide> state_;
    static ObjectPool<Basic_Wall, LSize>& lists() { return state_.value.lists; }

public:
    // Get calls by type since the process began, granted or not.
    static inline int (&Requested)[LSize] = state_.value.Requested;
    // Objects made since the process began (all of them at the first set-up).
    static inline int& Made = state_.value.Made;
};
