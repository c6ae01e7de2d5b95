#include "interiors/InteriorPool.h"

Basic_Wall* InteriorPool::Get(Basic_Wall::InteriorType type, Vector2, float, float, int) {
    const int t = static_cast<int>(type);
    if (t >= 0 && t < Basic_Wall::InteriorTypeCount) ++Requested[t];
    return nullptr;
}
