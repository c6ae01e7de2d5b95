#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Joints.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/GameObject.h"

namespace {
b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}
}  // namespace

b2Body* Rigidbody2D::EnsureBody() {
    if (body_) return body_;
    b2BodyDef def;
    def.type = ToB2(bodyType);
    const Vector3 p = transform()->position();
    def.position.Set(p.x, p.y);
    def.angle = transform()->rotation() * Mathf::Deg2Rad;
    def.linearDamping = linearDrag;
    def.angularDamping = angularDrag;
    def.fixedRotation = fixedRotation;
    def.bullet = isBullet;
    def.enabled = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = Physics2D::Get().world()->CreateBody(&def);
    syncedVersion_ = transform()->version();
    ApplyMass();
    if (parked_) {
        parked_ = false;
        body_->SetLinearVelocity(b2Vec2(parkedVelocity_.x, parkedVelocity_.y));
        body_->SetAngularVelocity(parkedAngularVelocity_);
    }
    return body_;
}

// A disabled body would stay in Box2D's body list, which every step walks
// several times over: a pool's hundreds of sleeping objects cost as much
// again as the live ones. So the body leaves the world while its object
// sleeps, keeping its velocities, and is made again when something needs it.
void Rigidbody2D::Park() {
    if (!body_) return;
    const b2Vec2 v = body_->GetLinearVelocity();
    parkedVelocity_ = {v.x, v.y};
    parkedAngularVelocity_ = body_->GetAngularVelocity();
    parked_ = true;
    DestroyBody();
}

void Rigidbody2D::DestroyBody() {
    // Every fixture on the body is a collider's, a collider already waiting
    // for its own destruction too: each lets go before the world frees it.
    for (b2Fixture* f = body_->GetFixtureList(); f;) {
        b2Fixture* next = f->GetNext();
        reinterpret_cast<Collider2D*>(f->GetUserData().pointer)->DetachFromBody();
        f = next;
    }
    Physics2D::Get().world()->DestroyBody(body_);
    body_ = nullptr;
}

void Rigidbody2D::ApplyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    const float m = mass > 1e-4f ? mass : 1e-4f;
    if (md.mass > 0.0f && md.I > 0.0f) {
        md.I *= m / md.mass;
    } else {
        md.I = m * 0.125f;  // sensors only: the inertia of a disc of radius 0.5
        md.center.SetZero();
    }
    md.mass = m;
    body_->SetMassData(&md);
}

void Rigidbody2D::Awake() { EnsureBody(); }

void Rigidbody2D::OnEnable() {
    EnsureBody();
    SyncFromTransform(true);
    body_->SetEnabled(true);
    body_->SetAwake(true);
    Physics2D::Get().AddBody(this);
    // Colliders that stayed enabled while this body alone was off take their
    // place on it again; the others make their fixtures when they are enabled.
    std::vector<Collider2D*> cols;
    gameObject()->GetComponentsInChildren<Collider2D>(cols);
    for (Collider2D* c : cols)
        if (c->onEnableRan() && !c->HasFixture()) c->AttachToBody();
}

void Rigidbody2D::OnDisable() {
    hasMove_ = false;
    pushVelocity_ = {};
    Physics2D::Get().RemoveBody(this);
    Park();
}

void Rigidbody2D::OnDestroy() {
    Physics2D::Get().RemoveBody(this);
    parked_ = false;
    if (body_) DestroyBody();
}

void Rigidbody2D::SyncFromTransform(bool force) {
    if (!body_) return;
    const uint32_t v = transform()->version();
    if (!force && v == syncedVersion_) return;
    syncedVersion_ = v;
    const Vector3 p = transform()->position();
    body_->SetTransform(b2Vec2(p.x, p.y), transform()->rotation() * Mathf::Deg2Rad);
    posted_ = false;  // the transform's pose is the body's now, in degrees
    if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
    Physics2D::Get().WakeBodiesTouching(body_);
}

void Rigidbody2D::PreStepMoved(float dt) {
    if (!body_ || !body_->IsEnabled()) return;
    SyncFromTransform(false);
    if (hasMove_ && dt > 0) {
        keptVelocity_ = velocity();
        const b2Vec2 p = body_->GetPosition();
        // Box2D damps the velocity before it moves the body; the move is
        // scaled up by as much, so a body with drag still arrives.
        const float k = (1.0f + dt * body_->GetLinearDamping()) / dt;
        body_->SetLinearVelocity(b2Vec2((moveTarget_.x - p.x) * k, (moveTarget_.y - p.y) * k));
        body_->SetAwake(true);
    }
}

void Rigidbody2D::PostStep(float dt) {
    // A listed body is enabled: it joins the list once it is, and leaves
    // before it is parked or destroyed.
    if (!body_) return;
    if (hasMove_) {
        // The move was a velocity for this step only; what forces added to
        // the velocity stays, damped as Box2D damps.
        Vector2 v = keptVelocity_ + pushVelocity_;
        v = v * (1.0f / (1.0f + dt * body_->GetLinearDamping()));
        body_->SetLinearVelocity(b2Vec2(v.x, v.y));
        hasMove_ = false;
    }
    pushVelocity_ = {};
    if (body_->GetType() == b2_staticBody) return;
    const b2Vec2 p = body_->GetPosition();
    const float angle = body_->GetAngle();
    Transform* t = transform();
    // PreStep left syncedVersion_ at the transform's version, and nothing in
    // a step writes a transform by code: only a physics write above it (a
    // parent body's, earlier in this walk) can have changed it since, and a
    // root has nothing above. A write from physics leaves the transform's own
    // version as it is.
    const uint32_t version = t->parent() ? t->version() : syncedVersion_;
    // A body that kept its pose (asleep or at rest) under a transform no one
    // has touched since the last write: writing again would change nothing
    // but the children's notice that their body has stepped.
    if (posted_ && version == syncedVersion_ && p.x == postedPosition_.x && p.y == postedPosition_.y &&
        angle == postedAngle_) {
        t->TouchChildrenPose();
        return;
    }
    t->SetPoseFromPhysics({p.x, p.y}, angle * Mathf::Rad2Deg);
    syncedVersion_ = version;
    posted_ = true;
    postedPosition_ = {p.x, p.y};
    postedAngle_ = angle;
}

Vector2 Rigidbody2D::position() const {
    if (!body_) return transform()->position().xy();
    const b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}
float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * Mathf::Rad2Deg : transform()->rotation(); }

Vector2 Rigidbody2D::velocity() const {
    if (!body_) return parked_ ? parkedVelocity_ : Vector2{};
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}
void Rigidbody2D::SetVelocity(Vector2 v) {
    if (hasMove_) keptVelocity_ = v;
    if (parked_ && bodyType != RigidbodyType2D::Static) {
        parkedVelocity_ = v;
        return;
    }
    if (EnsureBody()) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}
float Rigidbody2D::angularVelocity() const {
    if (!body_) return parked_ ? parkedAngularVelocity_ * Mathf::Rad2Deg : 0.0f;
    return body_->GetAngularVelocity() * Mathf::Rad2Deg;
}
void Rigidbody2D::SetAngularVelocity(float degPerSec) {
    if (parked_ && bodyType != RigidbodyType2D::Static) {
        parkedAngularVelocity_ = degPerSec * Mathf::Deg2Rad;
        return;
    }
    if (EnsureBody()) body_->SetAngularVelocity(degPerSec * Mathf::Deg2Rad);
}

void Rigidbody2D::AddForce(Vector2 f, ForceMode2D mode) {
    if (!EnsureBody() || body_->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyLinearImpulseToCenter(b2Vec2(f.x, f.y), true);
        if (hasMove_) keptVelocity_ += f * (1.0f / body_->GetMass());
    } else {
        body_->ApplyForceToCenter(b2Vec2(f.x, f.y), true);
    }
    if (mode == ForceMode2D::Force) pushVelocity_ += f * (Time::fixedDeltaTime() / body_->GetMass());
}

void Rigidbody2D::AddForceAtPosition(Vector2 f, Vector2 worldPoint) {
    if (!EnsureBody() || body_->GetType() != b2_dynamicBody) return;
    body_->ApplyForce(b2Vec2(f.x, f.y), b2Vec2(worldPoint.x, worldPoint.y), true);
    pushVelocity_ += f * (Time::fixedDeltaTime() / body_->GetMass());
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!EnsureBody() || body_->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

void Rigidbody2D::MovePosition(Vector2 p) {
    hasMove_ = true;
    moveTarget_ = p;
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsEnabled() && body_->IsAwake(); }

void Rigidbody2D::Sleep() {
    if (body_ && body_->GetType() != b2_staticBody) body_->SetAwake(false);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
    bodyType = t;
    if (body_) {
        body_->SetType(ToB2(t));
        ApplyMass();
    }
}
void Rigidbody2D::SetMass(float m) {
    mass = m;
    ApplyMass();
}
void Rigidbody2D::SetLinearDrag(float d) {
    linearDrag = d;
    if (body_) body_->SetLinearDamping(d);
}
void Rigidbody2D::SetAngularDrag(float d) {
    angularDrag = d;
    if (body_) body_->SetAngularDamping(d);
}
