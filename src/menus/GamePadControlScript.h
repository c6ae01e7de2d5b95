#pragma once
#include <vector>

#include "platform/scene/Component.h"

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
    // Puts the frame over `s`.
    void MoveFrameTo(const Selectable* s);

private:
    bool listening_ = false;
};
