#pragma once
#include <vector>

#include "objects/ElementaryObject.h"
#include "platform/core/AnimationCurve.h"

class Lazer_Script;

// The wave eye's laser ring: short lasers round the eye that warm up for a
// second, travel outward for 8 s while blinking off 0.6 s and on 1.2 s, then
// collapse; the ring destroys itself once they have.
class SW_Lazers_Script : public ElementaryObject {
public:
    std::vector<Lazer_Script*> MyLazers;  // children of the ring, each on its own spoke
    std::vector<Transform*> MyLazersTransform;
    AnimationCurve AnimCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);  // progress over the ring's life
    float AnimCurvePos = 0;  // seconds / 8

    static constexpr float LazersMinPos = -1.0925f, LazersMaxPos = -6.22f;  // a laser's local x
    static constexpr float LazersMinLen = 0.225f, LazersMaxLen = 1.25f;     // its length
    static constexpr float LazersLTWidth = 0.14f;  // working width, world units
    static constexpr float maxLazerEnabledTime = 1.2f, maxLazerDisabledTime = 0.6f;
    float lazerBlinkTime = 1.8f;  // seconds to the next blink switch
    bool lazerBlink = false;      // the next switch turns the lasers on

    void OnEnable() override;
    void Update() override;
    void SetMe(Vector2 pos, float rot);

    // Progress 0..1 of the ring along its curve.
    float Progress() const;

private:
    void Init();
    void Place(float c);
    bool collapsing_ = false;
};
