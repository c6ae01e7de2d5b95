/*
 * Ties the life of Box2D joints to components and applies steady forces. Enabling asks the
 * subclass for a joint on the object's body and stores the component in the joint's user data,
 * through which the destruction listener reports a joint that Box2D removed along with a body.
 * Settings are copied into the joint at creation; only the target of a TargetJoint2D is passed on
 * later.
 */
#include "platform/physics/Joints.h"

#include <box2d/box2d.h>

#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"

void Joint2D::OnEnable() {
    if (joint_) return;
    Rigidbody2D* rb = GetComponent<Rigidbody2D>();
    if (!rb || !rb->body()) return;
    joint_ = CreateJoint(*rb);
    if (joint_) joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
}

// If Box2D already destroyed the joint with a body, JointGone has cleared joint_ and nothing is
// destroyed twice.
void Joint2D::OnDisable() {
    if (!joint_) return;
    Physics2D::Get().world()->DestroyJoint(joint_);
    joint_ = nullptr;
}

void Joint2D::OnDestroy() { OnDisable(); }

void TargetJoint2D::SetTarget(Vector2 t) {
    target_ = t;
    if (joint_) static_cast<b2MouseJoint*>(joint_)->SetTarget(b2Vec2(t.x, t.y));
}

b2Joint* TargetJoint2D::CreateJoint(Rigidbody2D& rb) {
    b2Body* body = rb.body();
    if (body->GetType() != b2_dynamicBody) return nullptr;
    b2MouseJointDef def;
    def.bodyA = Physics2D::Get().groundBody();
    def.bodyB = body;
    // Box2D anchors the joint on the body where the target is at creation;
    // anchor it at the body's origin and only then aim at the target, or a
    // target given before the joint exists would never pull.
    def.target = body->GetPosition();
    def.maxForce = maxForce;
    // Stiffness and damping are computed from the body's mass at this moment. For 2 kg at 5 Hz and
    // ratio 0.7 they come to about 1974 N/m and 88 N*s/m.
    b2LinearStiffness(def.stiffness, def.damping, frequency, dampingRatio, def.bodyA, def.bodyB);
    auto* joint = static_cast<b2MouseJoint*>(Physics2D::Get().world()->CreateJoint(&def));
    joint->SetTarget(b2Vec2(target_.x, target_.y));
    return joint;
}

b2Joint* HingeJoint2D::CreateJoint(Rigidbody2D& rb) {
    b2RevoluteJointDef def;
    def.bodyA = rb.body();
    def.bodyB = connectedBody && connectedBody->body() ? connectedBody->body() : Physics2D::Get().groundBody();
    def.localAnchorA = b2Vec2(anchor.x, anchor.y);
    def.localAnchorB = b2Vec2(connectedAnchor.x, connectedAnchor.y);
    // The pose at creation becomes angle zero, and the limits count from there. Box2D measures
    // body B against body A, and A is the own body: hinged to the ground, a turn of +30 degrees
    // reads as -30.
    def.referenceAngle = def.bodyB->GetAngle() - def.bodyA->GetAngle();
    def.enableMotor = useMotor;
    def.motorSpeed = motorSpeed * Mathf::Deg2Rad;
    def.maxMotorTorque = maxMotorTorque;
    def.enableLimit = useLimits;
    def.lowerAngle = lowerAngle * Mathf::Deg2Rad;
    def.upperAngle = upperAngle * Mathf::Deg2Rad;
    return Physics2D::Get().world()->CreateJoint(&def);
}

float HingeJoint2D::jointAngle() const {
    return joint_ ? static_cast<b2RevoluteJoint*>(joint_)->GetJointAngle() * Mathf::Rad2Deg : 0.0f;
}

void ConstantForce2D::FixedUpdate() {
    Rigidbody2D* rb = GetComponent<Rigidbody2D>();
    if (!rb) return;
    if (force.x != 0 || force.y != 0) rb->AddForce(force);
    if (torque != 0) rb->AddTorque(torque);
}
