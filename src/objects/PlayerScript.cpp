/*
 * Steers the ball in physics steps and turns contacts into lost lives, effects and finally death.
 * Both contact callbacks lead to CollisionCheck, which passes a real hit to HitBySomething; that
 * takes the life, resizes the mask and calls LastLive when none is left, while lava goes to
 * LastLive directly. Update only animates and runs the timers. A clone shares the damage path but
 * takes no input and leaves the statistics, challenge counters and game over alone.
 */
#include "objects/PlayerScript.h"

#include <cmath>

#include "audio/SoundLibrary.h"
#include "bosses/Explosion_Force_Script.h"
#include "objects/EnemyScript.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "powerups/Vibration_Manager.h"
#include "progress/Challenges_Manager.h"
#include "progress/Points_Manager.h"
#include "progress/Stats_Manager.h"
#include "world/WORLD.h"

namespace {
constexpr uint32_t kPushMask = WORLD::Mask({WORLD::Layers::Player, WORLD::Layers::Enemy, WORLD::Layers::Wall});
}

// The axis names are built from MyNum as it stands now; changing MyNum later does not change the
// steering.
void PlayerScript::Awake() {
    MyRigidbody = GetComponent<Rigidbody2D>();
    const StickAxes axes = AxesOf(MyNum);
    HorizontalAxis = axes.horizontal;
    VerticalAxis = axes.vertical;
}

StickAxes PlayerScript::AxesOf(int player) {
    const std::string n = std::to_string(player);
    return {"HorizontalPL" + n, "VerticalPL" + n};
}

void PlayerScript::PlayerStart() {
    V_hit = {};
    MyLives = MyMaxLives;
    MyTransform = transform();
    MyCircleCollider = GetComponent<CircleCollider2D>();
    ResetRadiusOfMyCollider();
    IamEnemyNow = false;
    // The flag tells how the run ended: a clone starting late in a run must not clear it.
    if (!Clone) HitByLava = false;
    MaxTimeToInvincibleByHit = TimeToInvincibleByHit = 1;
    MyColor = WORLD::PlayerColor;
    if (AppearedAnim) {
        MyScale = {1, 1};
        transform()->SetLocalScale({0, 0, 0});
    }
    if (WORLD::PlayerTrail && !Clone) {
        if (MyTrail)
            MyTrail->SetActive(true);
        else
            Debug::LogError("MyTrail == null");
    }
    World = WORLD::instance;
    PowerUpM = GetComponent<PowerUp_Manager>();
    MyCollider = GetComponent<Collider2D>();
    InvincibleMode = false;
    // FixedUpdate never steers a clone, yet LastLive uses these inputs for clones too, so they get
    // a value here.
    inputHorizontal = Input::GetAxis(HorizontalAxis);
    inputVertical = Input::GetAxis(VerticalAxis);
    FindMyTransformAndOthersElementary();
}

void PlayerScript::Update() {
    if (WORLD::IsPause) return;
    AnimMyHealth();
    ManageInvincible(true);
    DoAppearedAnim();
}

// Game over stops the steering only; a collider that MakeMeNorm switched off is still switched on
// again.
void PlayerScript::FixedUpdate() {
    if (WORLD::IsPause) return;
    if (!WORLD::IsGameOver && !Clone) Controls();
    DontForgetTurnOnMyCollider();
}

void PlayerScript::Controls() {
    inputHorizontal = Input::GetAxis(HorizontalAxis);
    inputVertical = Input::GetAxis(VerticalAxis);
    Move();
}

void PlayerScript::Move() {
    if (!MyRigidbody) return;
    const float dt = Time::deltaTime();
    const Vector2 p = MyRigidbody->position();
    // The step starts from the body's position and treats the axes separately. At speed 8, full
    // input and a step of 0.02 s, the ball moves 0.16 units along that axis.
    MyRigidbody->MovePosition(p + Vector2{Speed * inputHorizontal * dt, Speed * inputVertical * dt});
}

// The tag makes other balls take this one for an enemy, while IamEnemyNow keeps its own
// CollisionCheck from costing it lives.
void PlayerScript::MakeMeEnemy() {
    MyColor = WORLD::EnemyColor;
    ChangeMyBodySpritesColor();
    IamEnemyNow = true;
    gameObject()->tag = "Enemy";
}

void PlayerScript::MakeMeNorm() {
    MyColor = WORLD::PlayerColor;
    ChangeMyBodySpritesColor();
    gameObject()->tag = "Player";
    // The collider goes off until the next FixedUpdate so that present contacts end. Objects still
    // touching then begin a new contact and raise OnCollisionEnter2D under the normal rules.
    if (MyCollider) MyCollider->SetEnabled(false);
    NeedTurnOnMyCollider = true;
    IamEnemyNow = false;
}

void PlayerScript::DontForgetTurnOnMyCollider() {
    if (IamEnemyNow || !NeedTurnOnMyCollider) return;
    if (MyCollider) MyCollider->SetEnabled(true);
    NeedTurnOnMyCollider = false;
}

void PlayerScript::ChangeRadiusOfMyCollider(float r) {
    // Game over resets the radius every frame; only a change reshapes the fixture.
    if (!MyCircleCollider || MyCircleCollider->radius == r) return;
    MyCircleCollider->radius = r;
    MyCircleCollider->Rebuild();
}

void PlayerScript::ChangeMeByMyHealth() {
    const float lost = 1.0f - static_cast<float>(MyLives) / static_cast<float>(MyMaxLives);
    // The factor under the root comes to a quarter, so the scale is the root of the lost share and
    // the disc's area grows evenly with the damage. With 2 of 3 lives the scale is about 0.58,
    // with 1 about 0.82, with 0 it is 1. The max keeps the root valid if the lives exceed the
    // maximum.
    const float s = 2.0f * std::sqrt(std::max(lost, 0.0f) * 0.7853982f / 3.1415927f);
    TargetMaskScale = {s, s, s};
    // Starting from the present scale lets a second hit during the animation go on without a jump.
    StartMaskScale = MyMask ? MyMask->localScale() : Vector3{};
    AnimMaskTimePosition = 0;
}

void PlayerScript::AnimMyHealth() {
    if (MyMask && (MyMask->localScale() - TargetMaskScale).sqrMagnitude() >= 1e-10f) {
        // With the default curve, which ends at 1, the factor of 10 makes the change last 0.1 s.
        AnimMaskTimePosition += Time::deltaTime() * 10.0f;
        const float c = Mathf::Clamp01(HealthAnimCurve.Evaluate(AnimMaskTimePosition));
        MyMask->SetLocalScale(StartMaskScale + (TargetMaskScale - StartMaskScale) * c);
    }
    if (Clone) return;  // challenge counters are the player's
    // The counter measures one unbroken stretch at a single life; any other number of lives resets
    // it.
    if (MyLives == 1)
        Challenges_Manager::Counters.TimeWithOneHealth += Time::deltaTime();
    else
        Challenges_Manager::Counters.TimeWithOneHealth = 0;
}

void PlayerScript::OnCollisionEnter2D(const Collision2D& c) {
    if (c.gameObject) CollisionCheck(c.gameObject);
}

void PlayerScript::OnTriggerStay2D(Collider2D* other) {
    if (!other) return;
    if (other->CompareTag("Lava")) {
        // Lava bypasses HitBySomething, so neither the shield, InvincibleMode nor the pause after
        // a hit saves the ball.
        LastLive();
        HitByLava = true;
        if (World) World->Show_Hit(MyNum);
    } else if (other->CompareTag("Enemy")) {
        // This repeats while the overlap lasts, so a ball that stays inside an enemy trigger can
        // be hit again once InvincibleByHit is cleared.
        CollisionCheck(other->gameObject());
    }
}

void PlayerScript::CollisionCheck(GameObject* gm) {
    if (InvincibleByHit || !gm) return;
    if (!Clone) {
        if (Time::time() - LastCollisionCheckTime < 0.2f) return;
        LastCollisionCheckTime = Time::time();
        const std::string& n = gm->name;
        auto& k = Challenges_Manager::Counters;
        // Touches are counted before the tests below, so they count even while the ball is an
        // enemy itself. The first matching name wins.
        if (n.find("bomb") != std::string::npos) ++k.TouchBombCount;
        else if (n.find("mine") != std::string::npos) ++k.TouchMineCount;
        else if (n.find("Lazer") != std::string::npos) ++k.TouchLazerCount;
        else if (n.find("Boss") != std::string::npos) ++k.TouchBossCount;
    }
    if (IamEnemyNow || !gm->CompareTag("Enemy")) return;
    // The direction runs from the ball to the enemy: it pushes the enemy away and also tells the
    // shield and the camera shake where the hit came from.
    const Vector2 d = (gm->transform()->position().xy() - transform()->position().xy()).normalized();
    if (Rigidbody2D* rb = gm->GetComponent<Rigidbody2D>()) rb->AddForce(d * (2800.0f * 0.5f));
    if (EnemyScript* e = gm->GetComponent<EnemyScript>()) e->HitPlayer();
    HitBySomething(d);
}

void PlayerScript::HitBySomething(Vector2 dir) {
    // The shield is asked first; a hit it takes costs no life and starts no invincibility.
    if (PowerUpM && PowerUpM->CheckHitOnShield(dir)) return;
    MyLives -= 1;
    if (InvincibleMode && MyLives <= 0) MyLives = 1;
    ChangeMeByMyHealth();
    InvincibleByHit = true;
    if (!Clone) {
        Stats_Manager::Add("HLost");
        ++Challenges_Manager::Counters.PlayerDamage;
        V_hit = dir;
        Vibration_Manager::DoVibrate(Vibration_Manager::VibrateType::Low);
        if (SoundLibrary::instance) {
            SoundLibrary::instance->PlayerHit();
            SoundLibrary::instance->PlaySound(SoundLibrary::SoundType::PlayerHitSound, transform()->position().xy());
        }
        if (World) {
            World->ShakeCamByPlayerHit(MyNum, V_hit);
            World->Show_Hit(MyNum);
        }
    }
    if (MyLives <= 0) LastLive();
}

void PlayerScript::LastLive() {
    // A ball already dead this frame (two lethal contacts in one step) dies once.
    if (!gameObject()->activeSelf()) return;
    MyLives = 0;
    const Vector3 p = transform()->position();
    // The ball is switched off before the explosion, which also tests the player layer, and this
    // is what makes a second call return early.
    gameObject()->SetActive(false);
    if (MyOddsTemplate) Instantiate(MyOddsTemplate, p, static_cast<float>(WORLD::RandRange(0, 319)));
    const float r = WORLD::RandRange(5.0f, 10.0f);
    // The centre is shifted against the steering, by 0.1 to 0.2 units at full input, so the push
    // leans the way the ball was going.
    Explosion_Force_Script::Explosion2D(p - Vector3{inputHorizontal, inputVertical, 0} / r,
                                        static_cast<float>(WORLD::RandRange(800, 1200)), 5, kPushMask);
    // Detached with its world position kept, the trail is no longer hidden along with the inactive
    // ball.
    if (MyTrail) MyTrail->transform()->SetParent(nullptr, true);
    if (!Clone) {
        if (World) World->GameOver();
        Vibration_Manager::DoVibrate(Vibration_Manager::VibrateType::Hi);
    }
}

void PlayerScript::Revive() {
    MyLives = 1;
    InvincibleByHit = true;
    TimeToInvincibleByHit = 2;
    ChangeMeByMyHealth();
    // The blast comes while the ball is still inactive, clearing the space around it before it
    // returns.
    Explosion_Force_Script::Explosion2D(transform()->position(), 1500, 5, kPushMask);
    if (MyTrail) {
        MyTrail->transform()->SetParent(transform(), false);
        // LastLive left the trail in world space, so its local offset must be zeroed to bring it
        // back to the ball.
        MyTrail->transform()->SetLocalPosition({0, 0, 0});
    }
    gameObject()->SetActive(true);
}

// False means that nothing was started, and then no points or counters change. A clone gets the
// effect but no credit.
bool PlayerScript::PowerUp(PowerUp_Manager::PowerUPType typeOfPowerUp, Vector2 pos) {
    if (!PowerUpM || !PowerUpM->StartPowerUp(typeOfPowerUp, pos, this)) return false;
    if (Clone) return true;
    Points_Manager::PowerUPsPoints_Add(static_cast<int>(typeOfPowerUp));
    Stats_Manager::Add("PUColl");
    ++Challenges_Manager::Counters.PowerUpsCount;
    return true;
}

// At full health nothing changes and the result is false.
bool PlayerScript::Healing() {
    if (MyLives >= MyMaxLives) return false;
    MyLives += 1;
    ChangeMeByMyHealth();
    if (Clone) return true;
    if (World) World->Show_Healing(MyNum);
    Stats_Manager::Add("HColl");
    ++Challenges_Manager::Counters.HealthCount;
    return true;
}

void PlayerScript::DoVibrare() { Vibration_Manager::DoVibrate(Vibration_Manager::VibrateType::Low); }
