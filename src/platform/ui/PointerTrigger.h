#pragma once
#include <functional>

#include "platform/scene/Component.h"
#include "platform/ui/PointerHandlers.h"

// Binds the pointer's events on an element to functions, for scene code
// that wants a press-and-hold or a tap area without writing a component.
// It takes all three events, so it is the press target of its object.
class PointerTrigger : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
public:
    std::function<void(const PointerEventData&)> onDown, onUp, onClick;

    void OnPointerDown(PointerEventData& e) override {
        if (onDown) onDown(e);
    }
    void OnPointerUp(PointerEventData& e) override {
        if (onUp) onUp(e);
    }
    void OnPointerClick(PointerEventData& e) override {
        if (onClick) onClick(e);
    }
};
