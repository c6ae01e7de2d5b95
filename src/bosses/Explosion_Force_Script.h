#pragma once
#include "objects/ElementaryObject.h"
#include "platform/core/AnimationCurve.h"

class SpriteRenderer;

// The push of an explosion: every body within a radius is pushed straight
// away from a (slightly jittered) centre; walls five times harder. As an
// object (the explosion power-up) it pushes once, then plays a hollow ring
// flash and destroys itself.
class Explosion_Force_Script : public ElementaryObject {
public:
    float radius = 12;
    float power = 8000;
    uint32_t layerMask = 0;
    bool ShowExplotion = true;
    Transform* My_Exp = nullptr;   // the flash ring
    Transform* My_Mask = nullptr;  // a child of the ring: what of the ring lies inside it is not drawn
    AnimationCurve ExpAnimCurve = AnimationCurve::EaseInOut(0.3f, 0.0f, 1.0f, 1.0f);

    // Forces act over the next physics step. Returns the number of colliders pushed.
    static int Explosion2D(Vector3 position, float power, float radius, uint32_t layerMask);

    void Start() override;
    void Update() override;

    Vector3 targetExpScale() const { return TargetExpScale; }

private:
    bool FlashStep();
    SpriteRenderer* My_Exp_Sprite = nullptr;
    float AnimExpTimePosition = 0.3f;
    Vector3 StartExpScale;
    Vector3 StartMaskScale{0.5f, 0.5f, 0.5f};
    Vector3 TargetExpScale;
    bool AlreadyDoExp = false;
};
