// The schedules of health and power-up pickups and of player clones.
#include "world/WORLD.h"

void WORLD::PlayersClonesManager() {}

float WORLD::PowerUpHealthManager(float timeToPowerUpHealth, PowerUpHealthType) { return timeToPowerUpHealth; }

// The pickups themselves come with the power-ups; until then a request is
// only counted, so that chests and carabiners can already ask.
void WORLD::CreateHealth(int, Vector2, bool) { ++HealthAsked; }

void WORLD::CreatePoweUp(int, Vector2, bool) { ++PowerUpsAsked; }
