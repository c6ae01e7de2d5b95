/*
 * Puts the sprite at a given alpha, then damps that towards MinAlpha each frame until it is faint
 * enough to switch its own object off; ShowMe switches the object on again.
 */
#include "menus/FillScreen_script.h"

#include "platform/core/Smoothing.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "world/WORLD.h"

void FillScreen_script::Awake() { MySpriteRenderer = GetComponent<SpriteRenderer>(); }

void FillScreen_script::ShowMe(float alpha, float speed) {
    if (!WORLD::ScreenFlashes) return;
    MyAlpha = alpha;
    MySpeed = speed;
    gameObject()->SetActive(true);
    if (!MySpriteRenderer) MySpriteRenderer = GetComponent<SpriteRenderer>();
    if (MySpriteRenderer) MySpriteRenderer->color.a = MyAlpha;
    DoAnimate = true;
    ++shows_;
}

void FillScreen_script::Update() {
    if (!DoAnimate) return;
    MyAlpha = Smoothing::SmoothDamp(MyAlpha, MinAlpha, SVelocity, MySpeed, Time::deltaTime());
    if (MySpriteRenderer) MySpriteRenderer->color.a = MyAlpha;
    // The damping only approaches its target, so 0.01 counts as gone; with MinAlpha at 0.05 the
    // flash stays on.
    if (MyAlpha < 0.01f) {
        DoAnimate = false;
        gameObject()->SetActive(false);
    }
}
