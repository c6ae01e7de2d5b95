#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

class b2Body;
class b2Fixture;
struct b2AABB;
class b2Shape;
class Rigidbody2D;

// A collider gives its object a shape in the physics world. It belongs to the
// nearest Rigidbody2D on its object or a parent; without one it gets a static
// body of its own. Its shape follows the transform's scale: the fixture is
// reshaped in place, so a pair already touching gets no second enter event.
// A disabled collider has no fixture at all.
class Collider2D : public Component {
public:
    Collider2D() { UsesSteps(0); }
    bool isTrigger = false;
    Vector2 offset;            // in the object's local units
    float friction = 0.2f;
    float bounciness = 0.0f;

    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
    bool HasFixture() const { return fixture_ != nullptr; }
    b2Fixture* fixture() const { return fixture_; }
    Vector2 WorldCenter() const;

    // Re-reads the shape's parameters (after a size change by code).
    void Rebuild();

    // Engine side.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Before each physics step: a collider's own static body follows its
    // transform, and its shape follows the scale and the place on its body.
    // Most colliders have neither to do, which is asked here without a call;
    // a shape on its own body at the root reads a single stamp for it.
    void FollowTransform() {
        if (shapeOnly_) {
            if (shapeOnly_->shapeVersion() != placementCheckedVersion_) FollowMovedTransform();
        } else if (ownBody_ || (fixture_ && transform()->placementVersion(placedOn_) != placementCheckedVersion_)) {
            FollowMovedTransform();
        }
    }
    void RefreshFilter();
    void DetachFromBody();  // the body is going away
    void AttachToBody();    // an enabled collider whose body is back

protected:
    // Writes the Box2D shape for the given scale, in body-local coordinates
    // (`center` and `angle` place the collider relative to the body).
    virtual void MakeShape(Vector2 scale, Vector2 center, float angleRad, b2Shape*& shape) = 0;
    // Updates an existing shape in place.
    virtual void ReshapeInPlace(b2Shape* shape, Vector2 scale, Vector2 center, float angleRad) = 0;

private:
    friend class Physics2D;
    bool listed_ = false;  // in the physics world's list of colliders
    void FollowMovedTransform();
    // Whether the shape no longer matches the scale and place on its body;
    // if so, `scale`, `center` and `angle` are where it belongs now.
    bool ShapeOutOfDate(Vector2& scale, Vector2& center, float& angle);
    // Writes the shape anew and wakes what it touches; `movedBox`, when set,
    // is the box the shape had after a move earlier in this same step.
    void Reshape(Vector2 scale, Vector2 center, float angle, const b2AABB* movedBox);
    void CreateFixture();
    void DestroyFixture();
    void Placement(Vector2& scale, Vector2& center, float& angleRad) const;

    Rigidbody2D* rigidbody_ = nullptr;
    b2Body* ownBody_ = nullptr;  // static body of a collider without a Rigidbody2D
    b2Fixture* fixture_ = nullptr;
    Vector2 builtScale_;
    Vector2 builtCenter_;  // where the shape sits on its body, body-local
    float builtAngle_ = 0;
    uint32_t ownBodyVersion_ = 0;
    const Transform* placedOn_ = nullptr;  // the transform of the body the fixture is on
    uint32_t placementCheckedVersion_ = 0xFFFFFFFFu;  // transform placement version the shape was last compared at
    // This object's transform while the fixture is on the body of this
    // object's own Rigidbody2D (not on a static body of the collider's own,
    // which follows every move), a root when the shape was last compared:
    // until its scale or parent is written (which shows as a change), its
    // placement version is its shape version. Null otherwise.
    const Transform* shapeOnly_ = nullptr;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    float worldRadius() const;

protected:
    void MakeShape(Vector2 scale, Vector2 center, float angleRad, b2Shape*& shape) override;
    void ReshapeInPlace(b2Shape* shape, Vector2 scale, Vector2 center, float angleRad) override;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};

protected:
    void MakeShape(Vector2 scale, Vector2 center, float angleRad, b2Shape*& shape) override;
    void ReshapeInPlace(b2Shape* shape, Vector2 scale, Vector2 center, float angleRad) override;
};

// A convex polygon of up to 8 points in the object's local units.
class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vector2> points;

protected:
    void MakeShape(Vector2 scale, Vector2 center, float angleRad, b2Shape*& shape) override;
    void ReshapeInPlace(b2Shape* shape, Vector2 scale, Vector2 center, float angleRad) override;
};
