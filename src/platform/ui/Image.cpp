/*
 * Turns the image's settings and placement into one shape command, or none when the fill or the
 * final alpha is zero.
 */
#include "platform/ui/Image.h"

void Image::Draw(DrawList& out, const UIPaint& p) const {
    const float fill = fillMethod == FillMethod::None ? 1.0f : Mathf::Clamp01(fillAmount);
    if (fill <= 0) return;
    const Color c = DrawColor(p.alpha);
    if (c.a <= 0) return;
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Shape;
    DrawShape& s = cmd.shape;
    s.shape = shape;
    s.center = p.center();
    s.size = p.size();
    s.rotationDeg = p.rotation();
    s.color = c;
    s.ringThickness = ringThickness;
    s.arcDegrees = arcDegrees;
    s.fill = fillMethod;
    s.fillAmount = fill;
    s.fillFromEnd = fillFromEnd;
    // The command only points to this image's points, so they must stay unchanged until the list
    // is drawn.
    if (shape == SpriteShape::Polygon) s.polygon = &polygonPoints;
    out.push_back(std::move(cmd));
}
