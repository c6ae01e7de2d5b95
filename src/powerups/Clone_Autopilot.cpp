/*
 * Turns what lies near a ball into movement inputs, one physics step at a time. A periodic scan
 * sums a push or pull per collider, while a timer picks a base heading. The two are blended,
 * smoothed, capped and written into the PlayerScript found in OnEnable, without which each step
 * returns early.
 */
#include "powerups/Clone_Autopilot.h"

#include "objects/PlayerScript.h"
#include "platform/core/Smoothing.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/GameObject.h"

void Clone_Autopilot::OnEnable() {
    FNNum = WORLD::RandRange(0, 99);
    MyControlledPlayer = GetComponent<PlayerScript>();
    MyControlledPlayerTransform = transform();
    Colliders.reserve(BufferSize);
}

void Clone_Autopilot::FixedUpdate() {
    if (WORLD::IsPause || !MyControlledPlayer) return;
    ControlPlayer(Time::deltaTime());
}

// Strength falls linearly to zero at Radius: a pickup 1.5 away pulls with 3, an enemy there pushes
// with 9. An offset of nearly zero has no direction and adds nothing.
Vector3 Clone_Autopilot::Reaction(Vector3 offset, bool enemy) {
    const float d = offset.magnitude();
    const Vector3 u = d > 1e-5f ? offset / d : Vector3{};
    const float w = Radius - d;
    return enemy ? u * (-3.0f * w) : u * w;
}

Vector3 Clone_Autopilot::HomeHeading(Vector2 position, Vector2 nearestPlayer) {
    return Vector3(nearestPlayer - position).normalized() * HomeSpeed;
}

void Clone_Autopilot::ControlPlayer(float dt) {
    const Vector3 P = MyControlledPlayerTransform->position();
    // FNNum staggers the scans of different clones: with 37, one runs when FrameCount ends in 3.
    // Between scans the last TargetPlayerInput stays in force.
    if ((FNNum + WORLD::FrameCount) % ScanEvery == 0) {
        TargetPlayerInput = {};
        Colliders = Physics2D::Get().OverlapCircleAll(P.xy(), Radius, LayerMask);
        if (Colliders.size() > BufferSize) Colliders.resize(BufferSize);
        for (Collider2D* c : Colliders) {
            if (!c) continue;
            TargetPlayerInput += Reaction(c->transform()->position() - P, c->CompareTag("Enemy"));
        }
    }
    MainDir = Smoothing::SmoothDamp(MainDir, TargetMainDir, TargetMainDirVelocity, 1.0f, dt);
    // Normalizing keeps only the direction of the sum: the lengths of heading and reaction weigh
    // them against each other.
    PlayerInput = Smoothing::SmoothDamp(PlayerInput, (MainDir + TargetPlayerInput).normalized(), PlayerInputVelocity, 0.35f, dt);
    // The length is found once: past the cap, PlayerInput / length is PlayerInput.normalized().
    if (const float length = PlayerInput.magnitude(); length > MaxInput) PlayerInput = PlayerInput / length * MaxInput;
    MyControlledPlayer->inputHorizontal = PlayerInput.x;
    MyControlledPlayer->inputVertical = PlayerInput.y;

    TimeToChangeDir -= dt;
    if (TimeToChangeDir < 0) {
        TimeToChangeDir = static_cast<float>(WORLD::RandRange(1, 5));
        if (MyControlledPlayer->CheckVisible()) {
            const Vector3 r{WORLD::RandRange(-1.0f, 1.0f), WORLD::RandRange(-1.0f, 1.0f), 0};
            TargetMainDir = r.normalized() * WORLD::RandRange(0.0f, WanderSpeed);
        } else if (const WORLD* w = WORLD::instance) {
            // With no player found, the previous heading stays until the timer next runs out.
            if (const Transform* nearest = w->GetNearestPlayerTransform(P.xy()))
                TargetMainDir = HomeHeading(P.xy(), nearest->position().xy());
        }
    }
}
