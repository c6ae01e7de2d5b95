/*
 * Shows one notice at a time: Show restarts the countdown and activates the object, and Update
 * fades it and finally deactivates it.
 */
#include "menus/Notice_script.h"

#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

void Notice_script::Show(const std::string& text) {
    if (NoticeText) {
        NoticeText->SetText(text);
        NoticeText->SetAlpha(1);
    }
    timeLeft_ = HoldSeconds + FadeSeconds;
    gameObject()->SetActive(true);
}

void Notice_script::Update() {
    timeLeft_ -= Time::unscaledDeltaTime();
    // Clamped to 1 until FadeSeconds remain; 0.25 s left gives 0.5.
    if (NoticeText) NoticeText->SetAlpha(Mathf::Clamp01(timeLeft_ / FadeSeconds));
    if (timeLeft_ <= 0) gameObject()->SetActive(false);
}
