#pragma once
#include <cstdint>

#include "objects/BasicObject.h"

// A harmful beam. Turned on, it first shows for one second as a wide faint
// stripe behind everything, narrowing to its working width; then it is
// solid, drawn over the players and hurts on contact. Turned off, it
// collapses and hides. An infinite laser runs across the whole screen and
// starts at the screen edge when its origin lies off screen; a statical one
// has a fixed length and a round cap at its tip. A frozen laser is a
// harmless wall-coloured stripe.
//
// The beam (MyBody) starts at the laser's origin and runs along its up
// direction: its local scale x is the width, y the length. The harmful
// collider is the first of MyColliders; MyBodySprites are the beam and cap.
class Lazer_Script : public BasicObject {
public:
    enum class LazerType : int32_t { infinite = 0, statical = 1 };

    LazerType TypeOfLazer = LazerType::infinite;
    Transform* MyBody = nullptr;
    Transform* MyPatch = nullptr;  // the cap of a statical laser
    float LLength = 1;             // beam length, world units
    float LTWidth = 1;             // working width, world units
    float TimeToReady = 0;         // seconds of warning left; 0 or less: solid
    bool totalOff = false;         // collapsed and hidden
    // The object whose freezing the laser follows (a boss). A freeze that
    // reaches the laser alone is passed on to it, so that the laser thaws
    // with its owner instead of staying a wall for the rest of the run.
    BasicObject* MyOwner = nullptr;

    static constexpr float Border = 0.1f;  // world units beyond the screen edge
    static constexpr float WarningWidth = 2.5f;  // warning stripe width, in working widths

    void OnEnable() override;
    void Update() override;

    void Init();
    void turn_on();
    void turn_off();
    void make_enabled();
    void make_disabled();
    void MakeMeWall() override;
    void MakeMeNorm();
    void GetPosOnScreen();
    void AnimMe();

    bool alreadyTurnOn() const { return AlreadyTurnOn; }
    bool imaWall() const { return ImaWall; }
    bool collapsing() const { return RemoveAlreadyStart; }
    // On, warmed up and not collapsing: the only state in which it can hurt.
    bool solid() const { return AlreadyTurnOn && TimeToReady <= 0 && !RemoveAlreadyStart; }
    float warningWidth() const { return LWidth; }
    // The harmful collider can touch a ball right now.
    bool harmful() const;

private:
    void Recolour();
    Collider2D* Harmful() const { return MyColliders.empty() ? nullptr : MyColliders[0]; }
    void SetSpritesLayer(int layer, int order);

    Vector3 MyBodyDefPos;
    float ScreenHeight = 0, ScreenWidth = 0;
    float LWidth = 1;
    Vector2 LLengthVelocity;
    bool AlreadyTurnOn = false;
    bool ImaWall = false;
};
