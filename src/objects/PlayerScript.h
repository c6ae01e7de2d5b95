#pragma once
#include <string>

#include "objects/BasicObject.h"
#include "platform/core/AnimationCurve.h"
#include "platform/core/ClassState.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "powerups/PowerUp_Manager.h"

class CircleCollider2D;
class WORLD;
class GameObject;

// The player's ball: steered by its joystick axes in physics steps, loses one
// of three lives per enemy contact, shows the health lost as a growing inner
// disc, blinks while briefly invincible, dies at once in lava, bursts into
// debris at its last life and can be revived.
class PlayerScript : public BasicObject {
public:
    static constexpr float SpeedNorm = 8.0f;          // units per second at full input
    static constexpr float SpeedForSlowTime = 12.0f;
    static constexpr float DefColliderRadius = 0.23000000417232513f;
    // The axes player `player` steers with ("HorizontalPL0", "VerticalPL0", ...).
    static StickAxes AxesOf(int player);

    Transform* MyMask = nullptr;
    AnimationCurve HealthAnimCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);  // read at 10 × seconds
    Template MyOddsTemplate;
    GameObject* MyTrail = nullptr;
    int MyNum = 0;
    bool InvincibleMode = false;
    bool Clone = false;
    float inputHorizontal = 0, inputVertical = 0;
private:
    // Class-wide values; ResetAllClassState() puts them back to these defaults.
    struct ClassWide {
        bool HitByLava = false;
    };
    static inline ClassState<ClassWide> state_;

public:
    static inline bool& HitByLava = state_.value.HitByLava;

    void Awake() override;
    void Start() override { PlayerStart(); }
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const Collision2D& c) override;
    void OnTriggerStay2D(Collider2D* other) override;

    void PlayerStart();
    void SetAppearedAnim() { AppearedAnim = true; }
    void Controls();
    void Move();
    void MakeSpeedForSlowTime() { Speed = SpeedForSlowTime; }
    void MakeSpeedNorm() { Speed = SpeedNorm; }
    void MakeMeEnemy();
    void MakeMeNorm();
    void DontForgetTurnOnMyCollider();
    void ChangeRadiusOfMyCollider(float r);
    void ResetRadiusOfMyCollider() { ChangeRadiusOfMyCollider(DefColliderRadius); }
    void ChangeMeByMyHealth();
    void AnimMyHealth();
    void CollisionCheck(GameObject* gm);
    void HitBySomething(Vector2 dir);
    void LastLive();
    void Revive();
    bool PowerUp(PowerUp_Manager::PowerUPType typeOfPowerUp, Vector2 pos);
    bool Healing();
    void DoVibrare();

    int maxLives() const { return MyMaxLives; }
    float speed() const { return Speed; }
    bool iamEnemyNow() const { return IamEnemyNow; }
    PowerUp_Manager* powerUpManager() const { return PowerUpM; }
    Vector3 targetMaskScale() const { return TargetMaskScale; }

private:
    int MyMaxLives = 3;
    float Speed = 8;
    WORLD* World = nullptr;
    Vector2 V_hit;
    PowerUp_Manager* PowerUpM = nullptr;
    CircleCollider2D* MyCircleCollider = nullptr;
    bool IamEnemyNow = false;
    bool NeedTurnOnMyCollider = false;
    InputAxis HorizontalAxis = "Horizontal", VerticalAxis = "Vertical";
    Vector3 TargetMaskScale, StartMaskScale;
    float AnimMaskTimePosition = 0;
    float LastCollisionCheckTime = -1000;
};
