/*
 * Finds where an element is by walking up the tree on each query. FrameOf recurses to an enabled
 * canvas or to the screen, and Layout places each RectTransform inside its parent's frame on the
 * way back. A UIFrame holds an unscaled local rect and the accumulated transform to canvas units;
 * the canvas scale is applied separately, where pixels come in or go out. No frame is stored, so a
 * changed anchor or size counts from the next call.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"

namespace {
Vector2 Rotate(Vector2 v, float deg) {
    if (deg == 0) return v;
    const float a = deg * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
const GameObject* ParentOf(const GameObject* go) {
    const Transform* p = go->transform()->parent();
    return p ? p->gameObject() : nullptr;
}
}  // namespace

Vector2 UIFrame::ToCanvas(Vector2 local) const { return offset + Rotate(local * scale, rotation); }

Vector2 UIFrame::ToLocal(Vector2 canvas) const {
    // A collapsed element (scale 0) contains nothing: send the point far away.
    if (std::fabs(scale) < 1e-12f) return {1e30f, 1e30f};
    // Undoes ToCanvas in reverse order: offset, then rotation, then scale.
    return Rotate(canvas - offset, -rotation) / scale;
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

// The pivot has to shift as the size changes, or the upper-right corner would move. With pivot
// 0.5, size 100 and position 0, setting -30 gives d = 20, size 80 and position 10, and offsetMax
// stays 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 d = v - offsetMin();
    sizeDelta -= d;
    anchoredPosition += Mul(d, Vector2{1 - pivot.x, 1 - pivot.y});
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 d = v - offsetMax();
    sizeDelta += d;
    anchoredPosition += Mul(d, pivot);
}

UIFrame RectTransform::Layout(const UIFrame& p) const {
    const Vector2 parentSize{p.rect.width, p.rect.height};
    // A parent 800 wide with anchors 0.25 and 0.75 gives a span of 400; a sizeDelta of -20 then
    // makes the element 380 wide.
    const Vector2 span = Mul(anchorMax - anchorMin, parentSize);
    const Vector3 extra = transform()->localPosition();
    const Vector2 pivotPos = Vector2{p.rect.x, p.rect.y} + Mul(anchorMin, parentSize) + Mul(span, pivot) +
                             anchoredPosition + Vector2{extra.x, extra.y};
    const Vector2 size = span + sizeDelta;
    UIFrame f;
    f.rect = {pivotPos.x - size.x * pivot.x, pivotPos.y - size.y * pivot.y, size.x, size.y};
    // For a pivot at (100, 0) with s = 2 and no turn, the offset is (-100, 0) in the parent's
    // space, and 100 * 2 - 100 lands on 100 again.
    const float s = transform()->localScale().x, r = transform()->localRotation();
    // Scale and turn about the pivot: the pivot stays where the parent puts it.
    f.offset = p.ToCanvas(pivotPos - Rotate(pivotPos * s, r));
    f.scale = p.scale * s;
    f.rotation = p.rotation + r;
    return f;
}

UIFrame RectTransform::FrameOf(const GameObject* go) {
    if (!go) {
        UIFrame screen;
        screen.rect = {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
        return screen;
    }
    // An enabled canvas ends the walk, and a RectTransform on the same object is not consulted. A
    // disabled one is passed through like an ordinary object.
    if (const Canvas* c = go->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) {
        UIFrame root;
        root.rect = c->rect();
        return root;
    }
    const UIFrame parent = FrameOf(ParentOf(go));
    const RectTransform* rt = go->GetComponent<RectTransform>();
    return rt ? rt->Layout(parent) : parent;
}

UIFrame RectTransform::Frame() const { return FrameOf(gameObject()); }

float RectTransform::CanvasScaleOf(const GameObject* go) {
    const Canvas* c = Canvas::Of(go);
    return c ? c->scaleFactor() : 1.0f;
}

float RectTransform::canvasScale() const { return CanvasScaleOf(gameObject()); }

Rect RectTransform::WorldRect() const {
    const UIFrame f = Frame();
    const Vector2 c = f.ToCanvas(f.rect.center());
    // The size uses the absolute scale, so a mirrored element still gets a positive width and
    // height.
    const float s = std::fabs(f.scale);
    const float w = f.rect.width * s, h = f.rect.height * s;
    return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

Rect RectTransform::ScreenRect() const {
    const Rect r = WorldRect();
    const float k = canvasScale();
    return {r.x * k, r.y * k, r.width * k, r.height * k};
}

Vector2 RectTransform::ScreenToLocal(Vector2 pixels) const { return Frame().ToLocal(pixels / canvasScale()); }

bool RectTransform::ContainsScreenPoint(Vector2 pixels) const {
    const UIFrame f = Frame();
    // The point is turned into the element's space instead of turning the rect, which keeps the
    // test exact under rotation.
    return f.rect.Contains(f.ToLocal(pixels / canvasScale()));
}

RectTransform* RectTransform::Create(const std::string& name, RectTransform* parent) {
    GameObject* go = SceneManager::Get().CreateGameObject(name, parent ? parent->transform() : nullptr);
    return go->AddComponent<RectTransform>();
}
