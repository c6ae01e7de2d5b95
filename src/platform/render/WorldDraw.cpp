/*
 * Turns the live cameras, sprites and trails into one frame's draw commands. Build gathers what
 * can be drawn into a single sorted list, then walks that list for each camera, so the sort is
 * done once and only the culling and the conversion to pixels are repeated. Each camera's commands
 * sit between a ClipBegin and a ClipEnd. Commands are appended to the caller's list, which is not
 * cleared here.
 */
#include "platform/render/WorldDraw.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/GameObject.h"

namespace {
// One entry of the common sort. Exactly one of sprite and trail is set, and the draw loop branches
// on sprite.
struct Item {
    int layer, order;
    uint64_t serial;
    const SpriteRenderer* sprite;
    const TrailRenderer* trail;
};
}  // namespace

namespace WorldDraw {

void Build(DrawList& out) {
    std::vector<const Camera*> cams(Camera::allCameras().begin(), Camera::allCameras().end());
    // Cameras of equal depth must keep the order allCameras gives them, hence the stable sort.
    std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    std::vector<Item> items;
    items.reserve(SpriteRenderer::all().size() + TrailRenderer::all().size());
    for (const SpriteRenderer* s : SpriteRenderer::all())
        if (s->color.a > 0) items.push_back({s->sortingLayer, s->sortingOrder, s->serial(), s, nullptr});
    for (const TrailRenderer* t : TrailRenderer::all())
        if (t->points().size() >= 2) items.push_back({t->sortingLayer, t->sortingOrder, t->serial(), nullptr, t});
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.serial < b.serial;
    });

    for (const Camera* cam : cams) {
        DrawCommand clip;
        clip.kind = DrawCommand::Kind::ClipBegin;
        clip.clip = cam->pixelRect();
        clip.clearColor = cam->backgroundColor;
        const Rect px = cam->pixelRect();
        if (const Camera::PostProcess& pp = cam->postProcess; pp.enabled && pp.blur && pp.blurRadius > 0) {
            // The radius is a fraction of the viewport height: 0.01 in a viewport 1080 pixels high
            // gives 10.8 pixels.
            clip.blurRadius = pp.blurRadius * px.height;
            clip.blurDivider = std::max(1, pp.textureDivider);
        }
        out.push_back(clip);
        const Rect view = cam->WorldBounds();
        // The view is twice orthographicSize high, so 1080 pixels at size 5 give 108 pixels per
        // unit.
        const float pixelsPerUnit = px.height / (2 * cam->orthographicSize);
        for (const Item& it : items) {
            const Component* c = it.sprite ? static_cast<const Component*>(it.sprite) : it.trail;
            const uint32_t bit = 1u << (c->gameObject()->layer() & 31);
            if (!(cam->cullingMask & bit)) continue;
            if (it.sprite) {
                const SpriteRenderer* s = it.sprite;
                if (!view.Overlaps(s->WorldBounds())) continue;
                const Transform* t = s->transform();
                const Vector3 scale = t->lossyScale();
                DrawCommand d;
                d.kind = DrawCommand::Kind::Shape;
                const Vector3 p = cam->WorldToScreenPoint(t->position());
                d.shape.shape = s->shape;
                d.shape.center = {p.x, p.y};
                d.shape.size = {s->size.x * scale.x * pixelsPerUnit, s->size.y * scale.y * pixelsPerUnit};
                // Only a size of exactly zero is dropped; a negative scale passes through with its
                // sign.
                if (d.shape.size.x == 0 || d.shape.size.y == 0) continue;
                d.shape.rotationDeg = t->rotation();
                d.shape.color = s->color;
                d.shape.ringThickness = s->ringThickness;
                d.shape.arcDegrees = s->arcDegrees;
                // The command borrows the sprite's polygon, so the sprite has to outlive the use
                // of the draw list.
                d.shape.polygon = &s->polygonPoints;
                out.push_back(std::move(d));
            } else {
                const TrailRenderer* tr = it.trail;
                DrawCommand d;
                d.kind = DrawCommand::Kind::Line;
                const auto& pts = tr->points();
                const size_t n = pts.size();
                // Ages count back from the last point, not from the clock, so that point has age 0
                // and full colour.
                const float now = pts.back().time;
                for (size_t i = 0; i < n; ++i) {
                    const Vector3 p = cam->WorldToScreenPoint({pts[i].pos.x, pts[i].pos.y, 0});
                    // With lifetime 0.3, a point 0.15 s older than the last gets age 0.5: half the
                    // alpha, and a width midway between startWidth and endWidth. A lifetime of
                    // zero or less gives the whole ribbon age 0.
                    const float age = tr->lifetime > 0 ? Mathf::Clamp01((now - pts[i].time) / tr->lifetime) : 0.0f;
                    d.line.push_back({p.x, p.y});
                    d.lineWidths.push_back(Mathf::LerpUnclamped(tr->startWidth, tr->endWidth, age) * pixelsPerUnit);
                    Color col = tr->color;
                    col.a *= 1.0f - age;
                    d.lineColors.push_back(col);
                }
                out.push_back(std::move(d));
            }
        }
        DrawCommand end;
        end.kind = DrawCommand::Kind::ClipEnd;
        out.push_back(end);
    }
}

}  // namespace WorldDraw
