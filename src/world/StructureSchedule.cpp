// The schedules of walls, structures, bosses and lava. They place pieces from
// the interior pool; a scene without one places nothing.
#include "interiors/InteriorPool.h"
#include "world/WORLD.h"

void WORLD::WallsManager() {}
void WORLD::BossManager() {}
void WORLD::LavaManager() {}

void WORLD::CreateThisInterior(int type, float nearLimit, float farLimit, GameObject*, bool) {
    (void)nearLimit;
    (void)farLimit;
    InteriorPool::Get(static_cast<Basic_Wall::InteriorType>(type), {}, 0, -1, 0);
}
