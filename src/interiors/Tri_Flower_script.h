#pragma once
#include <vector>

#include "interiors/Basic_Wall.h"

// The tri-flower: a centre with six petals from the pool hinged round it. It
// stays while more than two petals are left or any is on screen, then
// dissolves. From level 9 chance makes all petals of one flower harmful.
class Tri_Flower_script : public Basic_Wall {
public:
    // The petals it woke, in order. A petal that went back to the pool is
    // dropped at the next check, so the flower never acts on a petal another
    // flower may have woken since.
    std::vector<Basic_Wall*> MyPetals;

    void WakeUp(Vector3 position, float rotation, int size, int makeItEnemy) override;
    void MyUpdate() override;

    // Whether a petal is still this flower's: awake and hinged to its body.
    bool Holds(const Basic_Wall* petal) const;
    // Level 9 and up: harmful when the draw 0..100 is below this.
    static int HarmfulBelow(int level) { return (20 * level - 160) / 16; }
};
