#pragma once
#include "platform/core/Math.h"

class GameObject;

// One pointer's event as the UI hands it to a handler. Pointers are only
// valid during the call.
struct PointerEventData {
    int pointerId = 0;           // 0 the mouse, from 1 touches
    Vector2 position;            // screen pixels, y-up
    Vector2 pressPosition;       // where the pointer went down
    Vector2 delta;               // pixels moved since this pointer's previous event
    GameObject* hit = nullptr;   // what the pointer is over (null: no UI)
    GameObject* press = nullptr; // the object that took the press
};

// Interfaces a Component implements to hear the pointer. The EventSystem
// looks for the nearest object, from the one under the pointer up through
// its parents, with an enabled component of the interface in question, and
// calls every such component there.
//
// Down goes to the press target, the nearest down handler (or, failing
// one, the nearest click handler). Up goes to the same target, wherever the
// pointer is then. Click follows Up when the pointer is released over the
// same target's click handler and no drag took the press over.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};

// A drag starts once the pointer has moved EventSystem::dragThreshold pixels
// from where it went down (at once when UsesDragThreshold is false). If the
// drag handler is not the press target, the press target gets its Up then
// and no click follows: a finger that scrolls a list does not press the
// button it started on. The first OnDrag's delta counts from where the
// pointer went down, so what is dragged keeps up with the finger.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData& e) = 0;
    virtual void OnEndDrag(PointerEventData&) {}
    virtual bool UsesDragThreshold() const { return true; }
};
