#pragma once
#include <deque>
#include <vector>

#include "objects/BasicObject.h"
#include "platform/core/ClassState.h"
#include "platform/scene/Transform.h"

class TargetJoint2D;
class ConstantForce2D;

// The ordinary enemies: the box flies straight and vanishes once slowed, the
// bomb bursts after 2.5 s into a ring of boxes, the RR spins and homes in on
// a player. All are pooled for the whole process (EnemyPool).
class EnemyScript final : public BasicObject {
public:
    enum class EnemyType : int32_t { Box = 0, Bomb = 1, RR = 2 };
    static constexpr int kKinds = static_cast<int>(EnemyType::RR) + 1;
    static constexpr float MinVelocity = 1.5f;

    EnemyType TypeOfEnemy = EnemyType::Box;
    std::vector<Transform*> MyInstantiatePoints;  // bomb: where its boxes fly out, with their rotations
    // Asked through EnemyPool::ReturnObject; the pool puts it to sleep after
    // the frame's update pass.
    bool MustBeReturnedToPool() const { return mustBeReturnedToPool_; }
    void ForgetReturnRequest() { mustBeReturnedToPool_ = false; }

    void WakeUp(Vector3 position, float rotation);
    void Sleep();
    // The frame step; only the pool calls it, and never in a pause (its pass
    // does not run then, and nothing a step does pauses the game).
    void MyUpdate();
    void HitPlayer() { RemoveAlreadyStart = true; }
    void MakeMeWall() override;
    static void ClearFrozenEnemiesPos() { frozenEnemiesPos.clear(); }
    static size_t FrozenPositions() { return frozenEnemiesPos.size(); }

    float myTimer() const { return MyTimer; }
    float timeToChangeRot() const { return TimeToChangeRot; }
    Transform* myTarget() const { return MyTarget.get(); }

private:
    friend class EnemyPool;  // the one way to ask, so that the pool knows
    bool mustBeReturnedToPool_ = false;
    // The frame steps of the kinds with more to do, kept out of MyUpdate so
    // that the plain box's step, by far the most common, stays short.
    // MyUpdate on a frame with something to do. `phase` is this frame's place
    // in the staggering cycle: nothing in the step moves it, so it is read once.
    [[gnu::noinline]] void DoDueThings(int phase);
    [[gnu::noinline]] void HomeIn(int phase);
    [[gnu::noinline]] void TickBomb();
    // Moving, but slower than MinVelocity: something has stopped the box, and it goes.
    bool Slowed() const;

    float MyTimer = 0;
    Handle<Transform> MyTarget;  // RR: the player it homes in on
    TargetJoint2D* MyTargetJoint2D = nullptr;
    Vector2 OldTargetPos;
    float TimeToChangeRot = 15;
    float MaxDistFromCam = 2;
    float templateTorque_ = 0;
    bool hasTemplateTorque_ = false;
    // Class-wide values; ResetAllClassState() puts them back to these defaults.
    struct ClassWide {
        std::deque<Vector2> frozenEnemiesPos;
    };
    static inline ClassState<ClassWide> state_;

    static inline std::deque<Vector2>& frozenEnemiesPos = state_.value.frozenEnemiesPos;
};
