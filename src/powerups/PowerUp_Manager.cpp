/*
 * Turns a collected pickup into an effect and later takes the effect back. StartPowerUp acts at
 * once for explosion and freeze, and for the other kinds sets timers that DoPowerUps counts down
 * each frame, undoing the effect at zero. The slowdown has a timer per ball for that ball's speed
 * and a shared one for the game's time scale; the first manager to update in a frame runs the
 * shared step, and LateUpdate clears the flag for the next. Game over or the ball's death cuts the
 * ball's own effects short through EndEffects.
 */
#include "powerups/PowerUp_Manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/SoundLibrary.h"
#include "bosses/Area_Indicator_Script.h"
#include "bosses/Explosion_Force_Script.h"
#include "menus/FillScreen_script.h"
#include "objects/BasicObject.h"
#include "objects/PlayerScript.h"
#include "platform/core/Log.h"
#include "platform/core/Smoothing.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/KeyValueStore.h"
#include "powerups/Halo_Shield_Script.h"
#include "progress/Points_Manager.h"
#include "world/WORLD.h"

const char* PowerUp_Manager::KindName(PowerUPType type) {
    // Indexed by the enum's value, so the names must stay in the order of PowerUPType.
    static const char* const kNames[PowerUPType_Length] = {"Exp", "Time", "Freeze", "Field", "TurnToEnemy", "HoloShield"};
    const int n = static_cast<int>(type);
    return n >= 0 && n < PowerUPType_Length ? kNames[n] : "?";
}

void PowerUp_Manager::LoadPowerUpsAvailable() {
    const int v = KeyValueStore::Global().GetInt(WORLD::MyPP::PowerUpsAvailable, 0);
    // Only the value in memory is corrected: a stored 9 becomes 6 here and the store keeps 9 until
    // something writes it.
    PowerUpsAvailable = std::clamp(v, 0, MaxPowerUpsAvailable);
    if (PowerUpsAvailable != v)
        Debug::LogWarning("Stored PowerUpsAvailable " + std::to_string(v) + " is outside 0..6; using " +
                          std::to_string(PowerUpsAvailable));
}

void PowerUp_Manager::ResetPowerUps() {
    PowerUpsAvailable = 0;
    GetNewPowerUp = false;
    KeyValueStore::Global().SetInt(WORLD::MyPP::PowerUpsAvailable, 0);
}

int PowerUp_Manager::UpgradeLevel(PowerUPType type) {
    const int n = static_cast<int>(type);
    // Checked before the lookup, since the number indexes the array of skill points.
    if (n < 0 || n >= PowerUPType_Length) return 0;
    return std::clamp(Points_Manager::PowerUPsSkillPoints[n], 0, Points_Manager::MaxPowerUPsSkillPoints);
}

// A manager without a ball counts as the player's, not as a clone's.
bool PowerUp_Manager::IsClone() const { return MyPlayer && MyPlayer->Clone; }

bool PowerUp_Manager::fieldShown() const { return Field_Sphere && Field_Sphere->gameObject()->activeSelf(); }

void PowerUp_Manager::Start() {
    // Clears a time scale left from before. If the shared slowdown is still running, the next
    // DoPowerUpsForAll sets it again.
    Time::SetTimeScale(1);
    Time::SetFixedDeltaTime(FixedTimeSteps);
    if (Field_Sphere) Field_Sphere->SetLocalScale({0.1f, 0.1f, 0});
    LoadPowerUpsAvailable();
    if (Halo_Shield) Halo_Shield->MyPlayer = MyPlayer;
}

bool PowerUp_Manager::StartPowerUp(PowerUPType type, Vector2 pos, PlayerScript* ball) {
    const int n = static_cast<int>(type);
    const float L = static_cast<float>(UpgradeLevel(type));
    // Without a ball given, the manager's own is used; both may be null, hence the tests below.
    PlayerScript* p = ball ? ball : MyPlayer;
    bool result = false;
    switch (type) {
        case PowerUPType::Exp:
            WORLD::PauseMakingEnemies += 1;
            if (Explosion) {
                GameObject* e = Instantiate(Explosion, {pos.x, pos.y, 0});
                // Level 0 reaches 4 units, level 2 reaches 6; the freeze uses the same sum.
                if (auto* force = e->GetComponent<Explosion_Force_Script>()) force->radius = L + FreezRadius;
                e->transform()->SetRotation(static_cast<float>(WORLD::RandRange(0, 180)));
            } else {
                Debug::LogError("PowerUp_Manager: no explosion template");
            }
            result = true;
            break;
        case PowerUPType::Time:
            // A clone uses the pickup up without slowing anything, since the result is true either
            // way.
            if (!IsClone()) {
                // Time left is kept and added to: 0.5 s left at level 1 gives 0.5 + 1 + 1 = 2.5 s.
                // The max drops a negative remainder, so it cannot shorten the new time.
                TimeInSlowTime = std::max(TimeInSlowTime, 0.0f) + MaxTimeInSlowTime + L;
                TimeInSlowTimeGlobal = std::max(TimeInSlowTimeGlobal, 0.0f) + MaxTimeInSlowTime + L;
                if (p) p->MakeSpeedForSlowTime();
            }
            result = true;
            break;
        case PowerUPType::Freeze: {
            const float radius = L + FreezRadius;
            // The flash is only for show; with flashes switched off the freeze works the same.
            if (WORLD::ScreenFlashes && AreaIndicator) {
                GameObject* flash = Instantiate(AreaIndicator, {pos.x, pos.y, 0});
                if (auto* a = flash->GetComponent<Area_Indicator_Script>()) a->SetMe(pos, radius, PlayerMaskSprite);
            }
            const std::vector<Collider2D*> found = Physics2D::Get().OverlapCircleAll(
                pos, radius, WORLD::Mask({WORLD::Layers::Enemy, WORLD::Layers::Wall}));
            WORLD::PauseMakingEnemies += 1;
            // Colliders whose object carries no BasicObject are passed over.
            for (Collider2D* c : found)
                if (BasicObject* b = c->gameObject()->GetComponent<BasicObject>()) b->MakeMeWall();
            result = true;
            break;
        }
        case PowerUPType::Field:
            WORLD::PauseMakingEnemies += 1;
            if (Field_Sphere) Field_Sphere->gameObject()->SetActive(true);
            // With 1.5 s left at level 1 this gives 1.5 + 5 + 2 = 8.5 s. That is above 2 again, so
            // a sphere already shrinking grows back.
            TimeForField = std::max(TimeForField, 0.0f) + MaxTimeForField + 2 * L;
            result = true;
            break;
        case PowerUPType::TurnToEnemy:
            if (p) p->MakeMeEnemy();
            if (Halo_Shield) Halo_Shield->ChangeColorOfShield(WORLD::EnemyColor);
            TimeForTurnToEnemy = std::max(TimeForTurnToEnemy, 0.0f) + MaxTimeForTurnToEnemy + 2 * L;
            result = true;
            break;
        case PowerUPType::HoloShield:
            // The one valid kind that can be refused: with no room for another layer the result
            // stays false and the pickup is not used up.
            if (Halo_Shield && Halo_Shield->IfCanAddMoreLayers()) {
                Halo_Shield->AddShieldLayer();
                // Assigned, not added, because the timer belongs to the outermost layer: a new
                // layer starts with its full time, 7 s at level 2.
                TimeForHoloShield = MaxTimeForHoloShield + 2 * L;
                result = true;
            }
            break;
        default:
            Debug::LogWarning("StartPowerUp: no power-up kind " + std::to_string(n));
            break;
    }
    // Touching the first undiscovered kind discovers it, whether it took effect or not.
    if (n >= PowerUpsAvailable && PowerUpsAvailable < MaxPowerUpsAvailable) {
        // With 2 kinds discovered, 0 and 1 are known, and taking kind 2 makes it 3. The count is
        // stored at once, so that the reload in Start reads the same number.
        PowerUpsAvailable += 1;
        GetNewPowerUp = true;
        KeyValueStore::Global().SetInt(WORLD::MyPP::PowerUpsAvailable, PowerUpsAvailable);
    }
    if (result) {
        Show_PowerUp();
        if (WORLD::instance && n >= 0 && n < PowerUPType_Length) ++WORLD::instance->PowerUpsStarted[n];
    }
    return result;
}

bool PowerUp_Manager::CheckHitOnShield(Vector2 dir) {
    if (!Halo_Shield || !Halo_Shield->CheckHitOnShield(dir)) return false;
    if (WORLD::instance) ++WORLD::instance->ShieldBlocks;
    return true;
}

void PowerUp_Manager::StopSlowTime() {
    TimeInSlowTime = 0;
    // Ends the shared slowdown as well; the time scale then eases back in DoPowerUpsForAll instead
    // of jumping.
    TimeInSlowTimeGlobal = 0;
    if (PowerUp_Screen) PowerUp_Screen->ResetMinAlpha();
    if (MyPlayer) MyPlayer->MakeSpeedNorm();
}

void PowerUp_Manager::Show_PowerUp() {
    if (!IsClone() && PowerUp_Screen) PowerUp_Screen->ShowMe(0.1f, 0.15f);
}

void PowerUp_Manager::Update() {
    DoPowerUps();
    // Without this flag each ball's manager would take its own dt off the shared timer, and two
    // balls would halve the slowdown.
    if (!alreadyUpdatedForAll) {
        alreadyUpdatedForAll = true;
        DoPowerUpsForAll();
    }
}

void PowerUp_Manager::DoPowerUps() {
    const float dt = Time::deltaTime();
    // 1: this ball's share of the slowdown
    if (!IsClone() && !WORLD::IsPause && TimeInSlowTime > 0) {
        if (PowerUp_Screen) PowerUp_Screen->SetMinAlpha();
        TimeInSlowTime -= dt;
        if (TimeInSlowTime <= 0) {
            if (PowerUp_Screen) PowerUp_Screen->ResetMinAlpha();
            // Undoes MakeSpeedForSlowTime from StartPowerUp.
            if (MyPlayer) MyPlayer->MakeSpeedNorm();
            TimeInSlowTime = 0;
        }
    }
    // 2: the field grows quickly and follows its curve down in the last 2 s
    if (TimeForField > 0) {
        if (Field_Sphere) {
            float s;
            if (TimeForField > 2) {
                s = Smoothing::SmoothDamp(Field_Sphere->localScale().x, 1.0f, TimeForFieldVelocity, 0.05f, dt);
            } else {
                // The curve runs from 0 to 1 over the last 2 s. With 1 s left it is read at 0.5
                // and gives 0.5, so the scale is 1 - 0.45 = 0.55; at the end it arrives at the
                // idle 0.1.
                const float c = Mathf::Clamp01(Field_SphereAnimCurve.Evaluate(1.0f - TimeForField / 2.0f));
                s = 1.0f - 0.9f * c;
            }
            Field_Sphere->SetLocalScale({s, s, 0});
        }
        TimeForField -= dt;
    } else if (fieldShown()) {
        // Reached in the first frame after the timer ran out or EndEffects zeroed it.
        Field_Sphere->SetLocalScale({0.1f, 0.1f, 0});
        Field_Sphere->gameObject()->SetActive(false);
    }
    // 3: the enemy form, blinking before it ends
    if (TimeForTurnToEnemy > 0) {
        TimeForTurnToEnemy -= dt;
        // Tested before the blink, so the last change of colour is the return to normal.
        if (TimeForTurnToEnemy <= 0) {
            if (MyPlayer) MyPlayer->MakeMeNorm();
            if (Halo_Shield) Halo_Shield->ChangeColorOfShield(WORLD::PlayerColor);
        } else if (TimeForTurnToEnemy < BlinkBeforeEnd && MyPlayer) {
            MyPlayer->ChangeMyBodySpritesColor(WORLD::BoolWink() ? WORLD::EnemyColor : WORLD::PlayerColor);
        }
    }
    // 4: the outer shield layer expires; the next one gets a fresh time
    if (TimeForHoloShield > 0) {
        TimeForHoloShield -= dt;
        if (TimeForHoloShield <= 0) {
            if (Halo_Shield) {
                Halo_Shield->RemoveShieldLayer();
                // Layers expire one after another: two of them at level 0 last 3 s and then
                // another 3 s.
                if (Halo_Shield->layers() > 0)
                    TimeForHoloShield =
                        MaxTimeForHoloShield + 2 * static_cast<float>(UpgradeLevel(PowerUPType::HoloShield));
            }
        } else if (TimeForHoloShield < BlinkBeforeEnd && Halo_Shield) {
            Halo_Shield->WinkShield();
        }
    }
    // 5
    if (Halo_Shield) Halo_Shield->Anim();
    // 6
    if (WORLD::IsGameOver && !IsClone()) EndEffects();
}

void PowerUp_Manager::EndEffects() {
    // The enemy form ends with its timer: a ball revived later must not keep
    // the enemy colour and tag.
    if (TimeForTurnToEnemy > 0 || (MyPlayer && MyPlayer->iamEnemyNow())) {
        if (MyPlayer) MyPlayer->MakeMeNorm();
        if (Halo_Shield) Halo_Shield->ChangeColorOfShield(WORLD::PlayerColor);
    }
    TimeForTurnToEnemy = 0;
    TimeForHoloShield = 0;
    // Only the timer is cleared here; hiding the sphere is left to the next DoPowerUps or to
    // OnDisable. The slowdown timers are not touched.
    TimeForField = 0;
    if (Halo_Shield) Halo_Shield->ResetAll();
    // Shield layers widen the ball's collider, so its radius goes back once they are gone.
    if (MyPlayer) MyPlayer->ResetRadiusOfMyCollider();
}

void PowerUp_Manager::OnDisable() {
    // A dead ball's manager no longer runs its frame step, so its effects end
    // here; the ball's death is what ends the run.
    if (!IsClone() && MyPlayer && MyPlayer->MyLives <= 0) {
        EndEffects();
        // DoPowerUps would normally hide the sphere, but it no longer runs for a disabled manager.
        if (fieldShown()) {
            Field_Sphere->SetLocalScale({0.1f, 0.1f, 0});
            Field_Sphere->gameObject()->SetActive(false);
        }
    }
}

void PowerUp_Manager::DoPowerUpsForAll() {
    if (WORLD::IsPause) return;
    const float dt = Time::deltaTime();
    if (TimeInSlowTimeGlobal > 0) {
        Time::SetTimeScale(SlowTimeScale);
        // The step shrinks with the time scale, 0.5 x 0.02 = 0.01 game seconds, which keeps the
        // number of physics steps per real second the same.
        Time::SetFixedDeltaTime(Time::timeScale() * FixedTimeSteps);
        if (SoundLibrary::instance) SoundLibrary::instance->GoPitch = true;
        TimeInSlowTimeGlobal = std::max(TimeInSlowTimeGlobal - dt, 0.0f);
    } else if (Time::timeScale() != 1) {
        // SlowTimeVelocity carries the smoothing from frame to frame; it is shared because the
        // time scale is.
        const float s = Smoothing::SmoothDamp(Time::timeScale(), 1.0f, SlowTimeVelocity, 0.5f, dt);
        Time::SetTimeScale(s);
        Time::SetFixedDeltaTime(s * FixedTimeSteps);
        if (SoundLibrary::instance) SoundLibrary::instance->GoPitch = false;
    }
}

void PowerUp_Manager::FixedUpdate() {
    if (WORLD::IsPause || TimeForField <= 0 || !fieldShown()) return;
    HoldEnemiesOffBySphere();
}

void PowerUp_Manager::HoldEnemiesOffBySphere() {
    // The sphere is solid to enemies: what enters it is turned back out.
    const Vector2 c = Field_Sphere->position().xy();
    // Follows the current scale, so a sphere at 0.55 holds enemies off at 0.66 units.
    const float r = FieldSphereRadius * Field_Sphere->localScale().x;
    for (Collider2D* col : Physics2D::Get().OverlapCircleAll(c, r, WORLD::Mask({WORLD::Layers::Enemy}))) {
        Rigidbody2D* rb = col->attachedRigidbody();
        if (!rb || rb->bodyType != RigidbodyType2D::Dynamic) continue;
        Vector2 out = rb->position() - c;
        // A body right at the centre has no outward direction, so up is chosen to avoid
        // normalising a zero vector.
        if (out.sqrMagnitude() < 1e-10f) out = {0, 1};
        out = out.normalized();
        Vector2 v = rb->velocity();
        const float in = Vector2::Dot(v, out);
        // Mirrors the inward part only. With out = (1, 0) and v = (-3, 1), in is -3 and v becomes
        // (3, 1); the push below makes it (3.5, 1). A body already moving outward just gets the
        // push.
        if (in < 0) v = v - out * (2.0f * in);
        rb->SetVelocity(v + out * 0.5f);
    }
}
