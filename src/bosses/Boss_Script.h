#pragma once
#include <cstdint>

#include "objects/BasicObject.h"

// A boss of the run. The world activates every boss the skill level unlocks
// at the run's set-up, so that it prepares itself and hides again, and shows
// it ahead of the player when its time comes. For now a shown boss stands
// where it was placed: its attacks and modes are not in the game yet.
class Boss_Script : public BasicObject {
public:
    enum class BossType : int32_t { Triangle = 0, Lazer = 1, Snake = 2, BlackHole = 3, Cube = 4, Cell = 5, SnowFlake = 6 };
    static constexpr int BossType_Length = static_cast<int>(BossType::SnowFlake) + 1;

    BossType TypeOfBoss = BossType::Triangle;

    void OnEnable() override;

    bool prepared() const { return WasInit; }
};
