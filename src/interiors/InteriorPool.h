#pragma once
#include "interiors/Basic_Wall.h"
#include "platform/core/Math.h"

// Hands out interior objects by kind. The pooled walls, mines and structures
// come with the interior pool itself; until a scene has one, nothing is
// placed and every request is only counted.
class InteriorPool {
public:
    static Basic_Wall* Get(Basic_Wall::InteriorType type, Vector2 position, float rotation, float size, int option);
    static inline int Requested[Basic_Wall::InteriorTypeCount] = {};
    static void ResetClassState() {
        for (int& r : Requested) r = 0;
    }
};
