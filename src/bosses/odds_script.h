#pragma once
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class Collider2D;
class Transform;

// A loose piece of debris: waits a moment, then shrinks away. Some vanish at
// once; lava swallows them. An optional cover grows over the piece just
// before it shrinks.
class odds_script : public Component {
public:
    Transform* MyHider = nullptr;

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    float timeToStartRemove() const { return TimeToStartRemove; }

private:
    bool started_ = false;
    Transform* MyTransform = nullptr;
    Collider2D* MyCollider = nullptr;
    float TimeToStartRemove = 1;
    float TimeToHide = 1;
    Vector3 SVelocity, HVelocity;
    Vector3 HiderTScale;
};

// The debris of an enemy: the same wait and shrink, without torque, cover or lava.
class odds_enemy_script : public Component {
public:
    bool RandomDestroy = false;
    void OnEnable() override;
    void Update() override;

private:
    bool started_ = false;
    Collider2D* MyCollider = nullptr;
    float TimeToStartRemove = 1;
    Vector3 SVelocity;
};

// The root of a debris burst: goes once its last piece is gone.
class odds_group : public Component {
public:
    void Update() override;
};
