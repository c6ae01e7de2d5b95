/*
 * Holds the input state that sources and backends write and the game reads. A frame starts with
 * BeginFrame, which hands over the queued pointer events and then runs the sources; EndFrame drops
 * presses and scroll but leaves held keys, buttons and axis values standing. Apart from the
 * pointer frame counter everything lives in one State, so Reset forgets the sources too.
 */
#include "platform/input/Input.h"

#include <algorithm>

float Input::GetAxis(const InputAxis& axis) {
    State& s = S();
    if (axis.stamp_ != s.stamp.value()) {
        // Reading never adds the axis: the map's order is what a replay records.
        const auto it = s.axes.find(axis.name_);
        if (it == s.axes.end()) return 0.0f;
        axis.values_ = &it->second;
        axis.stamp_ = s.stamp.value();
    }
    float sum = 0;
    for (const auto& [src, v] : *axis.values_) sum += v;
    // Sources giving 0.8 and 0.7 sum to 1.5 and read as 1; 1 and -1 cancel to 0.
    return std::clamp(sum, -1.0f, 1.0f);
}

void Input::SetAxis(const InputAxis& axis, float value, int source) {
    if (value != value) value = 0;  // NaN reads as 0
    // std::clamp lets NaN through, and one stored NaN would make the whole sum in GetAxis NaN,
    // hence the check before it.
    value = std::clamp(value, -1.0f, 1.0f);
    State& s = S();
    if (axis.stamp_ != s.stamp.value()) {
        axis.values_ = &s.axes[axis.name_];
        axis.stamp_ = s.stamp.value();
    }
    auto& list = *axis.values_;
    for (auto& [src, v] : list)
        if (src == source) {
            v = value;
            return;
        }
    list.emplace_back(source, value);
}

bool Input::GetButton(int b) { return b >= 0 && b < kButtons && S().buttons[b]; }
bool Input::GetButtonDown(int b) { return b >= 0 && b < kButtons && S().buttonPressed[b]; }
bool Input::GetKey(KeyCode k) { return S().keys[static_cast<int>(k)]; }
bool Input::GetKeyDown(KeyCode k) { return S().keyPressed[static_cast<int>(k)]; }
void Input::SetButton(int b, bool down) {
    if (b < 0 || b >= kButtons) return;
    if (down && !S().buttons[b]) S().buttonPressed[b] = true;
    S().buttons[b] = down;
}
void Input::SetKey(KeyCode k, bool down) {
    const int i = static_cast<int>(k);
    // A press is kept for the frame even when the key is already up again (a
    // quick tap's down and up can arrive in one poll of the window's events).
    if (down && !S().keys[i]) S().keyPressed[i] = true;
    S().keys[i] = down;
}

int Input::AddSource(Source s) {
    const int id = S().nextId++;
    S().sources.emplace_back(id, std::move(s));
    return id;
}

// Only the callback goes: values it wrote to axes stay in their lists and still count in GetAxis.
void Input::RemoveSource(int id) {
    auto& v = S().sources;
    v.erase(std::remove_if(v.begin(), v.end(), [id](const auto& p) { return p.first == id; }), v.end());
}

void Input::PushPointer(const PointerEvent& e) { S().pointerQueue.push_back(e); }
const std::vector<PointerEvent>& Input::PointerEvents() { return S().pointerFrame; }

void Input::BeginFrame() {
    State& s = S();
    s.pointerFrame.clear();
    // Clearing first leaves the queue empty after the swap; otherwise last frame's events would
    // come round again.
    s.pointerFrame.swap(s.pointerQueue);
    ++pointerFrame_;
    for (auto& [id, src] : s.sources) src();
}

void Input::EndFrame() {
    State& s = S();
    std::fill(std::begin(s.buttonPressed), std::end(s.buttonPressed), false);
    std::fill(std::begin(s.keyPressed), std::end(s.keyPressed), false);
    s.scroll = 0;
}

// The assignment also takes a new stamp, so an InputAxis looks its name up again instead of
// following a pointer into the old map.
void Input::Reset() { S() = State{}; }
