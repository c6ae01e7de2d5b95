#pragma once
#include <cstdint>

#include "platform/core/AnimationCurve.h"
#include "platform/core/ClassState.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneManager.h"

class PlayerScript;
class Halo_Shield_Script;
class FillScreen_script;
class SpriteRenderer;
class Transform;

// One per ball: starts the power-ups the ball picks up, scales their
// strength and duration by the kind's upgrade level, counts their timers
// down and undoes them. The slowdown acts on the whole game and is run once
// a frame for all managers together. Also keeps how many kinds the player
// has discovered, which decides what pickups offer.
class PowerUp_Manager : public Component {
public:
    enum class PowerUPType : int32_t { Exp = 0, Time = 1, Freeze = 2, Field = 3, TurnToEnemy = 4, HoloShield = 5 };
    static constexpr int PowerUPType_Length = static_cast<int>(PowerUPType::HoloShield) + 1;
    static constexpr int MaxPowerUpsAvailable = PowerUPType_Length;
    static const char* KindName(PowerUPType type);  // "Exp", "Time", ...; "?" outside the six

    static constexpr float MaxTimeForField = 5;        // seconds at level 0, 2 more per level
    static constexpr float SlowTimeScale = 0.5f;
    static constexpr float MaxTimeInSlowTime = 1;      // game seconds at level 0, 1 more per level
    static constexpr float FixedTimeSteps = 0.02f;     // the physics step at normal speed
    static constexpr float FreezRadius = 4.0f;         // at level 0, 1 more per level (also the explosion's)
    static constexpr float MaxTimeForTurnToEnemy = 3;  // seconds at level 0, 2 more per level
    static constexpr float MaxTimeForHoloShield = 3;   // seconds a layer lasts at level 0, 2 more per level
    static constexpr float BlinkBeforeEnd = 0.8f;      // seconds of warning blink before an effect ends
    static constexpr float FieldSphereRadius = 1.2f;   // world units at full size

    // ---- scene references ------------------------------------------------------
    PlayerScript* MyPlayer = nullptr;
    Template Explosion;                           // copied for Exp
    Template AreaIndicator;                       // copied for Freeze
    Transform* Field_Sphere = nullptr;            // a child of the ball; hidden at scale 0.1 when idle
    AnimationCurve Field_SphereAnimCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);  // shrink over the last 2 s
    Halo_Shield_Script* Halo_Shield = nullptr;
    FillScreen_script* PowerUp_Screen = nullptr;  // flashes on pickup, tints during the slowdown
    SpriteRenderer* PlayerMaskSprite = nullptr;   // handed to the freeze's area flash

    // ---- timers (seconds; idle at 0 or below) ----------------------------------
    float TimeForField = 0, TimeForFieldVelocity = 0;
    float TimeInSlowTime = 0;
    float TimeForTurnToEnemy = 0;
    float TimeForHoloShield = 0;

private:
    // Class-wide values; ResetAllClassState() puts them back to these defaults.
    struct ClassWide {
        int PowerUpsAvailable = 0;
        bool GetNewPowerUp = false;
        float TimeInSlowTimeGlobal = 0;  // game seconds of the slowdown left
        float SlowTimeVelocity = 0;      // smoothing state of the recovery
        bool alreadyUpdatedForAll = false;  // the slowdown's step ran this frame
    };
    static inline ClassState<ClassWide> state_;

public:
    // Kinds discovered, 0..6, kept under "PowerUpsAvailable"; pickups offer
    // these and the next one.
    static inline int& PowerUpsAvailable = state_.value.PowerUpsAvailable;
    // A new kind was found; the upgrade menu has not shown it yet.
    static inline bool& GetNewPowerUp = state_.value.GetNewPowerUp;
    static inline float& TimeInSlowTimeGlobal = state_.value.TimeInSlowTimeGlobal;
    static inline float& SlowTimeVelocity = state_.value.SlowTimeVelocity;
    static inline bool& alreadyUpdatedForAll = state_.value.alreadyUpdatedForAll;
    // Reads PowerUpsAvailable from the store, clamped to 0..6 (default 0).
    static void LoadPowerUpsAvailable();
    // Part of the progress reset: no kind discovered, stored as such.
    static void ResetPowerUps();
    // The bought upgrade level of `type`, 0..4 (0 for a kind out of range).
    static int UpgradeLevel(PowerUPType type);

    // Starts a power-up picked up at `pos` by `ball` (this manager's ball).
    // True when it took effect: only then is the pickup used up.
    bool StartPowerUp(PowerUPType type, Vector2 pos, PlayerScript* ball);
    // True when a halo shield layer takes the hit from `dir`.
    bool CheckHitOnShield(Vector2 dir);
    // Ends this ball's slowdown at once.
    void StopSlowTime();
    void Show_PowerUp();
    void DoPowerUps();
    static void DoPowerUpsForAll();

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override { alreadyUpdatedForAll = false; }
    void OnDisable() override;

    bool fieldShown() const;

private:
    bool IsClone() const;
    // The ball's effects end with the run (or with the ball).
    void EndEffects();
    void HoldEnemiesOffBySphere();
};
