#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerHandlers.h"

// A touch area that reads gestures as axis values, for a screen that moves a
// view: one finger (or the mouse) dragging gives a drag, two fingers moving
// apart or together give a pinch. Values are what the gestures did since the
// last frame's after-frame step, already scaled: dragDelta in world units per
// pixel × `dragScale` (the finger's motion, negated, so what is under the
// finger follows it when the view moves by it), pinchDelta in units per pixel
// of spread × `pinchScale` (fingers apart give a negative pinch: zoom in).
// Put it on an object with a graphic that takes the pointer.
class TouchPad : public Component, public PointerDownHandler, public PointerUpHandler, public DragHandler {
public:
    TouchPad() { UsesSteps(kAfterFrameStep); }
    float dragScale = 0.01f;   // world units per pixel of finger motion
    float pinchScale = 0.01f;  // view-size units per pixel of spread

    Vector2 dragDelta() const { return drag_; }
    float pinchDelta() const { return pinch_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    bool UsesDragThreshold() const override { return false; }
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Finger {
        int id;
        Vector2 pos;
    };
    Finger* Find(int id);
    float Spread() const;
    std::vector<Finger> fingers_;
    Vector2 drag_{};
    float pinch_ = 0;
};
