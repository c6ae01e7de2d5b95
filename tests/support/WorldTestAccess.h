#pragma once
#include "world/WORLD.h"

// The world's private class-wide values that tests set up or read back.
struct WorldTestAccess {
    static float& TimeForRevive() { return WORLD::TimeForRevive; }
};
