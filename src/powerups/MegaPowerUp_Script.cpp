/*
 * Flickers a ring of sprites by giving each segment a flag and letting its alpha chase that flag.
 * Update redraws the flags whenever a short timer runs out, then moves every alpha a step toward 0
 * or 1 on each unpaused frame, so the flags jump but the picture fades.
 */
#include "powerups/MegaPowerUp_Script.h"

#include "platform/core/Smoothing.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "world/WORLD.h"

int MegaPowerUp_Script::setCount() const {
    int n = 0;
    for (bool b : SegmentsAnim) n += b ? 1 : 0;
    return n;
}

void MegaPowerUp_Script::Start() {
    MyColor = WORLD::PowerUpColor;
    ChangeMyBodySpritesColor();
    // Matches the cleared flags, so the ring starts fully visible and fades from there.
    for (float& a : SegmentsAlpha) a = 1;
}

void MegaPowerUp_Script::Update() {
    if (WORLD::IsPause) return;
    const float dt = Time::deltaTime();
    timeToswitchSegments -= dt;
    if (timeToswitchSegments < 0) {
        switch (currentAnimation) {
            case TypeOfAnimation::Random:
                for (bool& b : SegmentsAnim) b = WORLD::RandRange(0, 100) > 50;
                break;
            case TypeOfAnimation::ChangeOne: {
                const int flips = WORLD::RandRange(1, 3);
                // The same index can come up twice, and the second flip then undoes the first.
                for (int k = 0; k < flips; ++k) {
                    const int i = WORLD::RandRange(0, SegmentCount - 1);
                    SegmentsAnim[i] = !SegmentsAnim[i];
                }
                break;
            }
            case TypeOfAnimation::invert:
                // Going upward, each flag reads its neighbour before that one is overwritten, so
                // the pattern moves down one place; the last flag keeps its value.
                for (int i = 0; i < SegmentCount - 1; ++i) SegmentsAnim[i] = SegmentsAnim[i + 1];
                break;
        }
        const int missing = min_on_segments - setCount();
        for (int k = 0; k < missing; ++k) SegmentsAnim[WORLD::RandRange(0, SegmentCount - 1)] = true;
        if (WORLD::RandRange(0, 100) > 50) currentAnimation = static_cast<TypeOfAnimation>(WORLD::RandRange(0, 2));
        // The next change comes 0.1 to 0.275 seconds later.
        timeToswitchSegments = 0.15f + WORLD::RandRange(-0.05f, 0.125f);
    }
    // Locals: the writes below cannot change them, so the spring is worked out
    // once and the colour is not read again for every segment.
    const float st = smoothTime;
    const Color base = MyColor;
    for (int i = 0; i < SegmentCount; ++i) {
        SegmentsAlpha[i] = Smoothing::SmoothDamp(SegmentsAlpha[i], SegmentsAnim[i] ? 0.0f : 1.0f, velocityA[i], st, dt);
        SpriteRenderer* s = MySegments[i];
        if (!s) continue;
        const Color c = WORLD::ChangeAlpha(base, SegmentsAlpha[i]);
        // Once a fade has settled, the sprite is no longer written to.
        if (Color::SqrDiff(s->color, c) >= 1e-10f) s->color = c;
    }
}
