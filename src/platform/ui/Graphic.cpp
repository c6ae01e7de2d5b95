/*
 * Works out a graphic's size, colour and hit area from its placement. HitTest uses a placement the
 * caller already has, while Raycast computes one for a single graphic.
 */
#include "platform/ui/Graphic.h"

#include <cmath>

#include "platform/scene/GameObject.h"

Vector2 UIPaint::size() const {
    const float k = scale();
    return {frame.rect.width * k, frame.rect.height * k};
}

// A mirrored frame has a negative scale, but sizes must stay positive: -2 at 1.5 pixels per unit
// gives 3.
float UIPaint::scale() const { return std::fabs(frame.scale) * pixelsPerUnit; }

Color Graphic::DrawColor(float groupAlpha) const {
    // Colour channels are clamped after multiplying, alphas before: 2 times 0.5 gives 1 for red
    // but 0.5 for alpha.
    return {Mathf::Clamp01(color.r * tint.r), Mathf::Clamp01(color.g * tint.g), Mathf::Clamp01(color.b * tint.b),
            Mathf::Clamp01(color.a) * Mathf::Clamp01(tint.a) * Mathf::Clamp01(groupAlpha)};
}

bool Graphic::HitTest(const UIPaint& p, Vector2 pixels) const {
    return raycastTarget && p.frame.rect.Contains(p.frame.ToLocal(pixels / p.pixelsPerUnit));
}

bool Graphic::Raycast(Vector2 pixels) const {
    if (!isActiveAndEnabled() || !rectTransform()) return false;
    UIPaint p;
    p.frame = RectTransform::FrameOf(gameObject());
    p.pixelsPerUnit = RectTransform::CanvasScaleOf(gameObject());
    return HitTest(p, pixels);
}
