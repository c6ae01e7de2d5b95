#pragma once
#include <functional>

#include "platform/ui/Selectable.h"

// Calls onClick when tapped (pressed and released over it) or submitted
// from a game pad while selected, if interactable.
class Button : public Selectable, public PointerClickHandler {
public:
    std::function<void()> onClick;

    // What a click does; true when onClick ran.
    bool Press();
    void OnPointerClick(PointerEventData& e) override;
    bool OnSubmit() override { return Press(); }
};
