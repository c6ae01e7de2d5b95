/*
 * Tints an object's sprites and tests where it stands against WORLD's current cameras, by distance
 * or by viewport. The header's staggered checks reach the distance tests only on the object's own
 * frames; both tests then pass a radius to FarFromAll. With an empty camera list they answer
 * false, so nothing is taken for far away while there is no camera.
 */
#include "objects/ElementaryObject.h"

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "world/WORLD.h"

void ElementaryObject::FindMyTransformAndOthersElementary() {
    MyTransform = transform();
    // The random offset spreads the staggered checks over different frames. With FNNum 7 and an
    // interval of 20, the check falls on frames 13, 33, 53 and so on.
    FNNum = WORLD::RandRange(0, 99);
}

const std::vector<Transform*>& ElementaryObject::MyCamerasTransform() const { return WORLD::MyCamerasTransform; }

void ElementaryObject::ChangeMyBodySpritesColor() { ChangeMyBodySpritesColor(MyColor); }

void ElementaryObject::ChangeMyBodySpritesColor(Color thisColor) {
    for (SpriteRenderer* s : MyBodySprites)
        if (s && Color::SqrDiff(s->color, thisColor) >= 1e-10f) s->color = thisColor;
}

const int& ElementaryObject::worldFrame_ = WORLD::FrameCount;

namespace {
// Out of line: building the message inside the loop below would crowd it.
[[gnu::cold, gnu::noinline]] void LogMissingCamera() { Debug::Log("CheckDistToCamera: a camera transform is missing"); }

// True only when the object is at least `dist` from every camera in the view plane.
bool FarFromAll(const Transform* me, const std::vector<Transform*>& cams, float dist) {
    const Vector2 p = me->position().xy();
    const float d2 = dist * dist;
    for (const Transform* c : cams) {
        if (!c) {
            LogMissingCamera();
            continue;
        }
        const Vector2 q = c->position().xy();
        const float dx = p.x - q.x, dy = p.y - q.y;
        // Squared distances are compared to spare a square root: a radius of 30 is tested as 900.
        // One near camera settles the answer.
        if (dx * dx + dy * dy < d2) return false;
    }
    return true;
}
}  // namespace

bool ElementaryObject::FarFromEveryCamera() const {
    if (MyCamerasTransform().empty()) {
        Debug::LogError("MyCameraTransform == null");
        return false;
    }
    return FarFromAll(transform(), MyCamerasTransform(), 30.0f);
}

bool ElementaryObject::CheckDistToCameraNoInfrequentlyCheck(float factor) const {
    if (MyCamerasTransform().empty()) return false;
    return FarFromAll(transform(), MyCamerasTransform(), factor * WORLD::WorldRadius);
}

bool ElementaryObject::CheckVisible() const { return !MyBodySprites.empty() && MyBodySprites[0] && MyBodySprites[0]->isVisible(); }

bool ElementaryObject::CheckVisibleByPos() const { return CheckVisibleByPos(transform()->position().xy()); }

bool ElementaryObject::CheckVisibleByPos(Vector2 pos) {
    for (const Camera* cam : WORLD::MyCameras) {
        if (!cam) continue;
        const Vector3 v = cam->WorldToViewportPoint({pos.x, pos.y, 0});
        // Viewport coordinates run from 0 to 1 across the picture. Only the point is tested, so an
        // object centred just outside counts as unseen even if its sprite reaches in.
        if (v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1) return true;
    }
    return false;
}
