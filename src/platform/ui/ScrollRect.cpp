/*
 * Scrolls by adding to the content's anchoredPosition, which happens only in MoveContent. Drags,
 * the wheel, the glide and SetNormalizedPosition each ask it for a move, and it clamps the request
 * and returns the part done. OnDrag sums those parts in drag_, Update turns the sum into a
 * velocity, and after the release Update glides on with it. Rects are measured in canvas units but
 * moves are in the content parent's units, so unitsPerCanvas converts between them.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"

namespace {
// The part of `want` (one axis) that keeps the content covering the view.
float ClampAxis(float want, float viewMin, float viewSize, float contentMin, float contentSize) {
    const float target = contentMin + want;
    float lo, hi;  // allowed range of the content's min edge
    // Content that fits has one allowed place, so any request puts it there.
    if (contentSize <= viewSize) {
        lo = hi = viewMin;
    } else {
        // A view of 300 at 0 and content of 1000 let the min edge run from -700 to 0; asking for
        // -800 from 0 yields -700.
        lo = viewMin + viewSize - contentSize;
        hi = viewMin;
    }
    return Mathf::Clamp(target, lo, hi) - contentMin;
}
float Normalised(float viewMin, float viewSize, float contentMin, float contentSize) {
    const float range = contentSize - viewSize;
    // Content that fits reads 0, which also avoids dividing by a range near zero. With a range of
    // 700 and the content at -350 the result is 0.5.
    return range <= 1e-4f ? 0.0f : Mathf::Clamp01((viewMin - contentMin) / range);
}
}  // namespace

bool ScrollRect::Measure(Geometry& g) const {
    RectTransform* c = content.get();
    if (!c) return false;
    const RectTransform* v = viewport.get() ? viewport.get() : GetComponent<RectTransform>();
    if (!v) return false;
    g.view = v->WorldRect();
    g.content = c->WorldRect();
    const Transform* parent = c->transform()->parent();
    // The parent's scale is what counts, because anchoredPosition is in the parent's units. A
    // collapsed parent gives 0, and MoveContent then does nothing.
    const float parentScale = std::fabs(RectTransform::FrameOf(parent ? parent->gameObject() : nullptr).scale);
    g.unitsPerCanvas = parentScale > 1e-12f ? 1.0f / parentScale : 0.0f;
    return true;
}

Vector2 ScrollRect::normalizedPosition() const {
    Geometry g;
    if (!Measure(g)) return {};
    return {Normalised(g.view.x, g.view.width, g.content.x, g.content.width),
            Normalised(g.view.y, g.view.height, g.content.y, g.content.height)};
}

Vector2 ScrollRect::MoveContent(Vector2 local) {
    Geometry g;
    if (!Measure(g) || g.unitsPerCanvas <= 0) return {};
    // Taken before the move so that onValueChanged is called only when the position really
    // differs.
    const Vector2 before = normalizedPosition();
    const float k = g.unitsPerCanvas;
    Vector2 done{};
    if (horizontal) done.x = ClampAxis(local.x / k, g.view.x, g.view.width, g.content.x, g.content.width) * k;
    if (vertical) done.y = ClampAxis(local.y / k, g.view.y, g.view.height, g.content.y, g.content.height) * k;
    content.get()->anchoredPosition += done;
    const Vector2 after = normalizedPosition();
    if (onValueChanged && !(after == before)) onValueChanged(after);
    return done;
}

void ScrollRect::SetNormalizedPosition(Vector2 n) {
    Geometry g;
    if (!Measure(g)) return;
    n = {Mathf::Clamp01(n.x), Mathf::Clamp01(n.y)};
    // Where the content's min edge goes for n, as a move in canvas units.
    const Vector2 want{g.view.x - n.x * (g.content.width - g.view.width) - g.content.x,
                       g.view.y - n.y * (g.content.height - g.view.height) - g.content.y};
    MoveContent(want * g.unitsPerCanvas);
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    dragging_ = true;
    // Taking hold of gliding content stops it.
    velocity_ = {};
    drag_ = {};
}

void ScrollRect::OnDrag(PointerEventData& e) {
    Geometry g;
    if (!Measure(g)) return;
    const float ppu = RectTransform::CanvasScaleOf(gameObject());
    const Vector2 local = e.delta / ppu * g.unitsPerCanvas;
    // Adds what was moved, not what was asked, so pulling against an end builds up no speed.
    drag_ += MoveContent({horizontal ? local.x : 0, vertical ? local.y : 0});
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::Update() {
    const float dt = Time::unscaledDeltaTime();
    // Also protects the division by dt below.
    if (dt <= 0) return;
    if (const float notches = Input::mouseScrollDelta(); wheelStep > 0 && notches != 0 && !dragging_) {
        velocity_ = {};
        // With both axes on, the wheel scrolls vertically. Wheel up lowers the content, which
        // brings its top into view.
        MoveContent(vertical ? Vector2{0, -notches * wheelStep} : Vector2{notches * wheelStep, 0});
    }
    // A frame without a drag move gives speed 0, so a finger that rests before letting go leaves
    // no glide.
    if (dragging_) {
        // The speed of the last frame of a drag is the speed it is let go with.
        velocity_ = drag_ / dt;
        drag_ = {};
        return;
    }
    if (!inertia || velocity_.sqrMagnitude() < 1e-6f) {
        velocity_ = {};
        return;
    }
    const Vector2 want = velocity_ * dt;
    const Vector2 done = MoveContent(want);
    // Hitting an end stops that axis.
    if (std::fabs(done.x - want.x) > 1e-4f) velocity_.x = 0;
    if (std::fabs(done.y - want.y) > 1e-4f) velocity_.y = 0;
    // Raising the rate to dt makes the slowdown independent of the frame rate: at 0.135, a speed
    // of 1000 is 135 after one second, however many frames that took.
    velocity_ *= std::pow(Mathf::Clamp01(decelerationRate), dt);
    // The decay alone would never reach zero.
    if (velocity_.magnitude() < 1) velocity_ = {};
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}
