#include "platform/ui/UITree.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"

namespace {
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// `v` arrives holding the parent's state; a canvas root arrives with its
// frame already set, since its rect is the screen whatever its RectTransform says.
void Visit(UITreeVisitor& visitor, GameObject* go, UIVisit v, bool root) {
    v.object = go;
    if (!root)
        if (const RectTransform* rt = go->GetComponent<RectTransform>()) v.paint.frame = rt->Layout(v.paint.frame);
    if (const CanvasGroup* g = go->GetComponent<CanvasGroup>(); g && g->enabled()) {
        v.paint.alpha *= Mathf::Clamp01(g->alpha);
        v.blocksRaycasts = v.blocksRaycasts && g->blocksRaycasts;
    }
    const RectMask* mask = go->GetComponent<RectMask>();
    v.masksChildren = mask && mask->enabled();
    if (v.masksChildren) {
        const Vector2 c = v.paint.center(), size = v.paint.size();
        const Rect own{c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
        v.childClip = v.clipped ? Intersect(v.clip, own) : own;
    }
    if (visitor.Enter(v)) {
        UIVisit child = v;
        if (v.masksChildren) {
            child.clipped = true;
            child.clip = v.childClip;
        }
        child.masksChildren = false;
        // Copied: a visitor may reparent while the walk is under way.
        const std::vector<Transform*> kids = go->transform()->children();
        for (Transform* t : kids) {
            GameObject* k = t->gameObject();
            if (!k->activeInHierarchy() || k->destroyPending()) continue;
            // A canvas inside a canvas is walked as a root of its own.
            if (const Canvas* own = k->GetComponent<Canvas>(); own && own->isActiveAndEnabled()) continue;
            Visit(visitor, k, child, false);
        }
    }
    visitor.Leave(v);
}
}  // namespace

void UITree::Walk(UITreeVisitor& visitor) {
    for (Canvas* c : Canvas::Sorted()) {
        GameObject* root = c->gameObject();
        if (!root->activeInHierarchy() || root->destroyPending()) continue;
        UIVisit v;
        v.paint.frame.rect = c->rect();
        v.paint.pixelsPerUnit = c->scaleFactor();
        Visit(visitor, root, v, true);
    }
}
