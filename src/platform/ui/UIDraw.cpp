/*
 * Walks the UI tree and appends commands in the order they are to be drawn. Entering an object
 * adds its graphics and then the clip for its children; leaving it puts the outer clip back.
 */
#include "platform/ui/UIDraw.h"

#include <vector>

#include "platform/scene/GameObject.h"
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
        // Comes after the object's own graphics, so a mask cuts its children but not itself.
        if (v.masksChildren) Clip(true, v.childClip);
        return true;
    }

    void Leave(const UIVisit& v) override {
        // Leave also runs for objects that Enter turned away, so the alpha test is repeated to
        // avoid restoring a clip that was never begun.
        if (v.masksChildren && v.paint.alpha > 0) Clip(v.clipped, v.clip);
    }

private:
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
