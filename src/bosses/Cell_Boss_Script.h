#pragma once
#include "bosses/Boss_Script.h"

// The Cell: no modes and no volleys; it turns slowly all the time and drifts
// on its target joint toward a jittered point near the player it chases.
// For 5 to 10 s at a time it brakes and only jitters about the last point; a
// player who comes within 4.5 of it starts the chase again.
class Cell_Boss_Script : public Boss_Script {
public:
    Handle<Transform> MyTarget;  // the ball it chases (a clone may be destroyed while chased)
    float TimeToBrake = 10;
    bool Brake = false;
    static constexpr float Radius = 4.5f;
    static constexpr uint32_t LayerMask = 256;  // the Player layer
    bool DoNothing = false;  // no player could be chosen: it stays idle

    void OnEnable() override;
    void Update() override;
    void UpdateTarget();
    void DoUniqueThingsToMe();
};
