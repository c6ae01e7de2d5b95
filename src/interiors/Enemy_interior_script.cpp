/*
 * Runs mines and pulsars from wake to removal or freeze. WakeUp rebuilds the whole state of a
 * reused object, MyUpdate then spends MyTimer, as a fuse once OnTriggerEnter2D has armed a mine,
 * or as the wait before a pulsar's next reversal. MakeMeWall sets IWall, which stops both
 * countdowns and lets collisions with enemies do damage instead. Only another WakeUp clears IWall
 * here.
 */
#include "interiors/Enemy_interior_script.h"

#include "bosses/Explosion_Force_Script.h"
#include "objects/PlayerScript.h"
#include "platform/core/Smoothing.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Joints.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "progress/Challenges_Manager.h"
#include "progress/Points_Manager.h"
#include "world/WORLD.h"

namespace {
constexpr uint32_t kBlastMask = WORLD::Mask({WORLD::Layers::Player, WORLD::Layers::Enemy, WORLD::Layers::Wall});
}

// Null for a mine, whose template carries no such component, so callers check the result.
ConstantForce2D* Enemy_interior_script::torqueSource() const { return GetComponent<ConstantForce2D>(); }

void Enemy_interior_script::WakeUp(Vector3 position, float rotation, int size, int isEnemy) {
    (void)isEnemy;
    if (!MyRigidbody) {
        FindMyTransformAndOthers();
        TimeToStartRemove = 0.4f;
        MyTimer = StartMyTimer;
        MyColor = WORLD::EnemyColor;
        Sleep();
    }
    // Must run before anything below changes the spin or torque, since later wakes start again
    // from these values.
    if (!templateKnown_) {
        templateKnown_ = true;
        templateRotationSpeed_ = RotationSpeed;
        if (ConstantForce2D* cf = torqueSource()) templateTorque_ = cf->torque;
    }
    ResetMyTransformAndOthers({position.x, position.y}, rotation);
    ResetBasicObjectsValues();
    // Removal of an exploded mine waits for the blast to be seen.
    TimeToStartRemove = 0.4f;
    MyTimer = StartMyTimer;
    MyTriggered = false;
    // Each placement of a mine pays its point once, and nothing of an earlier
    // wake (spin, torque, the hidden core of a blast) carries over.
    NeedPayPoints = false;
    Evelocity = {};
    RotationSpeed = templateRotationSpeed_;
    if (!MyBodySprites.empty() && MyBodySprites[0]) MyBodySprites[0]->SetEnabled(true);
    MyColor = WORLD::EnemyColor;
    if (MyBody) MyBody->SetLocalScale({1, 1, 1});
    ChangeMyBodySpritesColor();

    const int level = Points_Manager::SkillPointLevel;
    if (TypeOfInterior == InteriorType::Pulsar) {
        ConstantForce2D* cf = torqueSource();
        if (cf) cf->torque = templateTorque_;
        if (size == 3 && level > 11 && MyBody) MyBody->SetLocalScale({1, 1.5f, 0});
        // The sign may flip before up to 200 is added either way: a template torque of 400 can
        // become -400 and then -200.
        if (WORLD::RandRange(0, 100) >= 26 && cf) {
            if (WORLD::RandRange(0, 100) >= 26) cf->torque = -cf->torque;
            cf->torque += static_cast<float>(WORLD::RandRange(-2, 2) * 100);
        }
        // Replaces the fuse length set above, as the two kinds share this timer.
        MyTimer = static_cast<float>(WORLD::RandRange(10, 40));
    }
    if (TypeOfInterior == InteriorType::Mine && size == 3 && level > 5) {
        RotationSpeed = WORLD::RandRange(5, 50);
        if (WORLD::RandRange(0, 1) == 0) RotationSpeed = -RotationSpeed;
        // Integer division, yet never zero: the smallest case is 5 / 5 = 1, and 50 / 4 gives 12.
        RotationSpeed /= WORLD::RandRange(1, 5);
    }

    IWall = false;
    TagAll("Enemy");
    gameObject()->SetActive(true);
}

void Enemy_interior_script::MyUpdate() {
    if (!IWall) {
        const float dt = Time::deltaTime();
        if (MyTriggered) CountDownToBlast(dt);
        if (TypeOfInterior == InteriorType::Pulsar) {
            MyTimer -= dt;
            if (MyTimer < 0) TurnPulsarAround();
        }
    }
    ManageInvincible(false);
    DoWallsThings();
}

// The timer keeps falling below zero after the fuse ends, so later frames skip the blinking and go
// on growing the body. Evelocity carries the growth speed between those frames.
void Enemy_interior_script::CountDownToBlast(float dt) {
    MyTimer -= dt;
    if (MyTimer >= 0) {
        if (!MyBodySprites.empty() && MyBodySprites[0]) {
            const Color c = WORLD::AlphaBgColor(WORLD::EnemyColor, WORLD::GetAlphaWink(0.3f, 1.0f));
            if (Color::SqrDiff(MyBodySprites[0]->color, c) >= 1e-10f) MyBodySprites[0]->color = c;
        }
        return;
    }
    if (MyBody) {
        const Vector3 s = MyBody->localScale();
        const Vector2 n = Smoothing::SmoothDamp(Vector2{s.x, s.y}, Vector2{BlastScale, BlastScale}, Evelocity, 0.01f, dt);
        MyBody->SetLocalScale({n.x, n.y, s.z});
    }
    // The flag limits the blast force to one frame; a removal already begun for another reason
    // also prevents it.
    if (!RemoveAlreadyStart) Explode();
    RemoveAlreadyStart = true;
}

void Enemy_interior_script::TurnPulsarAround() {
    MyTimer = static_cast<float>(WORLD::RandRange(10, 40));
    if (ConstantForce2D* cf = torqueSource()) cf->torque = -cf->torque;
}

void Enemy_interior_script::Explode() {
    Explosion_Force_Script::Explosion2D(transform()->position(), BlastPower, BlastRadius, kBlastMask);
    // Sprite 0 is the mine's core; the ring stays visible as the swelling blast.
    if (!MyBodySprites.empty() && MyBodySprites[0]) MyBodySprites[0]->SetEnabled(false);
    if (WORLD::instance) ++WORLD::instance->MinesExploded;
}

void Enemy_interior_script::MakeMeWall() {
    MyColor = WORLD::WallsColor;
    TagAll("Wall");
    MyTriggered = false;
    IWall = true;
    // WakeUp restores the template's spin. The pulsar's torque is left alone here.
    RotationSpeed = 0;
    ChangeMyBodySpritesColor();
    if (MyRigidbody) {
        MyRigidbody->SetVelocity({});
        MyRigidbody->SetAngularVelocity(0);
    }
}

void Enemy_interior_script::OnCollisionEnter2D(const Collision2D& c) {
    if (IWall && c.gameObject && c.gameObject->CompareTag("Enemy") && CheckVisible()) HitBySomething();
}

void Enemy_interior_script::OnTriggerEnter2D(Collider2D* other) {
    if (TypeOfInterior != InteriorType::Mine || IWall || !other || !other->CompareTag("Player")) return;
    PlayerScript* p = other->gameObject()->GetComponentInParent<PlayerScript>();
    if (!p || !p->CheckVisible()) return;
    // Entering again does not restart a running fuse. A clone arms the mine too, but returns
    // before points and challenge counts.
    MyTriggered = true;
    if (p->Clone) return;
    if (!NeedPayPoints) Points_Manager::Enemy_minePoints_Add();
    NeedPayPoints = true;
    ++Challenges_Manager::Counters.AMineCount;
}
