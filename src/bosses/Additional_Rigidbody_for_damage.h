#pragma once
#include "objects/BasicObject.h"

struct Collision2D;

// A separate physical part of an object (a blade, an arm) that passes
// freezing and hits from enemies on to the object it belongs to.
class Additional_Rigidbody_for_damage : public BasicObject {
public:
    BasicObject* MyMaster = nullptr;  // set in the template; lives in the same object tree

    void OnEnable() override;
    void MakeMeWall() override;
    void OnCollisionEnter2D(const Collision2D& c) override;
};
