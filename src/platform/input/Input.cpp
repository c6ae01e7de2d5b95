#include "platform/input/Input.h"

#include <algorithm>

Input::State& Input::S() {
    static State s;
    return s;
}

float Input::GetAxis(const std::string& name) {
    const auto& a = S().axes;
    auto it = a.find(name);
    return it == a.end() ? 0.0f : it->second;
}

void Input::SetAxis(const std::string& name, float value) {
    if (!(value >= -1.0f)) value = value > 0 ? 1.0f : (value < 0 ? -1.0f : 0.0f);  // NaN reads as 0
    S().axes[name] = std::clamp(value, -1.0f, 1.0f);
}

bool Input::GetButton(int b) { return b >= 0 && b < kButtons && S().buttons[b]; }
bool Input::GetButtonDown(int b) { return b >= 0 && b < kButtons && S().buttons[b] && !S().prevButtons[b]; }
bool Input::GetKey(KeyCode k) { return S().keys[static_cast<int>(k)]; }
bool Input::GetKeyDown(KeyCode k) { return S().keys[static_cast<int>(k)] && !S().prevKeys[static_cast<int>(k)]; }
void Input::SetButton(int b, bool down) {
    if (b >= 0 && b < kButtons) S().buttons[b] = down;
}
void Input::SetKey(KeyCode k, bool down) { S().keys[static_cast<int>(k)] = down; }

int Input::AddSource(Source s) {
    const int id = S().nextId++;
    S().sources.emplace_back(id, std::move(s));
    return id;
}

void Input::RemoveSource(int id) {
    auto& v = S().sources;
    v.erase(std::remove_if(v.begin(), v.end(), [id](const auto& p) { return p.first == id; }), v.end());
}

void Input::BeginFrame() {
    State& s = S();
    std::copy(std::begin(s.buttons), std::end(s.buttons), std::begin(s.prevButtons));
    std::copy(std::begin(s.keys), std::end(s.keys), std::begin(s.prevKeys));
    for (auto& [id, src] : s.sources) src();
}

void Input::Reset() { S() = State{}; }
