#pragma once
#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class Canvas;

// Where a laid-out element is: its rect in its own local space and the
// similarity (uniform scale, rotation, offset) that takes that space to
// canvas units. Children are laid out inside `rect`, in the same space.
struct UIFrame {
    Rect rect;
    float scale = 1;     // local units per canvas unit, accumulated
    float rotation = 0;  // degrees counter-clockwise, accumulated
    Vector2 offset;      // canvas position of the local origin

    Vector2 ToCanvas(Vector2 local) const;
    Vector2 ToLocal(Vector2 canvas) const;
};

// The layout of one UI element inside its parent's rect. Anchors pick a
// point or a span of the parent rect (0..1 on each axis); the element's size
// is that span plus sizeDelta, and anchoredPosition places its pivot relative
// to the anchors' reference point. Equal anchors give a fixed-size element;
// anchors 0 and 1 with sizeDelta 0 fill the parent.
//
// The parent rect is that of the nearest RectTransform above (objects
// without one pass their parent's rect through); the Canvas object's own rect
// is the whole screen. An element with no canvas above lays out against the
// screen at 1 unit per pixel.
//
// The object's Transform adds to this: its local scale (x, taken as uniform)
// and rotation act about the pivot, on the element and everything under it,
// so panels can grow in and spin; its local position is an extra offset of
// the pivot in parent units, on top of the anchored position, for
// animations that must not disturb the layout. Keep it 0 otherwise: parent
// UI objects with worldPositionStays = false.
class RectTransform : public Component {
public:
    RectTransform() { UsesSteps(0); }
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};   // 0..1 of the own rect
    Vector2 anchoredPosition{};  // UI units
    Vector2 sizeDelta{100, 100}; // UI units

    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Fills the parent rect exactly.
    void Stretch();
    // The lower-left and upper-right corners relative to their anchors, in UI
    // units: insets from a stretched parent are offsetMin = (left, bottom),
    // offsetMax = (-right, -top). Setting one corner keeps the other.
    Vector2 offsetMin() const { return anchoredPosition - Vector2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y}; }
    Vector2 offsetMax() const {
        return anchoredPosition + Vector2{sizeDelta.x * (1 - pivot.x), sizeDelta.y * (1 - pivot.y)};
    }
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // The laid-out size in own units (before any scale).
    Vector2 size() const {
        const Rect r = Frame().rect;
        return {r.width, r.height};
    }
    // The rect in canvas units with every scale applied. Rotation moves the
    // centre; the rect itself stays axis-aligned (see WorldRotation).
    Rect WorldRect() const;
    // WorldRect in screen pixels.
    Rect ScreenRect() const;
    float WorldRotation() const { return Frame().rotation; }  // degrees
    float WorldScale() const { return Frame().scale; }
    // Hit test in screen pixels, exact for rotated elements.
    bool ContainsScreenPoint(Vector2 pixels) const;
    // A screen point in the element's local space, the space of Frame().rect.
    Vector2 ScreenToLocal(Vector2 pixels) const;
    UIFrame Frame() const;
    // Pixels per UI unit of the canvas this element is on (1 without one).
    float canvasScale() const;

    // The frame any object of a UI tree presents to its children.
    static UIFrame FrameOf(const GameObject* go);
    static float CanvasScaleOf(const GameObject* go);
    // A new UI object under `parent` (a root when null) with a RectTransform.
    static RectTransform* Create(const std::string& name, RectTransform* parent = nullptr);
    // This element's frame inside its parent's frame.
    UIFrame Layout(const UIFrame& parent) const;
};
