/*
 * Gives each enabled collider one Box2D fixture and keeps that fixture matched to its transform.
 * CreateFixture picks the body, asks Placement where the shape sits on it, has the subclass build
 * the shape, and registers the collider with Physics2D. Before a step, FollowMovedTransform moves
 * a body of the collider's own, then ShapeOutOfDate compares the placement with the built values
 * and Reshape rewrites the shape if they differ. The subclasses supply only geometry, and their
 * MakeShape goes through ReshapeInPlace, so a new shape and an updated one follow the same rules.
 */
#include "platform/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"

namespace {
// Shapes never shrink below this (grow-in starts from scale zero).
constexpr float kMinExtent = 0.005f;
// Drops the sign, since a mirrored scale has the same extent: -2 gives 2, and 0 gives 0.005.
float Clamped(float v) { return std::max(std::fabs(v), kMinExtent); }
// Turns counterclockwise by radians: (1, 0) by a quarter turn gives (0, 1).
Vector2 Rot(Vector2 v, float a) {
    const float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

void Collider2D::Awake() {}

void Collider2D::OnEnable() { CreateFixture(); }
void Collider2D::OnDisable() { DestroyFixture(); }
void Collider2D::OnDestroy() { DestroyFixture(); }

// Only forgets the pointers: Box2D frees a body's fixtures along with the body, so destroying the
// fixture as well would free it twice. A null fixture_ is also what lets a later AttachToBody get
// past the first check in CreateFixture.
void Collider2D::DetachFromBody() {
    fixture_ = nullptr;
    rigidbody_ = nullptr;
    shapeOnly_ = nullptr;
    Physics2D::Get().RemoveCollider(this);
}

void Collider2D::AttachToBody() { CreateFixture(); }

// Gives the shape's scale and its place in body-local coordinates. rigidbody_ must already be
// settled, because it decides which of the two cases applies.
void Collider2D::Placement(Vector2& scale, Vector2& center, float& angleRad) const {
    const Vector3 ls = transform()->lossyScale();
    scale = {ls.x, ls.y};
    if (!rigidbody_ || rigidbody_->gameObject() == gameObject()) {
        // The body carries the object's position and rotation, so only the scaled offset remains.
        // The scale keeps its sign: offset 0.5 at scale -1 lands at -0.5.
        center = {offset.x * ls.x, offset.y * ls.y};
        angleRad = 0;
        return;
    }
    // On a child of the body: place the shape where the child sits.
    const Transform* bt = rigidbody_->transform();
    const Vector3 w = transform()->TransformPoint({offset.x, offset.y, 0});
    const Vector3 bp = bt->position();
    const float ba = bt->rotation() * Mathf::Deg2Rad;
    // Undoes the body's rotation. With the body at (10, 0) turned 90 degrees and the point at (10,
    // 2), the difference (0, 2) becomes (2, 0).
    center = Rot({w.x - bp.x, w.y - bp.y}, -ba);
    angleRad = (transform()->rotation() - bt->rotation()) * Mathf::Deg2Rad;
}

void Collider2D::CreateFixture() {
    if (fixture_) return;
    rigidbody_ = nullptr;
    // The search starts at the object itself, so its own body wins over a parent's. A body about
    // to be destroyed is passed over and the search goes on upward.
    for (Transform* t = transform(); t; t = t->parent()) {
        Rigidbody2D* rb = t->gameObject()->GetComponent<Rigidbody2D>();
        if (rb && !rb->destroyPending()) {
            rigidbody_ = rb;
            break;
        }
    }
    b2Body* body = nullptr;
    if (rigidbody_) {
        body = rigidbody_->EnsureBody();
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        const Vector3 p = transform()->position();
        def.position.Set(p.x, p.y);
        def.angle = transform()->rotation() * Mathf::Deg2Rad;
        ownBody_ = Physics2D::Get().world()->CreateBody(&def);
        // Records the pose the body was made with, so the next FollowMovedTransform does not take
        // it for a move.
        ownBodyVersion_ = transform()->version();
        body = ownBody_;
    }
    Vector2 scale, center;
    float angle = 0;
    Placement(scale, center, angle);
    b2Shape* shape = nullptr;
    MakeShape(scale, center, angle, shape);
    b2FixtureDef fd;
    fd.shape = shape;
    // Box2D derives mass from density, so a trigger adds none to its body.
    fd.density = isTrigger ? 0.0f : 1.0f;
    fd.friction = friction;
    fd.restitution = bounciness;
    fd.isSensor = isTrigger;
    const int layer = gameObject()->layer();
    fd.filter.categoryBits = static_cast<uint16_t>(Physics2D::LayerBit(layer));
    fd.filter.maskBits = Physics2D::Get().MaskBitsFor(layer);
    // ColliderOf in Physics2D.cpp reads this back to get from a fixture to its collider.
    fd.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixture_ = body->CreateFixture(&fd);
    placedOn_ = rigidbody_ ? rigidbody_->transform() : transform();
    shapeOnly_ = nullptr;
    // Box2D cloned the shape into the fixture, so this copy is still ours to free.
    delete shape;
    builtScale_ = scale;
    builtCenter_ = center;
    builtAngle_ = angle;
    if (rigidbody_) rigidbody_->ApplyMass();
    Physics2D::Get().AddCollider(this);
    Physics2D::Get().WakeBodiesTouching(body);
}

// May run twice in a row, as when OnDestroy follows OnDisable: each part checks its pointer or
// list flag first.
void Collider2D::DestroyFixture() {
    Physics2D::Get().RemoveCollider(this);
    if (fixture_) {
        b2Body* body = fixture_->GetBody();
        // Box2D ends touching contacts here, which records their exits through the contact
        // listener while this collider still knows its body.
        body->DestroyFixture(fixture_);
        fixture_ = nullptr;
        if (rigidbody_ && !rigidbody_->destroyPending()) rigidbody_->ApplyMass();
    }
    if (ownBody_) {
        Physics2D::Get().world()->DestroyBody(ownBody_);
        ownBody_ = nullptr;
    }
    rigidbody_ = nullptr;
    shapeOnly_ = nullptr;
}

// Starts from the fixture's current filter so that its group index survives. Setting it makes
// Box2D reconsider existing contacts.
void Collider2D::RefreshFilter() {
    if (!fixture_) return;
    b2Filter f = fixture_->GetFilterData();
    const int layer = gameObject()->layer();
    f.categoryBits = static_cast<uint16_t>(Physics2D::LayerBit(layer));
    f.maskBits = Physics2D::Get().MaskBitsFor(layer);
    fixture_->SetFilterData(f);
}

// Reshapes without asking ShapeOutOfDate, which compares only scale, center and angle and so would
// miss a new radius, size or point list.
void Collider2D::Rebuild() {
    if (!fixture_) return;
    Vector2 scale, center;
    float angle = 0;
    Placement(scale, center, angle);
    Reshape(scale, center, angle, nullptr);
}

void Collider2D::Reshape(Vector2 scale, Vector2 center, float angle, const b2AABB* movedBox) {
    ReshapeInPlace(fixture_->GetShape(), scale, center, angle);
    builtScale_ = scale;
    builtCenter_ = center;
    builtAngle_ = angle;
    if (rigidbody_) rigidbody_->ApplyMass();
    b2Body* b = fixture_->GetBody();
    b->SetTransform(b->GetPosition(), b->GetAngle());  // refreshes the broad-phase box
    if (b->GetType() != b2_staticBody) b->SetAwake(true);
    if (movedBox)
        Physics2D::Get().WakeBodiesTouching(fixture_, *movedBox);
    else
        Physics2D::Get().WakeBodiesTouching(b);
}

bool Collider2D::ShapeOutOfDate(Vector2& scale, Vector2& center, float& angle) {
    if (!fixture_) return false;
    // A scale change on the way to the root or a move by code between the
    // shape and its body bumps the placement version; the body's own
    // simulated motion, and most code moves of the body, do not.
    const uint32_t v = transform()->placementVersion(placedOn_);
    if (v == placementCheckedVersion_) return false;
    // Stored before the comparison, so a difference within tolerance is not measured again until
    // the version changes. It also means a true result must be followed by Reshape: the next call
    // would return false.
    placementCheckedVersion_ = v;
    shapeOnly_ = !ownBody_ && placedOn_ == transform() && !transform()->parent() ? transform() : nullptr;
    Placement(scale, center, angle);
    const float dx = scale.x - builtScale_.x, dy = scale.y - builtScale_.y;
    // A part moved on its body (a sliding blade, a beam pushed along) must
    // take its shape along. The tolerance absorbs the rounding of world
    // positions far from the origin, so a teleported body is not reshaped.
    const float cx = center.x - builtCenter_.x, cy = center.y - builtCenter_.y;
    // Whole turns are ignored: 6.2831 against a built 0 leaves about -0.000085, which counts as
    // the same angle.
    const bool sameAngle = angle == builtAngle_ || std::fabs(std::remainder(angle - builtAngle_, 6.2831853f)) < 1e-4f;
    // The limits are squared distances: 0.00001 for scale and 0.001 units for the center.
    return !(dx * dx + dy * dy < 1e-10f && cx * cx + cy * cy < 1e-6f && sameAngle);
}

void Collider2D::FollowMovedTransform() {
    const Transform* t = transform();
    const bool moved = ownBody_ && t->version() != ownBodyVersion_;
    if (moved) {
        ownBodyVersion_ = t->version();
        const Vector3 p = t->position();
        ownBody_->SetTransform(b2Vec2(p.x, p.y), t->rotation() * Mathf::Deg2Rad);
    }
    Vector2 scale, center;
    float angle = 0;
    if (!ShapeOutOfDate(scale, center, angle)) {
        // A plain move leaves the shape itself valid, but bodies asleep at the new place still
        // have to notice it.
        if (moved) Physics2D::Get().WakeBodiesTouching(ownBody_);
        return;
    }
    if (!moved) {
        Reshape(scale, center, angle, nullptr);
        return;
    }
    // Moved and reshaped: what its box touched between the two is woken with
    // what the new shape touches, in one pass. Only this body's own box
    // changes in the broad phase in between, so the same bodies wake.
    const b2AABB movedBox = fixture_->GetAABB(0);
    Reshape(scale, center, angle, &movedBox);
}

Vector2 Collider2D::WorldCenter() const {
    // Uses the transform rather than the Box2D body, so after a move by code it can be ahead of
    // the fixture until the next step.
    const Vector3 p = transform()->TransformPoint({offset.x, offset.y, 0});
    return {p.x, p.y};
}

// Circle ------------------------------------------------------------------

float CircleCollider2D::worldRadius() const {
    const Vector3 s = transform()->lossyScale();
    // The larger axis counts, so radius 0.5 at scale (2, -3) gives 1.5. Unlike the fixture's
    // radius, this one has no lower limit.
    return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

// The caller owns the new shape and deletes it once the fixture has its copy.
void CircleCollider2D::MakeShape(Vector2 scale, Vector2 center, float angleRad, b2Shape*& shape) {
    auto* c = new b2CircleShape();
    ReshapeInPlace(c, scale, center, angleRad);
    shape = c;
}

void CircleCollider2D::ReshapeInPlace(b2Shape* shape, Vector2 scale, Vector2 center, float) {
    auto* c = static_cast<b2CircleShape*>(shape);
    c->m_radius = std::max(radius * std::max(std::fabs(scale.x), std::fabs(scale.y)), kMinExtent);
    c->m_p.Set(center.x, center.y);
}

// Box ---------------------------------------------------------------------

void BoxCollider2D::MakeShape(Vector2 scale, Vector2 center, float angleRad, b2Shape*& shape) {
    auto* p = new b2PolygonShape();
    ReshapeInPlace(p, scale, center, angleRad);
    shape = p;
}

void BoxCollider2D::ReshapeInPlace(b2Shape* shape, Vector2 scale, Vector2 center, float angleRad) {
    auto* p = static_cast<b2PolygonShape*>(shape);
    // SetAsBox takes half extents: size 2 at scale 3 gives 3.
    p->SetAsBox(Clamped(size.x * scale.x * 0.5f), Clamped(size.y * scale.y * 0.5f), b2Vec2(center.x, center.y), angleRad);
}

// Polygon -----------------------------------------------------------------

void PolygonCollider2D::MakeShape(Vector2 scale, Vector2 center, float angleRad, b2Shape*& shape) {
    auto* p = new b2PolygonShape();
    ReshapeInPlace(p, scale, center, angleRad);
    shape = p;
}

void PolygonCollider2D::ReshapeInPlace(b2Shape* shape, Vector2 scale, Vector2 center, float angleRad) {
    auto* p = static_cast<b2PolygonShape*>(shape);
    // Points past Box2D's vertex limit are ignored.
    const size_t n = std::min<size_t>(points.size(), b2_maxPolygonVertices);
    // Box2D welds points closer than its linear slop; a polygon shrunk that
    // far is replaced by a tiny box so the fixture stays valid.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    b2Vec2 v[b2_maxPolygonVertices];
    for (size_t i = 0; i < n; ++i) {
        // Scale comes first, then rotation, then the shift to the center; another order would skew
        // or misplace a child's polygon.
        const Vector2 q = Rot({points[i].x * scale.x, points[i].y * scale.y}, angleRad) + center;
        v[i].Set(q.x, q.y);
        minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
    }
    // Having no points also ends here, since the untouched limits give a negative width. One thin
    // side is enough: 1 by 0.04 becomes the tiny box.
    if (n < 3 || maxX - minX < 0.05f || maxY - minY < 0.05f) {
        p->SetAsBox(kMinExtent, kMinExtent, b2Vec2(center.x, center.y), 0);
        return;
    }
    p->Set(v, static_cast<int32>(n));
}
