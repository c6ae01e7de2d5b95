/*
 * Turns one captured pointer into two axis values. HandlePointer takes the events and records the
 * capture, the centre and the clamped offset in pixels; AfterPointers then converts that offset to
 * values, steps the fade and writes the axes. Draw paints from the same centre and offset. A
 * negative pointer_ means the stick is free.
 */
#include "platform/ui/OnScreenJoystick.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/render/Screen.h"

void OnScreenJoystick::OnEnable() { registry().push_back(this); }

void OnScreenJoystick::OnDisable() {
    registry().erase(std::remove(registry().begin(), registry().end(), this), registry().end());
    pointer_ = -1;
    // Zeroed before WriteAxes, so the axes are left at 0 and not at the last push.
    offset_ = value_ = {};
    fade_ = 0;
    WriteAxes();
}

// The floor on the radius keeps the divisions in AfterPointers away from zero. A radius of 60 at
// canvas scale 2 gives 120 pixels.
float OnScreenJoystick::radiusPixels() const {
    return std::max(radius, 1e-3f) * RectTransform::CanvasScaleOf(gameObject());
}

bool OnScreenJoystick::InRegion(Vector2 p) const {
    const float mid = static_cast<float>(Screen::width()) * 0.5f;
    switch (region) {
        case Region::LeftHalf: return p.x < mid;
        case Region::RightHalf: return p.x >= mid;
        case Region::WholeScreen: break;
    }
    return true;
}

void OnScreenJoystick::HandlePointer(const PointerEvent& e, bool takenByUI) {
    // While the stick is free only a Down can claim it; once claimed, other ids are ignored until
    // the holder's Up.
    if (pointer_ < 0) {
        if (e.type != PointerEvent::Down || takenByUI || !InRegion(e.position)) return;
        pointer_ = e.id;
        center_ = e.position;
        offset_ = {};
        return;
    }
    if (e.id != pointer_) return;
    if (e.type == PointerEvent::Up) {
        pointer_ = -1;
        offset_ = {};
        return;
    }
    // A Down again for the held id (its Up was lost) moves nothing: the stick stays where it was placed.
    Vector2 d = e.position - center_;
    const float r = radiusPixels();
    // Shortens the offset but keeps its direction: with r = 100, (300, 400) becomes (60, 80), so
    // the axes read 0.6 and 0.8.
    if (d.magnitude() > r) d = d.normalized() * r;
    offset_ = d;
}

void OnScreenJoystick::AfterPointers() {
    const float step = fadeSpeed * Time::unscaledDeltaTime();
    fade_ = held() ? std::min(1.0f, fade_ + step) : std::max(0.0f, fade_ - step);
    if (held()) {
        const float r = radiusPixels();
        value_ = {Mathf::Clamp(offset_.x / r, -1, 1), Mathf::Clamp(offset_.y / r, -1, 1)};
    } else {
        value_ = {};
    }
    WriteAxes();
}

void OnScreenJoystick::WriteAxes() {
    Input::SetAxis(axes.horizontal, value_.x, kAxisSource);
    Input::SetAxis(axes.vertical, value_.y, kAxisSource);
}

void OnScreenJoystick::Draw(DrawList& out, const UIPaint& p) const {
    const float a = visibility() * p.alpha;
    if (a <= 0) return;
    const float ppu = p.pixelsPerUnit;
    DrawCommand ring;
    ring.shape.shape = SpriteShape::Ring;
    ring.shape.center = center_;
    // The ring spans the full travel plus half a handle on each side: radius 60 and handle 60 give
    // 180 units.
    ring.shape.size = Vector2{1, 1} * (2 * radius + handleSize) * ppu;
    ring.shape.ringThickness = ringThickness;
    ring.shape.color = DrawColor(a);
    if (ring.shape.color.a > 0) out.push_back(ring);
    DrawCommand handle;
    handle.shape.shape = SpriteShape::Circle;
    handle.shape.center = center_ + offset_;
    handle.shape.size = Vector2{1, 1} * handleSize * ppu;
    Color h = handleColor;
    h.a = Mathf::Clamp01(h.a) * Mathf::Clamp01(a);
    handle.shape.color = h;
    if (h.a > 0) out.push_back(handle);
}
