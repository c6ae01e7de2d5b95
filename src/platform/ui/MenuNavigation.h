#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Selectable.h"

// Moves the UI selection by keyboard and game pad, the same way on every
// screen: an arrow key or WASD, or a stick (one of `axes`) pushed past half way,
// moves it one control (a stick moves again only after it came back near the
// centre); with nothing selected the first move selects `first`. The
// confirm keys (Return, Space) and pad button 0 press the selection.
class MenuNavigation {
public:
    // The sticks' axes (horizontal, vertical) that move the selection; the game names them.
    std::vector<std::pair<std::string, std::string>> axes;

    // A move asked for this frame, if any; true with `out` set.
    bool PollMove(MoveDirection& out);
    // PollMove, then the move through the EventSystem. True when the
    // selection changed.
    bool Step(Selectable* first);
    // The confirm key or button went down this frame.
    static bool ConfirmPressed();
    // A confirm key or button is down now (a hold on the selection).
    static bool ConfirmHeld();
    // ConfirmPressed and something selected took it.
    static bool Submit();
    // A stick already held when a screen opens does not move its selection.
    void HoldUntilReleased() { held_ = true; }

    static constexpr float PushAt = 0.5f, ReleaseBelow = 0.3f;

private:
    bool held_ = false;
};
