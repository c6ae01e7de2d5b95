#include "powerups/PowerUp_Manager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "progress/Points_Manager.h"
#include "world/WORLD.h"

void PowerUp_Manager::LoadPowerUpsAvailable() {
    const int v = KeyValueStore::Global().GetInt(WORLD::MyPP::PowerUpsAvailable, 0);
    PowerUpsAvailable = std::clamp(v, 0, MaxPowerUpsAvailable);
    if (PowerUpsAvailable != v)
        Debug::LogWarning("Stored PowerUpsAvailable " + std::to_string(v) + " is outside 0..6; using " +
                          std::to_string(PowerUpsAvailable));
}

int PowerUp_Manager::UpgradeLevel(PowerUPType type) {
    const int n = static_cast<int>(type);
    if (n < 0 || n >= PowerUPType_Length) return 0;
    return std::clamp(Points_Manager::PowerUPsSkillPoints[n], 0, Points_Manager::MaxPowerUPsSkillPoints);
}

bool PowerUp_Manager::StartPowerUp(PowerUPType, Vector2, PlayerScript*) { return false; }
bool PowerUp_Manager::CheckHitOnShield(Vector2) { return false; }
void PowerUp_Manager::StopSlowTime() {}

void PowerUp_Manager::ResetPowerUpsAvailable() {
    PowerUpsAvailable = 0;
    KeyValueStore::Global().SetInt(WORLD::MyPP::PowerUpsAvailable, 0);
}
