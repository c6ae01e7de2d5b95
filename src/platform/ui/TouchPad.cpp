/*
 * Tracks fingers by pointer id in order of arrival and sums their motion into a drag or a pinch.
 * Several moves within a frame add up until LateUpdate clears the sums, so a reader has to fetch
 * them before that.
 */
#include "platform/ui/TouchPad.h"

#include <algorithm>

TouchPad::Finger* TouchPad::Find(int id) {
    for (Finger& f : fingers_)
        if (f.id == id) return &f;
    return nullptr;
}

float TouchPad::Spread() const { return fingers_.size() >= 2 ? (fingers_[0].pos - fingers_[1].pos).magnitude() : 0; }

void TouchPad::OnPointerDown(PointerEventData& e) {
    // A second press with a known id moves that finger, which keeps ids unique in the list.
    if (Finger* f = Find(e.pointerId))
        f->pos = e.position;
    else
        fingers_.push_back({e.pointerId, e.position});
}

void TouchPad::OnPointerUp(PointerEventData& e) {
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == e.pointerId; }),
                   fingers_.end());
}

void TouchPad::OnDrag(PointerEventData& e) {
    Finger* f = Find(e.pointerId);
    if (!f) {
        // There is no earlier position to compare with, so this event only starts the tracking and
        // adds no motion.
        fingers_.push_back({e.pointerId, e.position});
        return;
    }
    if (fingers_.size() >= 2) {
        // Two fingers pinch; only the first two count.
        if (f != &fingers_[0] && f != &fingers_[1]) return;
        const float before = Spread();
        f->pos = e.position;
        // A spread growing from 100 to 120 pixels at a scale of 0.01 adds -0.2.
        pinch_ -= (Spread() - before) * pinchScale;
        return;
    }
    const Vector2 moved = e.position - f->pos;
    f->pos = e.position;
    drag_ -= moved * dragScale;
}

void TouchPad::LateUpdate() {
    drag_ = {};
    pinch_ = 0;
}

void TouchPad::OnDisable() {
    fingers_.clear();
    LateUpdate();
}
