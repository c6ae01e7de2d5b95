#pragma once
#include <vector>

#include "platform/scene/Component.h"

class Button;
class RectTransform;
class Selectable;

// A frame that follows the button a game pad or the keys have selected.
// The frame stays hidden until something is selected, so a player who only
// uses the mouse never sees it.
class GamePadControlScript : public Component {
public:
    GamePadControlScript() { UsesSteps(kAfterFrameStep); }
    std::vector<Button*> ButtonsToControl;
    RectTransform* HighlightingFrame = nullptr;

    void OnEnable() override;
    void LateUpdate() override;
    // Puts the frame over `s`.
    void MoveFrameTo(const Selectable* s);

private:
    bool listening_ = false;
};
