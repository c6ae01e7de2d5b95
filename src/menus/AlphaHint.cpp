/*
 * Show and Hide load the countdown TimeTo together with a start and an end alpha, and MyUpdate
 * runs it down, fading only once less than one second is left. Hide's countdown starts at 1, so it
 * has no delay.
 */
#include "menus/AlphaHint.h"

#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

void AlphaHint::SetOwner(GameObject* owner) {
    Owner = owner;
    OwnerText = owner ? owner->GetComponent<Text>() : nullptr;
    if (Owner) Owner->SetActive(false);
}

void AlphaHint::SetAlpha(float a) {
    if (OwnerText) OwnerText->color.a = a;
}

float AlphaHint::textAlpha() const { return OwnerText ? OwnerText->color.a : 0.0f; }

void AlphaHint::Show() {
    if (Owner) Owner->SetActive(true);
    SetAlpha(0);
    HintAlphaFrom = 0;
    HintAlphaTo = 0.625f;
    AlreadyShown = false;
    TimeTo = TimeTotal;
}

void AlphaHint::Hide() {
    if (AlreadyShown) return;
    AlreadyShown = true;
    TimeTo = 1;
    HintAlphaFrom = 0.625f;
    HintAlphaTo = 0;
}

void AlphaHint::MyUpdate() {
    if (TimeTo <= 0) return;
    if (TimeTo < 1) {
        // With TimeTotal at 1.8 the fade is complete when TimeTo reaches about 0.44, some 0.56 s
        // after it began.
        const float t = Mathf::Clamp01((1 - TimeTo) * TimeTotal);
        SetAlpha(HintAlphaFrom + (HintAlphaTo - HintAlphaFrom) * t);
    }
    TimeTo -= Time::deltaTime();
    if (TimeTo <= 0 && AlreadyShown && Owner) Owner->SetActive(false);
}
