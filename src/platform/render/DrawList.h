#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/SpriteRenderer.h"

// What a backend draws, in the order given: shapes and texts in screen
// pixels (y-up, (0, 0) the window's bottom-left), already sorted and clipped
// to their viewport. World sprites and the UI both come down to these.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

struct DrawShape {
    SpriteShape shape = SpriteShape::Square;
    Vector2 center;                // pixels
    Vector2 size{1, 1};            // pixels, before rotation
    float rotationDeg = 0;         // counter-clockwise
    Color color = Color::White();  // alpha already multiplied by any group alpha
    float ringThickness = 0.2f;    // Ring and Arc: drawn part of the radius, 0..1
    float arcDegrees = 90;         // Arc: angle of the segment, centred on the local up axis
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;          // 0..1, with `fill`
    bool fillFromEnd = false;      // Horizontal: fill from the right; Radial: clockwise
    const std::vector<Vector2>* polygon = nullptr;  // Polygon: points in units of `size`, convex
};

struct DrawText {
    std::string text;              // UTF-8; "\n" breaks lines
    Rect box;                      // pixels; the text is aligned inside it
    float pixelSize = 32;          // font size in pixels
    int align = 1;                 // 0 left, 1 centre, 2 right
    Color color = Color::White();
};

struct DrawCommand {
    enum class Kind { Shape, Text, Line, ClipBegin, ClipEnd } kind = Kind::Shape;
    DrawShape shape;
    DrawText text;
    std::vector<Vector2> line;     // Line: a polyline in pixels
    std::vector<float> lineWidths; // Line: width in pixels at each point
    std::vector<Color> lineColors; // Line: colour at each point
    Rect clip;                     // ClipBegin: pixels; Kind::ClipEnd restores the whole window
    Color clearColor;              // ClipBegin: fills the clip rectangle when clearColor.a > 0
    // ClipBegin of a camera: once what follows is drawn (at the matching
    // ClipEnd) the clip rectangle is blurred by this radius in pixels, before
    // anything later is drawn over it. 0 leaves the image as it is.
    float blurRadius = 0;
    int blurDivider = 1;           // ClipBegin: the blur works at 1/blurDivider of the resolution
};

using DrawList = std::vector<DrawCommand>;
