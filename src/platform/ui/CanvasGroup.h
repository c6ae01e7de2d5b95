#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"

class GameObject;

// Fades, locks or lets pointers through a whole subtree at once. Groups
// nest: a subtree's alpha is the product of every enabled group from the
// canvas down to it, and one group that is not interactable or does not
// block raycasts is enough to make everything under it so.
class CanvasGroup : public Component {
public:
    CanvasGroup() { UsesSteps(0); }
    float alpha = 1;             // 0..1, multiplies every colour underneath
    bool interactable = true;    // false: buttons and sliders underneath ignore input
    bool blocksRaycasts = true;  // false: pointers pass through to what is below

    // Over the object and its ancestors.
    static float EffectiveAlpha(const GameObject* go);
    static bool Interactable(const GameObject* go);
    static bool BlocksRaycasts(const GameObject* go);
};

// The groups that count above one object (the first on each object up to
// the root), looked for again only when the tree's shape changed, for a
// control that asks every frame. Their fields are read at each call.
class CanvasGroupsAbove {
public:
    // As CanvasGroup::Interactable(go).
    bool Interactable(const GameObject* go);

private:
    const GameObject* of_ = nullptr;
    uint64_t shape_ = 0;
    std::vector<Handle<CanvasGroup>> groups_;
};
