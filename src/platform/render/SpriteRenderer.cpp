/*
 * Builds sprites on given or new objects, works out their world boxes, tests those against the
 * cameras, and keeps the enabled sprites in a shared list. Each sprite stores its own index in
 * that list, which OnEnable sets and OnDisable uses to remove it without a search.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

SpriteRenderer* SpriteRenderer::Add(GameObject* g, SpriteShape shape, Vector2 size, Color color, int order) {
    auto* s = g->AddComponent<SpriteRenderer>();
    s->shape = shape;
    s->size = size;
    s->color = color;
    s->sortingOrder = order;
    return s;
}

SpriteRenderer* SpriteRenderer::AddChild(GameObject* parent, const std::string& name, Vector2 at, SpriteShape shape,
                                         Vector2 size, Color color, int order) {
    GameObject* g = SceneManager::Get().CreateGameObject(name, parent->transform());
    g->SetLayer(parent->layer());
    g->transform()->SetLocalPosition({at.x, at.y, 0});
    return Add(g, shape, size, color, order);
}

Rect SpriteRenderer::WorldBounds() const {
    const Transform* t = transform();
    const Vector3 s = t->lossyScale();
    const float hw = std::fabs(size.x * s.x) * 0.5f, hh = std::fabs(size.y * s.y) * 0.5f;
    const float a = t->rotation() * Mathf::Deg2Rad;
    const float c = std::fabs(std::cos(a)), sn = std::fabs(std::sin(a));
    // Half extents of the upright box around the turned rectangle: a 2 by 2 sprite at 45 degrees
    // gives 0.707 + 0.707 = 1.414 each way.
    const float ex = hw * c + hh * sn, ey = hw * sn + hh * c;
    const Vector3 p = t->position();
    return {p.x - ex, p.y - ey, 2 * ex, 2 * ey};
}

bool SpriteRenderer::isVisible() const {
    if (!isActiveAndEnabled()) return false;
    const Rect b = WorldBounds();
    // The mask keeps the shift within 0..31, as shifting a 32-bit value further is undefined.
    const uint32_t bit = 1u << (gameObject()->layer() & 31);
    for (const Camera* cam : Camera::allCameras())
        if ((cam->cullingMask & bit) && cam->WorldBounds().Overlaps(b)) return true;
    return false;
}

void SpriteRenderer::OnEnable() {
    registryIndex_ = registry().size();
    registry().push_back(this);
}

void SpriteRenderer::OnDisable() {
    std::vector<SpriteRenderer*>& r = registry();
    if (registryIndex_ < r.size() && r[registryIndex_] == this) {
        r[registryIndex_] = r.back();
        // The moved sprite must learn its new place, or its own OnDisable would fall back to the
        // search below. When this sprite is itself the last, both writes change nothing.
        r[registryIndex_]->registryIndex_ = registryIndex_;
        r.pop_back();
    } else {  // enabled under another engine's context: not in this list's place
        r.erase(std::remove(r.begin(), r.end(), this), r.end());
    }
}
