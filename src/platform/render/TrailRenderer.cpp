/*
 * Records the object's path as timed points, oldest first, and keeps the enabled trails in a
 * shared list.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"

void TrailRenderer::LateUpdate() {
    const float now = Time::time();
    while (!points_.empty() && now - points_.front().time > lifetime) points_.pop_front();
    // Expiry has already run, so a trail that stops emitting still runs out.
    if (!emitting) return;
    const Vector3 p = transform()->position();
    const Vector2 here{p.x, p.y};
    // An object that has barely moved only refreshes its last point, which therefore does not
    // expire.
    if (points_.empty() || (points_.back().pos - here).sqrMagnitude() >= minVertexDistance * minVertexDistance)
        points_.push_back({here, now});
    else
        points_.back().time = now;
}

void TrailRenderer::OnEnable() { registry().push_back(this); }
void TrailRenderer::OnDisable() { registry().erase(std::remove(registry().begin(), registry().end(), this), registry().end()); }
