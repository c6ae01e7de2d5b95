/*
 * Turns keys and stick axes into single moves of the selection. PollMove reads the input, and Step
 * passes the move to the EventSystem. held_ carries over between frames so that one push of a
 * stick gives one move.
 */
#include "platform/ui/MenuNavigation.h"

#include <cmath>

#include "platform/core/Math.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

bool MenuNavigation::PollMove(MoveDirection& out) {
    static constexpr struct {
        KeyCode key;
        MoveDirection dir;
    } kKeys[] = {{KeyCode::Up, MoveDirection::Up},       {KeyCode::Down, MoveDirection::Down},
                 {KeyCode::Left, MoveDirection::Left},   {KeyCode::Right, MoveDirection::Right},
                 {KeyCode::W, MoveDirection::Up},        {KeyCode::S, MoveDirection::Down},
                 {KeyCode::A, MoveDirection::Left},      {KeyCode::D, MoveDirection::Right}};
    // Keys are checked before held_, so a new key press moves even while a stick is held over.
    for (const auto& k : kKeys)
        if (Input::GetKeyDown(k.key)) {
            // The key also steers an axis while held: that is the same move.
            held_ = true;
            out = k.dir;
            return true;
        }
    float h = 0, v = 0;
    for (const auto& [horizontal, vertical] : axes) {
        // All the pairs are added up, so opposite pushes on two sticks cancel out.
        h += Input::GetAxis(horizontal);
        v += Input::GetAxis(vertical);
    }
    h = Mathf::Clamp(h, -1.0f, 1.0f);
    v = Mathf::Clamp(v, -1.0f, 1.0f);
    const float push = std::max(std::fabs(h), std::fabs(v));
    // The gap between the two limits stops a trembling stick from repeating: 0.6 moves, 0.4
    // changes nothing, 0.2 releases, and the next 0.6 moves again.
    if (push < ReleaseBelow) {
        held_ = false;
        return false;
    }
    if (held_ || push < PushAt) return false;
    held_ = true;
    // An exact diagonal counts as vertical.
    if (std::fabs(v) >= std::fabs(h))
        out = v > 0 ? MoveDirection::Up : MoveDirection::Down;
    else
        out = h > 0 ? MoveDirection::Right : MoveDirection::Left;
    return true;
}

bool MenuNavigation::Step(Selectable* first) {
    MoveDirection d;
    if (!PollMove(d)) return false;
    // If first cannot be used, Navigate picks the first reachable control instead.
    if (!EventSystem::currentSelected() && first && first->IsInteractable()) {
        first->Select();
        return true;
    }
    return EventSystem::Navigate(d);
}

bool MenuNavigation::ConfirmPressed() {
    return Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space) || Input::GetButtonDown(0);
}

bool MenuNavigation::ConfirmHeld() {
    return Input::GetKey(KeyCode::Return) || Input::GetKey(KeyCode::Space) || Input::GetButton(0);
}

bool MenuNavigation::Submit() { return ConfirmPressed() && EventSystem::Submit(); }
