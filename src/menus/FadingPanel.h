#pragma once
#include "menus/BasicUI.h"

// A panel that fades in each time it is shown and fades out and closes when
// asked: the whole behaviour of the screens that have no animation of their
// own yet.
//
// A panel the keys and pads can work (a NavigationScope on its own object)
// has them from when it is shown until it is asked to close, not while it
// fades out: the next press belongs to what lies under it (a box pressed
// twice would answer twice).
class FadingPanel : public BasicUI {
public:
    void OnEnable() override {
        if (!MyCanvasGroup) GetMyCanvasGroup();
        shouldFadeOutAndClose = false;
        if (keysOnShow) Keys(true);
    }
    void Update() override {
        if (shouldFadeOutAndClose)
            FadeOutAndClose();
        else
            FadeIn();
    }
    void PleaseFadeOutAndClose() override {
        BasicUI::PleaseFadeOutAndClose();
        Keys(false);
    }
    bool closing() const { return shouldFadeOutAndClose; }

protected:
    // Opens or closes the panel's NavigationScope, when it has one.
    void Keys(bool open);
    // A screen that opens its keys later than it is shown (once its buttons
    // have faded in) clears it.
    bool keysOnShow = true;
};
