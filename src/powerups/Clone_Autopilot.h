#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "world/WORLD.h"

class Collider2D;
class PlayerScript;
class Transform;

// Steers a clone ball: a slow wander while it is on screen, a swim back
// toward the nearest player once it has strayed off, flight from enemies
// and a pull toward pickups within reach, never more than 0.7 of full input.
// What is near is looked at every tenth frame only; the ball moves every step.
class Clone_Autopilot : public Component {
public:
    static constexpr float Radius = 4.5f;
    static constexpr int ScanEvery = 10;       // frames
    static constexpr size_t BufferSize = 10;   // colliders considered per scan
    static constexpr float MaxInput = 0.7f;
    static constexpr float WanderSpeed = 0.3f, HomeSpeed = 0.5f;

    PlayerScript* MyControlledPlayer = nullptr;
    Transform* MyControlledPlayerTransform = nullptr;
    const uint32_t LayerMask = WORLD::Mask({WORLD::Layers::Enemy, WORLD::Layers::PowerUp});
    int FNNum = 0;
    std::vector<Collider2D*> Colliders;
    Vector3 PlayerInput, PlayerInputVelocity;
    float TimeToChangeDir = 0;
    Vector3 MainDir, TargetMainDir, TargetMainDirVelocity;
    Vector3 TargetPlayerInput;

    void OnEnable() override;
    void FixedUpdate() override;
    void ControlPlayer(float dt);

    // What one thing seen at `offset` adds to the reaction: away from an
    // enemy three times as strongly as toward a pickup, more the nearer.
    static Vector3 Reaction(Vector3 offset, bool enemy);
    // The wander target once the ball is off screen: toward `nearestPlayer` at half input.
    static Vector3 HomeHeading(Vector2 position, Vector2 nearestPlayer);
};
