#include "platform/ui/NavigationScope.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"

bool NavigationScope::Contains(const Selectable* s) const {
    if (!s) return false;
    for (const Transform* t = s->transform(); t; t = t->parent())
        if (t == transform()) return true;
    return false;
}

Selectable* NavigationScope::FirstInside() const {
    for (Selectable* s : Selectable::all())
        if (s->IsInteractable() && Contains(s)) return s;
    return nullptr;
}

void NavigationScope::SelectFirst() const {
    Selectable* first = lastSelected.get();
    if (!first || !first->IsInteractable() || !Contains(first)) first = firstSelected.get();
    if (!first || !first->IsInteractable() || !Contains(first)) first = FirstInside();
    EventSystem::SetSelected(first);
}

NavigationScope* NavigationScope::Top() {
    for (auto it = open().rbegin(); it != open().rend(); ++it)
        if (!(*it)->destroyPending() && (*it)->isActiveAndEnabled()) return *it;
    return nullptr;
}

void NavigationScope::OnEnable() {
    open().erase(std::remove(open().begin(), open().end(), this), open().end());
    open().push_back(this);
    lastSelected.reset();
    // The controls of a panel built inactive are enabled after it: the
    // selection is placed when the keys are next read (UpdateNavigation).
}

void NavigationScope::OnDisable() {
    open().erase(std::remove(open().begin(), open().end(), this), open().end());
    // Back to the scope below, where the selection starts afresh.
    if (Selectable* s = EventSystem::currentSelected(); s && Contains(s)) EventSystem::SetSelected(nullptr);
}
