#pragma once
#include "objects/BasicObject.h"

class Boss_Script;
struct Collision2D;

// A part of a boss with a collider of its own (a blast body, a reach that
// grows when the boss opens): a freeze that finds the part freezes the boss,
// and enemy strikes on it count against the boss.
class BossScale_Script : public BasicObject {
public:
    Boss_Script* MyBoss = nullptr;  // set in the template; lives in the same object tree

    void OnEnable() override;
    void MakeMeWall() override;
    void OnCollisionEnter2D(const Collision2D& c) override;
};
