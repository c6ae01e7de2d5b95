#pragma once
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

class b2Body;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

// A physics body on Box2D. The body follows its transform when code moves
// the transform, and writes its simulated pose back after every step.
class Rigidbody2D : public Component {
public:
    Rigidbody2D() { UsesSteps(0); }
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1.0f;         // kg; the colliders' areas only shape the inertia
    float linearDrag = 0.0f;   // 1/s
    float angularDrag = 0.05f; // 1/s
    bool fixedRotation = false;
    bool isBullet = false;     // continuous collision against other moving bodies

    Vector2 position() const;
    float rotation() const;  // degrees
    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degPerSec);
    float speed() const { return velocity().magnitude(); }

    // A force acts over the next physics step; an impulse changes the
    // velocity at once. Torque is in N*m (Box2D units).
    void AddForce(Vector2 f, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 f, Vector2 worldPoint);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Travels to p during the next physics step, colliding on the way. The
    // body keeps the velocity it had apart from the move.
    void MovePosition(Vector2 p);
    // Box2D lets a resting body sleep; a sleeping body costs nothing until
    // something touches or moves it.
    bool IsAwake() const;
    void Sleep();
    void SetBodyType(RigidbodyType2D t);
    void SetMass(float m);
    void SetLinearDrag(float d);
    void SetAngularDrag(float d);

    // Engine side.
    b2Body* body() { return EnsureBody(); }
    b2Body* EnsureBody();
    void ApplyMass();
    // A body that code neither moved nor gave a move to has nothing to do
    // before a step, which is asked here without a call.
    void PreStep(float dt) {
        if (body_ && (hasMove_ || transform()->version() != syncedVersion_)) PreStepMoved(dt);
    }
    void PostStep(float dt);
    void SyncFromTransform(bool force);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics2D;
    bool listed_ = false;  // in the physics world's list of bodies
    void PreStepMoved(float dt);
    void Park();
    void DestroyBody();
    // What the steps read for every body, side by side: they walk all of them.
    b2Body* body_ = nullptr;
    uint32_t syncedVersion_ = 0;
    bool posted_ = false;  // PostStep last wrote the body's pose (postedPosition_, postedAngle_) to the transform
    bool hasMove_ = false;
    Vector2 postedPosition_;
    float postedAngle_ = 0;
    Vector2 pushVelocity_;  // velocity from forces and impulses during a move step
    Vector2 moveTarget_;
    Vector2 keptVelocity_;
    // Out of the world while disabled (see Park): the velocities it left with.
    bool parked_ = false;
    Vector2 parkedVelocity_;
    float parkedAngularVelocity_ = 0;  // rad/s
};
