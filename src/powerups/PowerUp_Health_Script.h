#pragma once
#include <vector>

#include "objects/BasicObject.h"
#include "platform/scene/SceneManager.h"
#include "powerups/PowerUp_Manager.h"

class PlayerScript;

// A pickup thrown in by the world: it drifts toward the nearest player and is
// collected on contact. A health pickup gives a life back; a power-up pickup
// starts one kind, drawn at creation from what the player has discovered and
// the skill level allows (rarely it keeps changing kind while on screen). A
// target frame marks it when it first comes into view.
class PowerUp_Health_Script : public BasicObject {
public:
    static constexpr float PullForce = 15;    // once, at start-up
    static constexpr float SteerForce = 0.5f; // every physics step

    Template MyTargetFrame_anim;
    bool IsPowerUP = false;              // set by the world right after creating the pickup
    std::vector<GameObject*> Icons;      // one per kind, in kind order
    bool ShowMyPos = false;              // the target frame has been made
    float ShowMyPosTime = -1;            // seconds on screen before the frame shows; below 0: at once
    PowerUp_Manager::PowerUPType TypeOfPowerUp = PowerUp_Manager::PowerUPType::Exp;
    float PredictionFactor = 1;          // divisor of the velocity look-ahead
    int MaxPU = 0;                       // highest kind this pickup may offer
    bool RandomPU = false;               // the kind keeps changing while on screen
    float TimeToChangeRandomPU = 0.2f;

    void SetRandomShowMyPosTime();
    void ShowMyIcon();
    // The collection attempt by `playerS`; a pickup is used up at most once.
    void IDoMyBest(PlayerScript* playerS);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const Collision2D& c) override;
    void OnTriggerEnter2D(Collider2D* other) override;

    bool taken() const { return Taken; }

private:
    bool OnScreen() const;
    bool Taken = false;
};
