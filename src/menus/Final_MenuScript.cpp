/*
 * Plays the medal, ring and text animation on top of the panel's own fade. OnEnable sets the
 * wording and the clock back to 0, and Update advances it. Animate derives every scale and alpha
 * from that clock alone, so showing the screen again replays it from the start.
 */
#include "menus/Final_MenuScript.h"

#include <cmath>

#include "menus/MenuLayout.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void Final_MenuScript::OnEnable() {
    FadingPanel::OnEnable();
    using L = Locally_Manager::LType;
    using Case = Locally_Text_Script::CaseType;
    if (ContinueText)
        ContinueText->SetText(MenuLayout::Row(L::Congratulations) + "\n" + MenuLayout::Row(L::ThanksForPlaying, Case::UPPER) +
                              "\n" + MenuLayout::Row(L::Feedback));
    MenuLayout::FitWidth(ContinueText, ContinueText ? ContinueText->fontSize : 0);
    AnimTime = 0;
    // Poses everything for time 0 at once, so the medal starts at scale 0 and not at its laid-out
    // size.
    Animate();
}

void Final_MenuScript::Update() {
    AnimTime += Time::deltaTime();
    Animate();
    FadingPanel::Update();
}

void Final_MenuScript::Animate() {
    const float t = AnimTime;
    if (Medal) {
        // Overshoots a little and settles, like a thing set down with a bounce.
        const float x = Mathf::Clamp01(t / PopTime) - 1;
        // x runs from -1 to 0: the scale starts at 0, peaks near 1.1 at about 0.35 s and ends at
        // exactly 1.
        const float s = 1 + 2.70158f * x * x * x + 1.70158f * x * x;
        Medal->transform()->SetLocalScale({s, s, 1});
    }
    for (int k = 0; k < Rings; ++k) {
        if (!MedalRings[k]) continue;
        // The rings start once the medal is up, a third of a period apart.
        const float since = t - PopTime - RingPeriod * static_cast<float>(k) / Rings;
        // The fraction of the current period: ring 1 starts at 1.2 s, so at 3.9 s it is 1.5
        // periods in and its phase is 0.5.
        const float phase = since < 0 ? 0 : since / RingPeriod - std::floor(since / RingPeriod);
        const float s = 1 + 1.4f * phase;
        MedalRings[k]->transform()->SetLocalScale({s, s, 1});
        MedalRings[k]->SetAlpha(since < 0 ? 0 : 0.5f * (1 - phase));
    }
    if (ContinueText) {
        const float a = Mathf::Clamp01((t - TextDelay) / TextFade);
        ContinueText->SetAlpha(a);
        const float s = 0.92f + 0.08f * a * (2 - a);
        ContinueText->transform()->SetLocalScale({s, s, 1});
    }
}
