#pragma once
#include "interiors/Basic_Wall.h"

// The grid cover: a square of 3 × 3 (mostly) or 4 × 4 blocks turned by one
// random angle. It is only a builder: it takes its blocks from the pool, lays
// them out and goes back to the pool in the same frame, never showing
// itself; the blocks then live as ordinary interior walls.
class RCover_script : public Basic_Wall {
public:
    static constexpr float spacing = 0.7f;  // between neighbouring blocks, world units

    void WakeUp(Vector3 position, float rotation, int size, int makeItEnemy) override;

    // Blocks the last wake asked for (9 or 16) and those the pool gave.
    int lastGridSide() const { return side_; }
    int lastBlocksPlaced() const { return placed_; }

private:
    int side_ = 0, placed_ = 0;
};
