#pragma once
#include "interiors/Basic_Wall.h"

// A wall placed in a scene by hand. It does the wall's frame work itself,
// also while the game is paused; no pool holds it, so when it is destroyed or
// left far behind it simply stays where it is (shrunk, if destroyed).
class Wall_Not_From_Pool : public Basic_Wall {
public:
    void OnEnable() override;
    void Update() override;
};
