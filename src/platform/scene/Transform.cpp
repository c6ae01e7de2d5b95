/*
 * Converts points and poses between a transform's own frame and the world by recursing through its
 * parents, each level applying scale, then turn, then offset, or undoing them in reverse. World
 * setters turn their input into local values, and the public setters stamp a real change so that
 * the version readers in the header notice it. Physics poses skip that stamp and mark only what
 * the children feel.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/scene/GameObject.h"

namespace {
void CosSin(float deg, float& c, float& s) {
    const float r = deg * Mathf::Deg2Rad;
    c = std::cos(r);
    s = std::sin(r);
}
Vector2 Rotate(Vector2 v, float c, float s) { return {v.x * c - v.y * s, v.x * s + v.y * c}; }
Vector2 Rotate(Vector2 v, float deg) {
    float c, s;
    CosSin(deg, c, s);
    return Rotate(v, c, s);
}
uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}
}  // namespace

void Transform::LocalCosSin(float& c, float& s) const {
    // Compared on use, so direct writes to localRotation_, as from physics, need no invalidation.
    // By bits, a NaN angle matches itself and is not worked out again.
    if (Bits(localRotation_) != Bits(turnOf_)) {
        turnOf_ = localRotation_;
        CosSin(turnOf_, cos_, sin_);
    }
    c = cos_;
    s = sin_;
}

void Transform::SetLocalRotation(float deg) {
    // An equal write takes no stamp, so physics doesn't see it as a move.
    if (deg == localRotation_) return;
    localRotation_ = deg;
    Touch();
}
void Transform::SetLocalScale(Vector3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    Touch();
    // Must follow Touch(), whose fresh stamp it copies.
    shapeStamp_ = layoutStamp_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector3 s = localScale_;
    float c, sn;
    LocalCosSin(c, sn);
    Vector2 p = Rotate({local.x * s.x, local.y * s.y}, c, sn);
    Vector3 r{p.x + localPosition_.x, p.y + localPosition_.y, local.z * s.z + localPosition_.z};
    return parent_ ? parent_->TransformPoint(r) : r;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    // Turned back by the transform's own turn, from its kept cosine and sine
    // (cos -a = cos a and sin -a = -sin a, to the bit).
    float c, sn;
    LocalCosSin(c, sn);
    Vector2 d = Rotate({p.x - localPosition_.x, p.y - localPosition_.y}, c, -sn);
    // An axis scaled to nearly zero can't be undone: it gives 0 instead of infinity or NaN.
    auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : 0.0f; };
    return {div(d.x, localScale_.x), div(d.y, localScale_.y), div(p.z - localPosition_.z, localScale_.z)};
}


void Transform::SetPositionUnderParent(Vector3 p) { SetLocalPosition(parent_->InverseTransformPoint(p)); }

void Transform::SetRotation(float deg) { SetLocalRotation(parent_ ? deg - parent_->rotation() : deg); }

float Transform::eulerZ() const {
    float r = Wrap360(rotation());
    if (r < 0) r += 360.0f;
    // A tiny negative angle plus 360 can round to 360 exactly, which is outside the range; -90
    // simply gives 270.
    return r >= 360.0f ? 0.0f : r;
}

Vector3 Transform::up() const {
    Vector2 u = Rotate({0, 1}, rotation());
    return {u.x, u.y, 0};
}
Vector3 Transform::right() const {
    Vector2 u = Rotate({1, 0}, rotation());
    return {u.x, u.y, 0};
}

void Transform::Translate(Vector3 delta, bool inWorldSpace) {
    if (inWorldSpace) {
        SetPosition(position() + delta);
        return;
    }
    // Turned but not scaled: at 90 degrees, a delta of (1, 0) moves the object by (0, 1) in the
    // world.
    Vector2 d = Rotate({delta.x, delta.y}, rotation());
    SetPosition(position() + Vector3{d.x, d.y, delta.z});
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    if (p == parent_ || p == this) return;
    // World values must be read before the link changes, as they are computed through the old
    // parent.
    const Vector3 wp = position();
    const float wr = rotation();
    const Vector3 ws = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = p;
    if (p) p->children_.push_back(this);
    if (worldPositionStays) {
        Vector3 ps = p ? p->lossyScale() : Vector3{1, 1, 1};
        auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
        // World scale 6 under a parent of scale 3 becomes 2; under a nearly zero parent scale the
        // world value is kept as the local one.
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
        localRotation_ = p ? wr - p->rotation() : wr;
        localPosition_ = p ? p->InverseTransformPoint(wp) : wp;
    }
    Touch();
    shapeStamp_ = layoutStamp_;
    GameObject::ShapeChanged();
    gameObject()->RefreshActiveInHierarchy();
}

// Looks at direct children only; the first match wins, and null means none.
Transform* Transform::Find(const std::string& childName) const {
    for (Transform* c : children_)
        if (c->name() == childName) return c;
    return nullptr;
}

void Transform::SetPoseUnderParentFromPhysics(Vector2 worldPos, float worldDeg) {
    // The simulation is flat, so the world z is carried over.
    const Vector3 target{worldPos.x, worldPos.y, position().z};
    localPosition_ = parent_->InverseTransformPoint(target);
    localRotation_ = worldDeg - parent_->rotation();
    TouchChildrenPose();
}
