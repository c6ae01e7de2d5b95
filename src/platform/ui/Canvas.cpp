/*
 * Works out how UI units map to pixels and keeps the list of enabled canvases. Canvases join the
 * list in OnEnable and leave it in OnDisable; Sorted orders a copy of it for drawing. The scale is
 * computed from the current screen size on each call, so nothing has to be refreshed after a
 * resize.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"

float Canvas::scaleFactor() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const float rw = referenceResolution.x > 0 ? referenceResolution.x : 1;
    const float rh = referenceResolution.y > 0 ? referenceResolution.y : 1;
    const float m = Mathf::Clamp01(matchWidthOrHeight);
    if (m >= 1) return h / rh;
    if (m <= 0) return w / rw;
    // With a 1920x1080 reference, a 3840x1080 window and a match of 0.5, the logs are 1 and 0,
    // their middle is 0.5, and the scale is 2^0.5, about 1.41.
    return std::exp2(Mathf::LerpUnclamped(std::log2(w / rw), std::log2(h / rh), m));
}

Rect Canvas::rect() const {
    const float s = scaleFactor();
    return {0, 0, static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

Canvas* Canvas::Of(const GameObject* go) {
    // A disabled canvas does not end the search; the walk goes on to its parents.
    for (; go; go = go->transform()->parent() ? go->transform()->parent()->gameObject() : nullptr)
        if (Canvas* c = go->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return c;
    return nullptr;
}

std::vector<Canvas*> Canvas::Sorted() {
    std::vector<Canvas*> v = registry();
    std::stable_sort(v.begin(), v.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->serial() < b->serial();
    });
    return v;
}

Canvas* Canvas::Create(const std::string& name, int sortingOrder) {
    GameObject* go = SceneManager::Get().CreateGameObject(name);
    Canvas* c = go->AddComponent<Canvas>();
    // Set after the canvas may already be registered, which does no harm because Sorted sorts anew
    // on each call.
    c->sortingOrder = sortingOrder;
    go->AddComponent<RectTransform>();
    return c;
}

void Canvas::OnEnable() { registry().push_back(this); }
void Canvas::OnDisable() { registry().erase(std::remove(registry().begin(), registry().end(), this), registry().end()); }
