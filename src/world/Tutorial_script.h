#pragma once
#include "world/WORLD.h"

// The world of the tutorial scene: the run is set up as usual, then only the
// balls' headings and the cameras move. Nothing is thrown, placed, scheduled
// or offered, and the run clock stands still.
class Tutorial_script : public WORLD {
public:
    void OnEnable() override;
    void Update() override;
};
