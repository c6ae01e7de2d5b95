#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class RectTransform;
class Selectable;

// A frame that follows the button a game pad or the keys have selected.
// The frame stays hidden until something is selected, so a player who only
// uses the mouse never sees it.
class GamePadControlScript : public Component {
public:
    GamePadControlScript() { UsesSteps(kAfterFrameStep); }
    // Buttons and sliders alike.
    std::vector<Selectable*> ButtonsToControl;
    RectTransform* HighlightingFrame = nullptr;
    // Before anything is selected the frame marks the first button (what the
    // pad's confirm button does there); screens where it does nothing hide it.
    bool FrameBeforeSelection = true;

    void OnEnable() override;
    void LateUpdate() override;
    // Marks `s`: the frame lies over it from now on, wherever its layout
    // takes it (a scrolled list, a resized or turned window).
    void MoveFrameTo(const Selectable* s);
    // The button the frame marks; null when none.
    const Selectable* marked() const { return marked_.get(); }

private:
    // The frame's place is worked out from the button's rect each frame it is
    // drawn, never kept: a place kept from when the button was marked stays
    // behind when the screen changes size.
    void PlaceFrame();
    bool listening_ = false;
    Handle<const Selectable> marked_;
};
