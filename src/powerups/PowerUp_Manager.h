#pragma once
#include "platform/core/ClassState.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class PlayerScript;

// One per ball: starts power-ups and keeps their timers. The six kinds and
// their effects arrive with the pickups; until then no power-up starts and
// no shield layer exists.
class PowerUp_Manager : public Component {
public:
    enum class PowerUPType : int32_t { Exp = 0, SlowTime = 1, Freeze = 2, Field = 3, TurnToEnemy = 4, Halo = 5 };
    static constexpr int PowerUPType_Length = static_cast<int>(PowerUPType::Halo) + 1;
    static constexpr int MaxPowerUpsAvailable = PowerUPType_Length;

private:
    // Class-wide values; ResetAllClassState() puts them back to these defaults.
    struct ClassWide {
        int PowerUpsAvailable = 0;
    };
    static inline ClassState<ClassWide> state_;

public:
    // Kinds the player has discovered, 0..6, kept under "PowerUpsAvailable";
    // pickups and the upgrade menu offer only these (and the next one).
    static inline int& PowerUpsAvailable = state_.value.PowerUpsAvailable;
    // Reads PowerUpsAvailable from the store, clamped to 0..6 (default 0).
    static void LoadPowerUpsAvailable();
    // Part of the progress reset: no kind discovered, stored as such.
    static void ResetPowerUpsAvailable();
    // The bought upgrade level of `type`, 0..4 (0 for a kind out of range).
    static int UpgradeLevel(PowerUPType type);

    bool StartPowerUp(PowerUPType type, Vector2 pos, PlayerScript* ball);
    // True when a halo shield layer takes the hit from `dir`.
    bool CheckHitOnShield(Vector2 dir);
    void StopSlowTime();
};
