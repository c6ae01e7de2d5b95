#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Current.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Selectable.h"

// A panel whose controls the keyboard and the pads move between while it is
// open: arrows or WASD (or a stick) move the selection, Enter or Space (pad
// button 0) press it, Escape (pad button 1) goes back. Scopes stack in the
// order they open and only the last one open has the keys, so a box opened
// over a menu keeps the selection inside the box. While a scope is open the
// selection is always on one of its controls. With no scope open the keys
// belong to the game. EventSystem::UpdateNavigation drives it.
class NavigationScope : public Component {
public:
    NavigationScope() { UsesSteps(0); }
    // Where the selection goes when the scope opens; its first interactable
    // control when empty.
    Handle<Selectable> firstSelected;
    // Escape or the pad's back button; nothing happens when empty.
    std::function<void()> onCancel;
    // Axes (horizontal, vertical) whose push moves the selection like an arrow key.
    std::vector<std::pair<std::string, std::string>> axes;
    // The selection while this scope last had the keys: a box closed over it
    // gives the selection back where it was.
    Handle<Selectable> lastSelected;

    // `s` lies on this scope's object or under it.
    bool Contains(const Selectable* s) const;
    // The first interactable control inside, in the order they were enabled.
    Selectable* FirstInside() const;
    // Puts the selection back on `lastSelected`, else on `firstSelected`, else
    // on the first control inside.
    void SelectFirst() const;

    // The scope that has the keys now: the last opened of those still open.
    static NavigationScope* Top();

    void OnEnable() override;
    void OnDisable() override;

private:
    // The engine context's list of the open ones, in the order they opened.
    static std::vector<NavigationScope*>& open() { return Current<std::vector<NavigationScope*>>::Get(); }
};
