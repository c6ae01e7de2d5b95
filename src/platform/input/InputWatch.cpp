/*
 * Records what changed in the input between two frames and puts it back on playback. Mark copies
 * the axes and held masks, and Changes compares the live state with that copy. Changes and Apply
 * both work on the pointer queue, so they belong before BeginFrame, which empties it.
 */
#include "platform/input/InputWatch.h"

namespace {
template <size_t N>
uint32_t Mask(const bool (&flags)[N]) {
    // Flags 0 and 2 set give 1 + 4 = 5.
    uint32_t m = 0;
    for (size_t i = 0; i < N; ++i)
        if (flags[i]) m |= 1u << i;
    return m;
}
template <size_t N>
void Unmask(uint32_t m, bool (&flags)[N]) {
    for (size_t i = 0; i < N; ++i) flags[i] = (m >> i) & 1u;
}
}  // namespace

void InputWatch::Mark() {
    const Input::State& s = Input::S();
    for (const auto& [name, list] : s.axes) axes_[name] = list;
    keys_ = Mask(s.keys);
    buttons_ = Mask(s.buttons);
}

void InputWatch::Changes(OutsideInput& out) const {
    out.clear();
    const Input::State& s = Input::S();
    out.keysHeld = Mask(s.keys);
    out.keysPressed = Mask(s.keyPressed);
    // A quick tap of Space leaves the held mask as it was, but its pressed mask is 2, so it still
    // counts as a change.
    out.keysChanged = out.keysHeld != keys_ || out.keysPressed != 0;
    out.buttonsHeld = Mask(s.buttons);
    out.buttonsPressed = Mask(s.buttonPressed);
    out.buttonsChanged = out.buttonsHeld != buttons_ || out.buttonsPressed != 0;
    if (!out.keysChanged) out.keysHeld = out.keysPressed = 0;
    if (!out.buttonsChanged) out.buttonsHeld = out.buttonsPressed = 0;
    static const std::vector<std::pair<int, float>> kNone;
    for (const auto& [name, list] : s.axes) {
        const auto it = axes_.find(name);
        const auto& before = it == axes_.end() ? kNone : it->second;
        // Lists only grow at the end, so index i is the same source in both; a new source is
        // reported even at 0.
        for (size_t i = 0; i < list.size(); ++i)
            if (i >= before.size() || list[i] != before[i]) out.axes.push_back({name, list[i].first, list[i].second});
    }
    out.pointers = s.pointerQueue;
    out.scroll = s.scroll;
}

void InputWatch::Apply(const OutsideInput& in, uint32_t keysHeld, uint32_t buttonsHeld) {
    Input::State& s = Input::S();
    // Written straight to the arrays, since SetKey would work out presses of its own from the old
    // state.
    Unmask(in.keysChanged ? in.keysHeld : keysHeld, s.keys);
    Unmask(in.keysChanged ? in.keysPressed : 0u, s.keyPressed);
    Unmask(in.buttonsChanged ? in.buttonsHeld : buttonsHeld, s.buttons);
    Unmask(in.buttonsChanged ? in.buttonsPressed : 0u, s.buttonPressed);
    for (const OutsideInput::Axis& a : in.axes) Input::SetAxis(a.name, a.value, a.source);
    s.pointerQueue = in.pointers;
    s.scroll = in.scroll;
}
