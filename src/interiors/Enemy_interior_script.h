#pragma once
#include "interiors/Basic_Wall.h"

class ConstantForce2D;

// The harmful interior objects. A mine arms when a player enters its sensor,
// blinks for its fuse and explodes; a pulsar is spun by a steady torque that
// reverses now and then. Frozen (MakeMeWall) either is a plain wall piece:
// a frozen mine never explodes and a frozen pulsar no longer reverses. Lava
// does not harm them.
class Enemy_interior_script : public Basic_Wall {
public:
    float StartMyTimer = 2.5f;     // mine fuse after arming, seconds
    Transform* MyBody = nullptr;   // the visible body; the blast grows it

    static constexpr float BlastPower = 3000, BlastRadius = 6;
    static constexpr float BlastScale = 11;  // MyBody's scale at the height of the blast

    void WakeUp(Vector3 position, float rotation, int size, int isEnemy) override;
    void MyUpdate() override;
    void MakeMeWall() override;
    void OnCollisionEnter2D(const Collision2D& c) override;
    void OnTriggerEnter2D(Collider2D* other) override;

    bool myTriggered() const { return MyTriggered; }
    bool iWall() const { return IWall; }
    bool needPayPoints() const { return NeedPayPoints; }
    float myTimer() const { return MyTimer; }
    ConstantForce2D* torqueSource() const;

protected:
    float MyTimer = 0;  // mine: fuse left after arming; pulsar: seconds to the next reversal
    bool MyTriggered = false;
    Vector2 Evelocity;
    bool IWall = false;
    bool NeedPayPoints = false;  // this wake's mine point has been counted

private:
    void Explode();
    // The armed mine's fuse and the pulsar's reversal, kept out of MyUpdate so
    // that the step of a mine nobody touched stays short.
    [[gnu::noinline]] void CountDownToBlast(float dt);
    [[gnu::noinline]] void TurnPulsarAround();
    // What the template gave, so that no wake inherits the spin of an earlier one.
    float templateTorque_ = 0;
    int templateRotationSpeed_ = 0;
    bool templateKnown_ = false;
};
