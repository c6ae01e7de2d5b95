#pragma once
#include <vector>

#include "platform/render/DrawList.h"

// The geometry both drawers share: the outline of a straight-edged shape
// with its fill applied, and the angles of a round one, in screen pixels
// (y-up) about the shape's centre.
namespace ShapeGeometry {

Vector2 Rotate(Vector2 v, float degrees);
// The part of a convex polygon on the side n·p <= d.
std::vector<Vector2> ClipHalfPlane(const std::vector<Vector2>& poly, Vector2 n, float d);

// Square, triangle, hexagon and polygon: the outline, rotated and placed at
// the shape's centre, with a horizontal or vertical fill cut off. Empty for
// round shapes (and for a polygon without points).
std::vector<Vector2> Outline(const DrawShape& s);

// Circle, ring and arc: the angles (degrees, counter-clockwise from the
// x axis, before rotation) the shape covers after its radial fill, its outer
// radius and its inner one (0 for a disc). A whole turn starts at the top.
struct RoundSpan {
    float fromDeg, toDeg, outer, inner;
    bool whole;  // a full disc or ring with no fill cut
};
RoundSpan Round(const DrawShape& s);

}  // namespace ShapeGeometry
