#pragma once
#include "platform/scene/Component.h"

// A full-screen flash of one player's screen: shown at an alpha, it fades to
// nothing with critically damped smoothing. Shows nothing while the
// screen-flash setting is off.
class FillScreen_script : public Component {
public:
    void ShowMe(float alpha, float smoothTime);
    void Update() override;
    float alpha() const { return alpha_; }
    int shows() const { return shows_; }

private:
    float alpha_ = 0;
    float velocity_ = 0;
    float smoothTime_ = 0.15f;
    int shows_ = 0;
};
