#pragma once
#include "menus/Challenges_menuScript.h"

// The three challenges on the pause screen, read only: as the slots stand
// whenever the pause opens, with no reward, animation or fade. A challenge
// done in the running run shows an empty check at half alpha until the run's
// challenge screen pays it. Hidden at skill level 0, where none can be done.
class Challenges_mini_menuScript : public Challenges_menuScript {
public:
    Challenges_mini_menuScript() { UsesSteps(0); }
    void OnEnable() override;
    void Update() override {}
};
