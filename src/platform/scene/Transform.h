#pragma once
#include <cmath>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

// Position, rotation about the view axis (degrees, counter-clockwise) and
// scale, relative to the parent. World values are computed on demand; scene
// trees in this game are shallow.
class Transform : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        if (p == localPosition_) return;
        localPosition_ = p;
        Touch();
    }
    float localRotation() const { return localRotation_; }  // degrees
    void SetLocalRotation(float deg);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    Vector3 position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }
    void SetPosition(Vector3 p) {
        if (parent_)
            SetPositionUnderParent(p);
        else
            SetLocalPosition(p);
    }
    float rotation() const;  // world degrees, in (-360, 360)
    void SetRotation(float deg);
    // Rotation about the view axis in [0, 360), the "euler z" of the object.
    float eulerZ() const;
    Vector3 lossyScale() const;

    Vector3 up() const;     // the local y axis in world space, unit length
    Vector3 right() const;  // the local x axis in world space
    void Translate(Vector3 delta, bool inWorldSpace = false);

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* parent() const { return parent_; }
    void SetParent(Transform* p, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_[static_cast<size_t>(i)]; }
    Transform* Find(const std::string& childName) const;

    // Changes with every write through the setters above, on this transform
    // or any above it; physics compares it to know whether code moved a body.
    uint32_t version() const;
    // Changes like version() except when a parent body's simulation moves the
    // transform: a child collider compares it to know whether code moved it
    // on its body.
    uint32_t layoutVersion() const;
    // Changes like layoutVersion() wherever a write could change where this
    // transform's shape sits on `body` (its own transform or an ancestor's,
    // that of the physics body it belongs to), and no more: a shape on its
    // own body depends only on the scales on the way to the root, and a part
    // of a body at the root also on the transforms between it and the body,
    // so a code move of such a body leaves it out. A body under a parent (or
    // a `body` not on the way up) counts every write, as layoutVersion().
    uint32_t placementVersion(const Transform* body) const;
    // Changes with a write of this transform's scale or parent: on a root,
    // its placementVersion(this).
    uint32_t shapeVersion() const { return static_cast<uint32_t>(shapeStamp_); }
    // Physics writes the simulated pose without marking it as moved by code;
    // the children move with the body, so their own physics pose must follow.
    void SetPoseFromPhysics(Vector2 worldPos, float worldDeg) {
        if (parent_) {
            SetPoseUnderParentFromPhysics(worldPos, worldDeg);
            return;
        }
        localPosition_.x = worldPos.x;
        localPosition_.y = worldPos.y;
        localRotation_ = worldDeg;
        TouchChildrenPose();
    }
    // The body stepped and kept its pose: what a write of the same pose tells the children.
    void TouchChildrenPose() { childPoseStamp_ = NextStamp(); }

private:
    friend class GameObject;
    friend class SceneManager;
    Vector3 localPosition_{};
    float localRotation_ = 0;
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // A move is not pushed down the tree: each change takes the next stamp of
    // one clock, and a transform's versions are the latest stamp on the way
    // to the root, so they change exactly when something on that way does
    // (a body's hundred children cost nothing per step). The clock only goes
    // forward, across engines too, so no versions are ever seen twice; it is
    // deliberately not class state that a reset would put back.
    uint64_t poseStamp_ = 0;       // a write by code on this transform
    uint64_t childPoseStamp_ = 0;  // one, or a physics pose, the children feel
    uint64_t layoutStamp_ = 0;     // a write by code, for this and the children
    uint64_t shapeStamp_ = 0;      // a write of the scale or the parent, for this and the children
    static inline uint64_t clock_ = 0;
    // cos and sin of localRotation_, worked out again only when it changes:
    // a parent's are read for every point of every child.
    mutable float turnOf_ = 0, cos_ = 1, sin_ = 0;
    void LocalCosSin(float& c, float& s) const;
    static uint64_t NextStamp() { return ++clock_; }
    void Touch() { poseStamp_ = childPoseStamp_ = layoutStamp_ = NextStamp(); }
    void SetPositionUnderParent(Vector3 p);
    // fmod leaves a value already inside (-360, 360) as it is, to the bit.
    static float Wrap360(float deg) { return std::fabs(deg) < 360.0f ? deg : std::fmod(deg, 360.0f); }
    void SetPoseUnderParentFromPhysics(Vector2 worldPos, float worldDeg);
};

// Read for every collider placed and every body synced: kept inline.
inline float Transform::rotation() const {
    float r = localRotation_;
    for (const Transform* t = parent_; t; t = t->parent_) r += t->localRotation_;
    return Wrap360(r);
}

inline Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) s = {s.x * t->localScale_.x, s.y * t->localScale_.y, s.z * t->localScale_.z};
    return s;
}

inline uint32_t Transform::version() const {
    uint64_t v = poseStamp_;
    for (const Transform* t = parent_; t; t = t->parent_) v = v > t->childPoseStamp_ ? v : t->childPoseStamp_;
    return static_cast<uint32_t>(v);
}

inline uint32_t Transform::layoutVersion() const {
    uint64_t v = layoutStamp_;
    for (const Transform* t = parent_; t; t = t->parent_) v = v > t->layoutStamp_ ? v : t->layoutStamp_;
    return static_cast<uint32_t>(v);
}

inline uint32_t Transform::placementVersion(const Transform* body) const {
    uint64_t v = 0;
    const Transform* t = this;
    for (; t != body; t = t->parent_) {
        if (!t) return layoutVersion();
        v = v > t->layoutStamp_ ? v : t->layoutStamp_;
    }
    if (t != this && t->parent_) return layoutVersion();
    for (; t; t = t->parent_) v = v > t->shapeStamp_ ? v : t->shapeStamp_;
    return static_cast<uint32_t>(v);
}
