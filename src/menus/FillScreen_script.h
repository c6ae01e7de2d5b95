#pragma once
#include "platform/scene/Component.h"

class SpriteRenderer;

// A full-screen flash of one player's screen (a sprite that covers the
// camera's view): shown at an alpha, it decays to MinAlpha with critically
// damped smoothing and hides itself. Shows nothing while the screen-flash
// setting is off.
class FillScreen_script : public Component {
public:
    void ShowMe(float alpha, float speed);
    void SetMinAlpha() { MinAlpha = 0.05f; }
    void ResetMinAlpha() { MinAlpha = 0.0f; }

    void Awake() override;
    void Update() override;

    float alpha() const { return MyAlpha; }
    bool animating() const { return DoAnimate; }
    int shows() const { return shows_; }

private:
    float MyAlpha = 0;
    float MySpeed = 0.14f;  // smooth time of the fade-out, seconds
    float SVelocity = 0;
    float MinAlpha = 0;
    SpriteRenderer* MySpriteRenderer = nullptr;
    bool DoAnimate = false;
    int shows_ = 0;
};
