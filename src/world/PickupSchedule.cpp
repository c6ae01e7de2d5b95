// The schedules of health and power-up pickups and of player clones.
#include "world/WORLD.h"

void WORLD::PlayersClonesManager() {}

float WORLD::PowerUpHealthManager(float timeToPowerUpHealth, PowerUpHealthType) { return timeToPowerUpHealth; }
