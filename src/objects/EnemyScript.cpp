/*
 * Carries one pooled enemy from waking to its return. WakeUp() resets the shared state, sets up
 * what the kind needs and only then activates the object; from there MyUpdate() drives it. A step
 * reads the staggering phase once and hands it down, so the dearer tests run on some frames only.
 * An enemy that is done does not call Sleep() itself: distance, a finished shrink-out and
 * MakeMeWall() all just ask EnemyPool.
 */
#include "objects/EnemyScript.h"

#include "audio/SoundLibrary.h"
#include "bosses/Explosion_Force_Script.h"
#include "interiors/InteriorPool.h"
#include "objects/EnemyPool.h"
#include "objects/PlayerScript.h"
#include "platform/core/Time.h"
#include "platform/physics/Joints.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "world/WORLD.h"

void EnemyScript::WakeUp(Vector3 position, float rotation) {
    if (!MyRigidbody) {
        FindMyTransformAndOthers();
        Sleep();
    }
    ResetMyTransformAndOthers({position.x, position.y}, rotation);
    ResetBasicObjectsValues();
    // A woken enemy starts clean even when it is reused in place in the same
    // frame in which it asked to go back to its pool.
    ForgetReturnRequest();
    MyColor = WORLD::EnemyColor;

    if (WORLD::RandRange(0, 100) <= 24) MyRigidbody->AddTorque(static_cast<float>(WORLD::RandRange(-50, 50)));

    switch (TypeOfEnemy) {
        case EnemyType::RR: {
            const int i = WORLD::RandRange(0, WORLD::TotalPlayers - 1);
            WORLD* w = WORLD::instance;
            // The index can lie past the end of Players or meet an empty entry; the RR then aims
            // at its own position.
            if (w && i < static_cast<int>(w->Players.size()) && w->Players[static_cast<size_t>(i)]) {
                MyTarget = w->Players[static_cast<size_t>(i)];
                OldTargetPos = MyTarget->position().xy();
            } else {
                OldTargetPos = transform()->position().xy();
            }
            MyTargetJoint2D = GetComponent<TargetJoint2D>();
            if (ConstantForce2D* cf = GetComponent<ConstantForce2D>()) {
                // Every wake starts from the template's torque, so the spin
                // cannot random-walk without bound over a long session.
                if (!hasTemplateTorque_) {
                    templateTorque_ = cf->torque;
                    hasTemplateTorque_ = true;
                }
                cf->torque = templateTorque_ + static_cast<float>(WORLD::RandRange(0, 500));
                if (WORLD::RandRange(0, 100) > 50) cf->torque = -cf->torque;
            }
            TimeToChangeRot /= WORLD::RandRange(1.0f, 2.0f);
            MaxDistFromCam = 1;
            if (MyTargetJoint2D) MyTargetJoint2D->SetTarget(OldTargetPos);
            break;
        }
        case EnemyType::Bomb:
            TimeToStartRemove = 0;
            MyTimer = 2.5f;
            ChangeMyBodySpritesColor();
            break;
        case EnemyType::Box:
            ChangeMyBodySpritesColor();
            break;
    }
    gameObject()->SetActive(true);
}

void EnemyScript::Sleep() {
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

void EnemyScript::MyUpdate() {
    // Most frames a plain box has no camera check due and is not going: at
    // most it sees whether it has slowed down, and the rest stays out of line.
    const int phase = Phase();
    // At phase 31 a box returns at once, at 32 it measures its speed first, and at 30 it goes on
    // to the camera check. Once RemoveAlreadyStart is up every frame must pass, because
    // StartRemove() advances the shrink-out.
    if (TypeOfEnemy == EnemyType::Box && !Due(phase, 15) && !RemoveAlreadyStart && !(Due(phase, 2) && Slowed())) return;
    DoDueThings(phase);
}

bool EnemyScript::Slowed() const {
    // On the squared speed: the root is rounded exactly, so it is below
    // MinVelocity exactly when the square is below MinVelocity squared.
    const float v2 = MyRigidbody->velocity().sqrMagnitude();
    // An exact zero does not count, so a box that has no speed yet stays. At speed 1.4 the square,
    // 1.96, is below 2.25 and the box goes.
    return v2 != 0 && v2 < MinVelocity * MinVelocity;
}

void EnemyScript::DoDueThings(int phase) {
    // Stands first and returns, so a bomb found too far away goes back without bursting.
    if (Due(phase, 15) && CheckDistToCameraNoInfrequentlyCheck(MaxDistFromCam)) {
        EnemyPool::ReturnObject(this);
        return;
    }
    switch (TypeOfEnemy) {
        case EnemyType::RR:
            HomeIn(phase);
            break;
        case EnemyType::Bomb:
            TickBomb();
            break;
        case EnemyType::Box:
            if (Due(phase, 2) && Slowed()) RemoveAlreadyStart = true;
            break;
    }
    // The flag may have been raised just above, so removal begins in the same step.
    if (StartRemove()) EnemyPool::ReturnObject(this);
}

void EnemyScript::HomeIn(int phase) {
    Transform* target = MyTarget.get();
    if (WORLD::IsGameOver || !target) {
        // OldTargetPos itself is left alone, so the random offsets stay around one point instead
        // of adding up.
        if (Due(phase, 60) && MyTargetJoint2D)
            MyTargetJoint2D->SetTarget(OldTargetPos + Vector2{static_cast<float>(WORLD::RandRange(-1, 1)),
                                                              static_cast<float>(WORLD::RandRange(-1, 1))});
    } else if (Due(phase, 10)) {
        const Vector2 p = target->position().xy();
        const Vector2 d = (p - OldTargetPos).normalized();
        // Aims two units past the player along its movement since the last reading: from (0, 0) to
        // (3, 4) the direction is (0.6, 0.8) and the target (4.2, 5.6).
        if (MyTargetJoint2D) MyTargetJoint2D->SetTarget(p + d * 2.0f);
        OldTargetPos = p;
    }
    TimeToChangeRot -= Time::deltaTime();
    if (TimeToChangeRot < 0) {
        TimeToChangeRot = 15;
        if (ConstantForce2D* cf = GetComponent<ConstantForce2D>()) cf->torque = -cf->torque;
    }
}

void EnemyScript::TickBomb() {
    MyTimer -= Time::deltaTime();
    // Keeps the burst to one, since MyTimer stays below zero while the bomb shrinks out. A bomb
    // that HitPlayer() marked earlier stops here too and does not burst.
    if (RemoveAlreadyStart) return;
    if (MyTimer < 0) {
        const Vector3 c = transform()->position();
        Explosion_Force_Script::Explosion2D({c.x, c.y, 0}, 2000, 5,
                                            WORLD::Mask({WORLD::Layers::Player, WORLD::Layers::Enemy, WORLD::Layers::Wall}));
        for (Transform* p : MyInstantiatePoints) {
            const Vector3 pp = p->position();
            const Vector2 dir = (pp.xy() - c.xy()).normalized();
            // Get() may have no enemy to give; the burst then simply has fewer boxes.
            EnemyPool::Get(static_cast<int>(EnemyType::Box), pp.xy(), p->eulerZ(), dir * 3000.0f);
        }
        RemoveAlreadyStart = true;
        if (SoundLibrary::instance) SoundLibrary::instance->PlaySound(SoundLibrary::SoundType::EnemyBombSound, c.xy());
    } else if (MyTimer < 0.5f) {
        ChangeMyBodySpritesColor(WORLD::AlphaBgColor(WORLD::EnemyColor, WORLD::GetAlphaWink(0.3f, 1.0f)));
    }
}

void EnemyScript::MakeMeWall() {
    const Vector2 pos = transform()->position().xy();
    bool known = false;
    // Positions are compared exactly, so a second wall is held back only at the very same
    // coordinates. The enemy goes back to its pool either way.
    for (const Vector2& p : frozenEnemiesPos)
        if (p.x == pos.x && p.y == pos.y) known = true;
    if (!known) {
        Basic_Wall::InteriorType kind = Basic_Wall::InteriorType::Wall;
        switch (TypeOfEnemy) {
            case EnemyType::Box: kind = Basic_Wall::InteriorType::Enemy_Wall; break;
            case EnemyType::Bomb: kind = Basic_Wall::InteriorType::Enemy_Bomb_Wall; break;
            case EnemyType::RR: kind = Basic_Wall::InteriorType::Enemy_RR_Wall; break;
        }
        InteriorPool::Get(kind, pos, transform()->eulerZ(), -1, 0);
        frozenEnemiesPos.push_back(pos);
        // The 35th entry pushes out the oldest, whose position can then take a wall again.
        if (frozenEnemiesPos.size() > 34) frozenEnemiesPos.pop_front();
    }
    EnemyPool::ReturnObject(this);
}
