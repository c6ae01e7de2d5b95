#pragma once
#include "platform/scene/SceneManager.h"

class InteriorPool;

// Builders of the interior objects, one per Basic_Wall::InteriorType, and
// the pool counts of each. The counts cover what the structures take from the
// pool: a 4 × 4 grid cover is 16 blocks, a tri-flower six petals, a path ten dots.
namespace InteriorTemplates {
// A plain wall bar, 0.3 wide and 3 long at scale 1 (its local y is its length).
constexpr float WallWidth = 0.3f, WallLength = 3.0f;
// The probe's corner points reach this far beyond a wall's footprint, so
// that two walls are never built touching.
constexpr float ProbeMargin = 0.15f;

// Every template and count, in enumeration order.
void Fill(InteriorPool& pool);
Template For(int interiorType);
int Count(int interiorType);

// The world's placement probe: a bare transform with two corner points at
// opposite corners of a wall's footprint (plus the margin).
GameObject* WallBuilder();
}  // namespace InteriorTemplates
