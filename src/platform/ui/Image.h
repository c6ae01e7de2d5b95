#pragma once
#include <vector>

#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"

// A tinted shape filling its rect, optionally only partly drawn: a bar that
// empties (Horizontal, Vertical) or a ring that fills round (Radial360).
class Image : public Graphic {
public:
    SpriteShape shape = SpriteShape::Square;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;      // 0..1 of the shape drawn, with fillMethod
    // Horizontal fills from the right edge instead of the left; Radial360
    // runs clockwise instead of counter-clockwise. Vertical always fills
    // from the bottom.
    bool fillFromEnd = false;
    float ringThickness = 0.2f;          // Ring and Arc: drawn part of the radius, 0..1
    float arcDegrees = 90;               // Arc: angle of the segment, centred on the local up axis
    std::vector<Vector2> polygonPoints;  // Polygon: convex, in units of the rect's size, centred on 0

    void SetFillAmount(float f) { fillAmount = Mathf::Clamp01(f); }
    void Draw(DrawList& out, const UIPaint& p) const override;
};
