#pragma once
#include "platform/scene/Component.h"

class CanvasGroup;

// The base of every panel that fades in while it is open and fades out
// before it closes: the fade value drives the alpha of the panel's canvas
// group, and with it everything inside the panel.
class BasicUI : public Component {
public:
    float fadeSpeed = 0.05f;  // smooth time of the fade, seconds

    // Takes the panel's canvas group and makes it transparent; subclasses
    // call it when first enabled.
    void GetMyCanvasGroup();
    void FadeIn();
    // True once the panel is (nearly) transparent.
    bool FadeOut();
    void FadeOutAndClose();
    // A panel may do more when asked to close (the revive offer shuts its buttons).
    virtual void PleaseFadeOutAndClose() { shouldFadeOutAndClose = true; }

    float alpha() const { return sAlpha; }

protected:
    CanvasGroup* MyCanvasGroup = nullptr;
    float sAlpha = 0;
    float animsalphavelocity = 0;
    bool shouldFadeOutAndClose = false;
};
