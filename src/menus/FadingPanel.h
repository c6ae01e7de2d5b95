#pragma once
#include "menus/BasicUI.h"

// A panel that fades in each time it is shown and fades out and closes when
// asked: the whole behaviour of the screens that have no animation of their
// own yet.
class FadingPanel : public BasicUI {
public:
    void OnEnable() override {
        if (!MyCanvasGroup) GetMyCanvasGroup();
        shouldFadeOutAndClose = false;
    }
    void Update() override {
        if (shouldFadeOutAndClose)
            FadeOutAndClose();
        else
            FadeIn();
    }
    bool closing() const { return shouldFadeOutAndClose; }
};
