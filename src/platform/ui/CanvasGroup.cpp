/*
 * Answers what the canvas groups on an object and its ancestors add up to: a product for alpha, a
 * logical and for the two flags. The static methods walk up the parents on each call, while
 * CanvasGroupsAbove remembers the groups it found and walks again only for another object or a
 * changed tree.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/Math.h"
#include "platform/scene/GameObject.h"

namespace {
// Starts at the object itself and passes on the first group of each object, if enabled. With no
// group found f never runs, so the callers' starting values (1 or true) stand.
template <class F>
void ForGroupsAbove(const GameObject* go, F&& f) {
    for (; go; go = go->transform()->parent() ? go->transform()->parent()->gameObject() : nullptr)
        if (const CanvasGroup* g = go->GetComponent<CanvasGroup>(); g && g->enabled()) f(*g);
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
    float a = 1;
    // Nested groups of 0.5 and 0.5 give 0.25.
    ForGroupsAbove(go, [&](const CanvasGroup& g) { a *= Mathf::Clamp01(g.alpha); });
    return a;
}

bool CanvasGroup::Interactable(const GameObject* go) {
    bool yes = true;
    ForGroupsAbove(go, [&](const CanvasGroup& g) { yes = yes && g.interactable; });
    return yes;
}

bool CanvasGroupsAbove::Interactable(const GameObject* go) {
    if (go != of_ || shape_ != GameObject::shapeRevision()) {
        of_ = go;
        shape_ = GameObject::shapeRevision();
        groups_.clear();
        // Disabled groups are stored too: enabled() is tested at each call below, so switching a
        // group on or off needs no new walk.
        for (const GameObject* g = go; g; g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr)
            if (CanvasGroup* group = g->GetComponent<CanvasGroup>()) groups_.emplace_back(group);
    }
    for (const Handle<CanvasGroup>& h : groups_)
        if (const CanvasGroup* g = h.get(); g && g->enabled() && !g->interactable) return false;
    return true;
}

bool CanvasGroup::BlocksRaycasts(const GameObject* go) {
    bool yes = true;
    ForGroupsAbove(go, [&](const CanvasGroup& g) { yes = yes && g.blocksRaycasts; });
    return yes;
}
