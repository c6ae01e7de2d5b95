#pragma once
#include "platform/core/Math.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

// An element's placement for drawing, worked out once while the tree is
// walked (see UIDraw).
struct UIPaint {
    UIFrame frame;
    float pixelsPerUnit = 1;  // the canvas scale
    float alpha = 1;          // product of the canvas groups above, 0..1

    // The element's rect on screen: centre and size in pixels, turn in degrees.
    Vector2 center() const { return frame.ToCanvas(frame.rect.center()) * pixelsPerUnit; }
    Vector2 size() const;
    float rotation() const { return frame.rotation; }
    float scale() const;  // pixels per local unit
};

// Base of everything the UI draws, and of the pointer's targets: a graphic
// with raycastTarget is what a touch lands on (see EventSystem). Needs a
// RectTransform on its object.
class Graphic : public Component {
public:
    Graphic() { UsesSteps(0); }  // drawn and hit through the UI tree, no frame steps
    Color color = Color::White();  // alpha 0..1; components above 1 draw as 1
    bool raycastTarget = true;
    // Multiplies `color` when drawn. A Selectable shows its state here, so
    // game code that sets `color` and the button's tint never overwrite
    // each other.
    Color tint = Color::White();

    void SetColor(const Color& c) { color = c; }
    void SetAlpha(float a) { color.a = a; }

    // color × tint, alpha × `groupAlpha`, clamped to 0..1.
    Color DrawColor(float groupAlpha) const;
    RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }

    // Whether a pointer at `pixels` lands on this graphic, ignoring what lies
    // above it. Inactive, disabled and non-target graphics are never hit.
    bool Raycast(Vector2 pixels) const;
    virtual bool HitTest(const UIPaint& p, Vector2 pixels) const;
    // Appends this graphic's draw commands in screen pixels.
    virtual void Draw(DrawList& out, const UIPaint& p) const = 0;
};
