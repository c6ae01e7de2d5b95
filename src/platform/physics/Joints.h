#pragma once
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class b2Joint;
class Rigidbody2D;

// Base of the joints: the Box2D joint lives while the component is active
// and enabled, and is rebuilt when it comes back.
class Joint2D : public Component {
public:
    Joint2D() { UsesSteps(0); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Box2D destroyed the joint with one of its bodies.
    void JointGone() { joint_ = nullptr; }
    bool HasJoint() const { return joint_ != nullptr; }

protected:
    virtual b2Joint* CreateJoint(Rigidbody2D& rb) = 0;
    b2Joint* joint_ = nullptr;
};

// Pulls its body toward a world target point, as a spring of limited force
// (a mouse joint on the shared ground body).
class TargetJoint2D : public Joint2D {
public:
    float maxForce = 1000.0f;   // N
    float frequency = 5.0f;     // Hz
    float dampingRatio = 0.7f;
    Vector2 target() const { return target_; }
    void SetTarget(Vector2 t);

protected:
    b2Joint* CreateJoint(Rigidbody2D& rb) override;

private:
    Vector2 target_;
};

// Pins its body to a point of another body (or of the world, without one)
// so that it can only turn about it.
class HingeJoint2D : public Joint2D {
public:
    Rigidbody2D* connectedBody = nullptr;
    Vector2 anchor;           // in the body's local units
    Vector2 connectedAnchor;  // in the connected body's local units (world point without one)
    bool useMotor = false;
    float motorSpeed = 0;       // degrees per second
    float maxMotorTorque = 1000;
    bool useLimits = false;
    float lowerAngle = 0, upperAngle = 0;  // degrees
    float jointAngle() const;   // degrees

protected:
    b2Joint* CreateJoint(Rigidbody2D& rb) override;
};

// Applies a force and a torque to its body in every physics step.
class ConstantForce2D : public Component {
public:
    ConstantForce2D() { UsesSteps(kFixedStep); }
    Vector2 force;
    float torque = 0;  // N*m
    void FixedUpdate() override;
};
