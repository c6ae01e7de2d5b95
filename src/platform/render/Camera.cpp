/*
 * Maps points between world, viewport and screen pixels for an orthographic view, and keeps the
 * enabled cameras in a shared list. The screen conversions go through the viewport ones, which use
 * the same half extents both ways and so undo each other. Nothing is cached: a conversion reads
 * the transform's position, `rect` and the Screen size afresh.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"

float Camera::aspect() const {
    const Rect p = pixelRect();
    // A viewport without height counts as square, which keeps halfWidth() finite.
    return p.height > 0 ? p.width / p.height : 1.0f;
}

Rect Camera::pixelRect() const {
    const float W = static_cast<float>(Screen::width()), H = static_cast<float>(Screen::height());
    return {rect.x * W, rect.y * H, rect.width * W, rect.height * H};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 c = transform()->position();
    const float hh = orthographicSize, hw = halfWidth();
    // With size 5 and the camera at y = 0, world y = 2.5 gives 2.5 / 10 + 0.5 = 0.75; z stays a
    // plain distance.
    return {(world.x - c.x) / (2 * hw) + 0.5f, (world.y - c.y) / (2 * hh) + 0.5f, world.z - c.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    const Vector3 c = transform()->position();
    const float hh = orthographicSize, hw = halfWidth();
    return {c.x + (v.x - 0.5f) * 2 * hw, c.y + (v.y - 0.5f) * 2 * hh, c.z + v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 v = WorldToViewportPoint(world);
    const Rect p = pixelRect();
    return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Rect p = pixelRect();
    // An empty viewport maps to its centre instead of dividing by zero.
    const float vx = p.width > 0 ? (screen.x - p.x) / p.width : 0.5f;
    const float vy = p.height > 0 ? (screen.y - p.y) / p.height : 0.5f;
    return ViewportToWorldPoint({vx, vy, screen.z});
}

Rect Camera::WorldBounds() const {
    const Vector3 c = transform()->position();
    const float hh = orthographicSize, hw = halfWidth();
    return {c.x - hw, c.y - hh, 2 * hw, 2 * hh};
}

void Camera::OnEnable() {
    // Creation order, not enable order: entry i of the game's camera list is player i's camera.
    registry().push_back(this);
    std::sort(registry().begin(), registry().end(), [](const Camera* a, const Camera* b) { return a->serial() < b->serial(); });
}

// Removal keeps the others in order, so no new sort is needed.
void Camera::OnDisable() { registry().erase(std::remove(registry().begin(), registry().end(), this), registry().end()); }
