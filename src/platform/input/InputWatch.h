#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/input/Input.h"

// What reached the input from outside the frames: a window's events, a
// test's presses, a runner's taps between frames. What the frame writes
// itself (the sources polled at its start, on-screen joysticks, agents in
// physics steps) comes again by itself when the same frames are played
// again, so this is all a recording of the input needs.
struct OutsideInput {
    // Keys and buttons as bit masks (bit n: KeyCode n, button n); set when
    // any changed or was pressed since the last frame.
    bool keysChanged = false, buttonsChanged = false;
    uint32_t keysHeld = 0, keysPressed = 0;
    uint32_t buttonsHeld = 0, buttonsPressed = 0;
    struct Axis {
        std::string name;
        int source = 0;
        float value = 0;
        bool operator==(const Axis&) const = default;
    };
    std::vector<Axis> axes;  // axis values written, in the order each axis's list holds them
    std::vector<PointerEvent> pointers;
    float scroll = 0;

    bool empty() const { return !keysChanged && !buttonsChanged && axes.empty() && pointers.empty() && scroll == 0; }
    void clear() { *this = OutsideInput{}; }
};
static_assert(static_cast<int>(KeyCode::Count) <= 32 && Input::kButtons <= 32, "keys and buttons fit a mask");

// Watches the running engine's input for what came from outside the frames.
class InputWatch {
public:
    // Remembers the input as a frame left it: call after the frame's end.
    void Mark();
    // What changed since Mark (what a backend's poll, or code between frames, wrote), into `out`.
    void Changes(OutsideInput& out) const;
    // Makes the input what a frame recorded with `in` found: keys and buttons
    // held as the masks say (`keysHeld`, `buttonsHeld` when unchanged this
    // frame), presses, pointers and scroll exactly those recorded, whatever
    // anything else (a window showing the replay) wrote since.
    static void Apply(const OutsideInput& in, uint32_t keysHeld, uint32_t buttonsHeld);

private:
    std::unordered_map<std::string, std::vector<std::pair<int, float>>> axes_;
    uint32_t keys_ = 0, buttons_ = 0;
};
