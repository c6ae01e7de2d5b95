/*
 * Moves one fade value towards 1 or 0 by a damped step per call and copies it to the canvas group,
 * so callers repeat FadeIn or FadeOut each frame.
 */
#include "menus/BasicUI.h"

#include "platform/core/Smoothing.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"

void BasicUI::GetMyCanvasGroup() {
    MyCanvasGroup = GetComponent<CanvasGroup>();
    if (MyCanvasGroup) MyCanvasGroup->alpha = 0;
}

void BasicUI::FadeIn() {
    if (sAlpha >= 1) return;
    sAlpha = Smoothing::SmoothDamp(sAlpha, 1.0f, animsalphavelocity, fadeSpeed, Time::deltaTime());
    if (MyCanvasGroup) MyCanvasGroup->alpha = sAlpha;
}

bool BasicUI::FadeOut() {
    if (sAlpha > 0) {
        sAlpha = Smoothing::SmoothDamp(sAlpha, 0.0f, animsalphavelocity, fadeSpeed, Time::deltaTime());
        if (MyCanvasGroup) MyCanvasGroup->alpha = sAlpha;
    }
    // Damping slows down near its target, so anything below 0.01 already counts as gone.
    return sAlpha < 0.01f;
}

void BasicUI::FadeOutAndClose() {
    if (FadeOut()) gameObject()->SetActive(false);
}
