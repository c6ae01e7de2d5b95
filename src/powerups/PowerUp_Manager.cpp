#include "powerups/PowerUp_Manager.h"

bool PowerUp_Manager::StartPowerUp(PowerUPType, Vector2, PlayerScript*) { return false; }
bool PowerUp_Manager::CheckHitOnShield(Vector2) { return false; }
void PowerUp_Manager::StopSlowTime() {}
