/*
 * Computes what a drawer needs to fill a shape: corner points for straight-edged ones, an angle
 * span with two radii for round ones. Outline builds the corners about the origin, cuts the fill
 * with ClipHalfPlane, and rotates and places them last, so the cut turns with the shape. Round
 * leaves rotation and centre to its caller. The functions hold no state and work from their
 * arguments alone.
 */
#include "platform/render/ShapeGeometry.h"

#include <algorithm>
#include <cmath>

namespace ShapeGeometry {

Vector2 Rotate(Vector2 v, float degrees) {
    const float a = degrees * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

std::vector<Vector2> ClipHalfPlane(const std::vector<Vector2>& poly, Vector2 n, float d) {
    std::vector<Vector2> out;
    const size_t k = poly.size();
    for (size_t i = 0; i < k; ++i) {
        const Vector2 a = poly[i], b = poly[(i + 1) % k];
        const float da = Vector2::Dot(n, a) - d, db = Vector2::Dot(n, b) - d;
        if (da <= 0) out.push_back(a);
        // The edge crosses the line: da = -1 and db = 3 put the cut at -1 / -4 = 0.25 of the way
        // from a to b. A corner lying exactly on the line may come out twice.
        if ((da < 0) != (db < 0) && da != db) out.push_back(a + (b - a) * (da / (da - db)));
    }
    return out;
}

std::vector<Vector2> Outline(const DrawShape& s) {
    const Vector2 half = s.size * 0.5f;
    std::vector<Vector2> local;
    switch (s.shape) {
        case SpriteShape::Circle:
        case SpriteShape::Ring:
        case SpriteShape::Arc:
            return {};
        case SpriteShape::Square:
            local = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
            break;
        case SpriteShape::Triangle:
            local = {{-half.x, -half.y}, {half.x, -half.y}, {0, half.y}};
            break;
        case SpriteShape::Hexagon:
            for (int k = 0; k < 6; ++k) {
                const float a = (30.0f + 60.0f * static_cast<float>(k)) * Mathf::Deg2Rad;
                local.push_back({half.x * std::cos(a), half.y * std::sin(a)});
            }
            break;
        case SpriteShape::Polygon:
            if (!s.polygon) return {};
            for (const Vector2& p : *s.polygon) local.push_back({p.x * s.size.x, p.y * s.size.y});
            break;
    }
    const float f = Mathf::Clamp01(s.fillAmount);
    // Width 10 with amount 0.3 keeps x <= -5 + 3 = -2, or x >= 2 when filled from the end.
    if (s.fill == FillMethod::Horizontal)
        local = s.fillFromEnd ? ClipHalfPlane(local, {-1, 0}, -(half.x - s.size.x * f))
                              : ClipHalfPlane(local, {1, 0}, -half.x + s.size.x * f);
    else if (s.fill == FillMethod::Vertical)
        local = ClipHalfPlane(local, {0, 1}, -half.y + s.size.y * f);
    for (Vector2& p : local) p = Rotate(p, s.rotationDeg) + s.center;
    return local;
}

RoundSpan Round(const DrawShape& s) {
    // The shorter side sets the radius, so an uneven size still gives a circle.
    const float outer = std::min(std::fabs(s.size.x), std::fabs(s.size.y)) * 0.5f;
    const float inner = s.shape == SpriteShape::Circle ? 0.0f : outer * (1.0f - Mathf::Clamp01(s.ringThickness));
    float from = 90, to = 450;
    if (s.shape == SpriteShape::Arc) from = 90 - s.arcDegrees * 0.5f, to = 90 + s.arcDegrees * 0.5f;
    const bool radial = s.fill == FillMethod::Radial360;
    if (radial) {
        // From the top, counter-clockwise (or clockwise from the end).
        const float span = (to - from) * Mathf::Clamp01(s.fillAmount);
        // A quarter fill of a full ring covers 90..180, or 360..450 from the end.
        if (s.fillFromEnd)
            from = to - span;
        else
            to = from + span;
    }
    return {from, to, outer, inner, s.shape != SpriteShape::Arc && !radial};
}

}  // namespace ShapeGeometry
