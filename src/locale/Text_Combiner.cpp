#include "locale/Text_Combiner.h"

#include <cmath>

#include "platform/scene/GameObject.h"

namespace {

// What must stay the same on the screen, in pixels and degrees.
struct Look {
    Vector2 pivot;  // pixels
    Vector2 size;   // own units
    float scale;    // pixels per own unit
    float rotation;
};

Look LookOf(const RectTransform& rt) {
    const UIFrame f = rt.Frame();
    const float k = rt.canvasScale();
    const Vector2 pivot{f.rect.x + f.rect.width * rt.pivot.x, f.rect.y + f.rect.height * rt.pivot.y};
    return {f.ToCanvas(pivot) * k, {f.rect.width, f.rect.height}, f.scale * k, f.rotation};
}

}  // namespace

void Text_Combiner::OnEnable() {
    if (combined_) return;
    combined_ = true;
    for (const Handle<RectTransform>& element : AllTextChildrens) {
        RectTransform* rt = element.get();
        if (!rt || rt->gameObject() == gameObject()) continue;
        const Look before = LookOf(*rt);
        // UI objects are parented with their local values kept: the layout,
        // not the transform's position, places them.
        Transform* t = rt->transform();
        t->SetParent(transform(), false);
        const UIFrame parent = RectTransform::FrameOf(gameObject());
        const float k = rt->canvasScale();
        const float parentScale = parent.scale * k;
        if (std::fabs(parentScale) > 1e-12f) {
            const float s = before.scale / parentScale;
            t->SetLocalScale({s, s, t->localScale().z});
        }
        t->SetLocalRotation(before.rotation - parent.rotation);
        const Look now = LookOf(*rt);
        rt->sizeDelta += before.size - now.size;  // a stretched element would take the new parent's span
        rt->anchoredPosition += parent.ToLocal(before.pivot / k) - parent.ToLocal(now.pivot / k);
    }
}
