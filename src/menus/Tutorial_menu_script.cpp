#include "menus/Tutorial_menu_script.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "world/WORLD.h"

void Tutorial_menu_script::OnEnable() {
    // The pause hides and shows the overlay again: the set-up is the first time's.
    if (!firstEnabled_) return;
    firstEnabled_ = false;
    if (HandImage) HandImage->alpha = 0;
    if (HandShadow) HandShadow->alpha = 0;
    if (HandTransform) HandPos = HandTransform->anchoredPosition;
    // Two hands swinging in step would look like one animation drawn twice.
    if (WORLD::TotalPlayers > 1) Panim = WORLD::RandRange(0.0f, 1.0f);
}

void Tutorial_menu_script::Update() {
    const float dt = Time::deltaTime();
    if (MyTime > ShowAfter && WORLD::Tutorial) {
        FadeIn(dt);
        MayAnim = true;
    }
    MyTime += dt;
    if (MayAnim && HandTransform) {
        HandTransform->anchoredPosition = HandPos + Swing * std::sin(SwingSpeed * Panim);
        Panim += dt;
    }
    if (!WORLD::Tutorial && FadeOut(dt)) {
        gameObject()->SetActive(false);
        Destroy(this);
    }
}

void Tutorial_menu_script::FadeIn(float dt) {
    if (!HandImage || !HandShadow) return;
    if (HandImage->alpha != 1) {
        HandImage->alpha = Mathf::Clamp01(Aanim);
        Aanim += dt;
        if (HandImage->alpha == 1) Aanim = 0;  // the shadow's turn
    } else if (HandShadow->alpha != 1) {
        HandShadow->alpha = Mathf::Clamp01(Aanim);
        Aanim += dt;
    }
}

bool Tutorial_menu_script::FadeOut(float dt) {
    if (!HandImage || !HandShadow) return false;
    // Never brighter than it is: a hand caught half faded in only fades on down.
    if (HandShadow->alpha != 0) {
        HandShadow->alpha = std::min(HandShadow->alpha, 1 - Mathf::Clamp01(FadeOutSpeed * Ahanim));
        Ahanim += dt;
        if (HandShadow->alpha == 0) Ahanim = 0;  // the hand's turn
        return false;
    }
    if (HandImage->alpha == 0) return false;  // never shown
    HandImage->alpha = std::min(HandImage->alpha, 1 - Mathf::Clamp01(FadeOutSpeed * Ahanim));
    Ahanim += dt;
    return HandImage->alpha == 0;
}
