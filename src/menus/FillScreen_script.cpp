#include "menus/FillScreen_script.h"

#include "platform/core/Smoothing.h"
#include "platform/core/Time.h"
#include "world/WORLD.h"

void FillScreen_script::ShowMe(float alpha, float smoothTime) {
    if (!WORLD::ScreenFlashes) return;
    alpha_ = alpha;
    velocity_ = 0;
    smoothTime_ = smoothTime;
    ++shows_;
}

void FillScreen_script::Update() {
    if (alpha_ <= 0) return;
    alpha_ = Smoothing::SmoothDamp(alpha_, 0.0f, velocity_, smoothTime_, Time::unscaledDeltaTime());
    if (alpha_ < 0.001f) alpha_ = 0;
}
