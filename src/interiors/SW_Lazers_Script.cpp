/*
 * Drives a ring of lasers outward while blinking them, then shuts them down and destroys the ring.
 * SetMe rewinds the whole state and lights the lasers; Update then advances the curve, places the
 * lasers from it, and handles both blinking and the ending at the blink switches.
 */
#include "interiors/SW_Lazers_Script.h"

#include "bosses/Lazer_Script.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "world/WORLD.h"

void SW_Lazers_Script::OnEnable() {
    if (!WasInit) Init();
}

void SW_Lazers_Script::Init() {
    WasInit = true;
    FindMyTransformAndOthersElementary();
    MyLazersTransform.clear();
    for (Lazer_Script* l : MyLazers) MyLazersTransform.push_back(l ? l->transform() : nullptr);
}

void SW_Lazers_Script::SetMe(Vector2 pos, float rot) {
    // SetMe may run before OnEnable, so whichever comes first does the setup.
    if (!WasInit) Init();
    for (Lazer_Script* l : MyLazers) {
        if (!l) continue;
        l->LLength = LazersMinLen;
        l->LTWidth = LazersLTWidth;
        l->transform()->SetLocalPosition({LazersMinPos, 0.035f, 0});
        l->turn_on();
    }
    AnimCurvePos = 0;
    collapsing_ = false;
    transform()->SetPosition({pos.x, pos.y, 0});
    transform()->SetRotation(rot);
    lazerBlinkTime = 1.8f;
    lazerBlink = false;
}

// Clamped because AnimCurvePos keeps growing past 1 while the ring waits to collapse.
float SW_Lazers_Script::Progress() const { return Mathf::Clamp01(AnimCurve.Evaluate(AnimCurvePos)); }

void SW_Lazers_Script::Place(float c) {
    for (Lazer_Script* l : MyLazers) {
        if (!l) continue;
        // Halfway along the curve a laser sits at x = -3.66 with length 0.74; its patch is moved
        // to stay at that length.
        l->transform()->SetLocalPosition({LazersMinPos + (LazersMaxPos - LazersMinPos) * c, 0.035f, 0});
        l->LLength = LazersMinLen + (LazersMaxLen - LazersMinLen) * c;
        if (l->MyPatch) l->MyPatch->SetLocalPosition({0, l->LLength, 0});
    }
}

void SW_Lazers_Script::Update() {
    if (WORLD::IsPause) return;
    const float dt = Time::deltaTime();
    AnimCurvePos += dt * 0.125f;
    Place(Progress());
    lazerBlinkTime -= dt;
    if (lazerBlinkTime >= 0) return;
    // A collapsing laser is never lit again.
    for (Lazer_Script* l : MyLazers) {
        if (!l || collapsing_) continue;
        if (lazerBlink)
            l->make_enabled();
        else
            l->make_disabled();
    }
    lazerBlinkTime = lazerBlink ? maxLazerEnabledTime : maxLazerDisabledTime;
    lazerBlink = !lazerBlink;
    // The end is tested only at a blink switch, so although the curve is complete at 8 s, the
    // collapse begins at the switch near 9 s.
    if (AnimCurvePos <= 1) return;
    bool collapsed = false;
    for (Lazer_Script* l : MyLazers)
        if (l) {
            // turn_off is called once per laser; later switches only look for totalOff, and the
            // first laser to report it ends the whole ring.
            if (!collapsing_) l->turn_off();
            collapsed = collapsed || l->totalOff;
        }
    collapsing_ = true;
    if (collapsed || MyLazers.empty()) Destroy(gameObject());
}
