#pragma once
#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"

// A view onto content larger than itself, moved by dragging. The content
// never leaves a gap: it stops hard at either end (no elastic overshoot).
// Content no larger than the viewport rests at its lower-left end. Put a
// RectMask on the viewport to clip what lies outside it.
class ScrollRect : public Component, public DragHandler {
public:
    ScrollRect() { UsesSteps(kFrameStep); }
    Handle<RectTransform> content;   // moved through its anchoredPosition
    Handle<RectTransform> viewport;  // the window onto it; this object's rect when empty
    bool horizontal = true;
    bool vertical = false;
    // After a drag the content glides on and slows down.
    bool inertia = true;
    float decelerationRate = 0.135f;  // fraction of the speed left after one second
    // Content units a notch of the mouse wheel moves it (up: toward the top,
    // or the left end); 0: the wheel leaves it alone.
    float wheelStep = 0;
    // Called with the normalised position whenever it changes.
    std::function<void(Vector2)> onValueChanged;

    // 0 shows the content's left (bottom) end, 1 its right (top) end.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 n);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
    Vector2 velocity() const { return velocity_; }  // content units per second
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void Update() override;
    void OnDisable() override;

private:
    struct Geometry {
        Rect view, content;  // canvas units
        float unitsPerCanvas = 1;  // content parent's local units per canvas unit
    };
    bool Measure(Geometry& g) const;
    // Moves the content by `local` (its parent's units), clamped; returns the part done.
    Vector2 MoveContent(Vector2 local);
    Vector2 drag_{};  // moved this frame while dragging, content units
    Vector2 velocity_{};
    bool dragging_ = false;
};
