#include "platform/ui/UIDraw.h"

#include <algorithm>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UITree.h"

namespace {
class DrawVisitor : public UITreeVisitor {
public:
    explicit DrawVisitor(DrawList& out) : out_(out) {}

    bool Enter(const UIVisit& v) override {
        if (v.paint.alpha <= 0) return false;
        for (const auto& c : v.object->components())
            if (const auto* g = dynamic_cast<const Graphic*>(c.get()); g && !g->destroyPending() && g->enabled())
                g->Draw(out_, v.paint);
        if (v.masksChildren) Clip(true, v.childClip);
        return true;
    }

    void Leave(const UIVisit& v) override {
        if (v.masksChildren && v.paint.alpha > 0) Clip(v.clipped, v.clip);
        if (v.paint.alpha > 0 && selected_ && selected_->gameObject() == v.object) SelectionFrame(v.paint);
    }

private:
    // The keys' and the pads' selection: a white frame just outside the
    // control, over its label, so it reads on any colour of button.
    void SelectionFrame(const UIPaint& p) {
        const Vector2 c = p.center(), size = p.size();
        const float t = std::max(3.0f, 6 * p.pixelsPerUnit), gap = t;
        const float w = size.x + 2 * (gap + t), h = size.y + 2 * (gap + t);
        const Color color{1, 1, 1, 0.95f * p.alpha};
        const Vector2 edges[4][2] = {{{0, (h - t) / 2}, {w, t}},
                                     {{0, -(h - t) / 2}, {w, t}},
                                     {{-(w - t) / 2, 0}, {t, h - 2 * t}},
                                     {{(w - t) / 2, 0}, {t, h - 2 * t}}};
        for (const auto& e : edges) {
            DrawCommand d;
            d.shape.shape = SpriteShape::Square;
            d.shape.center = c + e[0];
            d.shape.size = e[1];
            d.shape.color = color;
            out_.push_back(std::move(d));
        }
    }
    const Selectable* selected_ = EventSystem::ShowsSelection() ? EventSystem::currentSelected() : nullptr;

    // Clip commands do not nest: leaving a mask restores the one outside it.
    void Clip(bool on, const Rect& r) {
        DrawCommand c;
        c.kind = on ? DrawCommand::Kind::ClipBegin : DrawCommand::Kind::ClipEnd;
        c.clip = r;
        c.clearColor = Color::Clear();
        out_.push_back(std::move(c));
    }
    DrawList& out_;
};
}  // namespace

void UIDraw::Build(DrawList& out) {
    DrawVisitor v(out);
    UITree::Walk(v);
}
