#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Current.h"
#include "platform/core/Math.h"
#include "platform/input/Input.h"
#include "platform/scene/Object.h"
#include "platform/ui/MenuNavigation.h"
#include "platform/ui/Selectable.h"

class GameObject;
class OnScreenJoystick;

// Routes the pointer to the UI and keeps the game-pad selection. One for
// the engine, like Input; Reset forgets every press and the selection.
//
// Each frame, Update takes the frame's pointer events (Input::PointerEvents)
// in order. A Down lands on the top-most graphic with raycastTarget under
// it (later siblings and later canvases are on top; a canvas group that does
// not block raycasts lets it through); a pointer that lands on the UI is
// taken until it goes up, and the on-screen joysticks ignore it. Events go to
// the handlers of PointerHandlers.h. After each event the joysticks see it,
// and after all of them they write their axes, so axes are set before any
// component's frame step when Update runs right after Input::BeginFrame.
class EventSystem {
public:
    static void Reset();
    // Handles this frame's pointer events; a second call in the same frame
    // does nothing.
    static void Update();

    // The pointer went down on the UI and has not gone up.
    static bool PointerTaken(int pointerId);
    // The top-most UI object whose graphic would take a pointer at `pixels`.
    static GameObject* Raycast(Vector2 pixels);
    // Pixels a pointer moves before a drag starts.
    static constexpr float dragThreshold = 10;

    // The selection: null when nothing is selected, or the selected control
    // is inactive or gone. Selecting calls the old one's OnDeselect and the
    // new one's OnSelect.
    static Selectable* currentSelected();
    static void SetSelected(Selectable* s);
    // Moves the selection to the interactable control whose screen centre
    // lies nearest in that direction, favouring the ones straight ahead; the
    // selected control may use the move itself (a slider). With nothing
    // selected, selects the first interactable control. True when something
    // changed.
    static bool Navigate(MoveDirection d);
    // The confirm button: clicks the selected button. True when it acted.
    static bool Submit();

    // Keys and pads in the open NavigationScope (the last opened): the
    // selection is kept inside it, MenuNavigation's moves (arrows, WASD, the
    // scope's axes) move it, Enter, Space or pad button 0 press it, Escape or
    // pad button 1 call the scope's onCancel. Update runs it after the
    // pointers. With no scope open it does nothing.
    static void UpdateNavigation();
    // This frame's confirm or back press was used by a scope, so a screen's
    // own use of the same key must not act on it a second time.
    static bool SubmitTaken() { return state().submitFrame == Input::PointerFrame(); }
    static bool BackTaken() { return state().backFrame == Input::PointerFrame(); }

    struct Press {
        int id = 0;
        bool taken = false;
        Handle<GameObject> target;  // the press target, gets Up and Click
        Handle<GameObject> drag;    // the drag handler's object
        Vector2 pressPosition, lastPosition;
        bool eligibleForClick = true;
        bool dragging = false;
    };
    // Engine side: the presses and the selection, a member of the engine context.
    struct State {
        std::vector<Press> presses;
        Handle<Selectable> selected;
        uint64_t lastFrame = 0;  // the Input::PointerFrame handled last
        uint64_t submitFrame = 0, backFrame = 0;  // the frames a scope used confirm and back in
        MenuNavigation keys;  // the open scope's keys and sticks
        // The sticks a frame hands events to, copied (a stick's step may add or
        // remove sticks) into one list kept from frame to frame.
        std::vector<OnScreenJoystick*> sticks;
    };

private:
    static State& state() { return Current<State>::Get(); }
    static void Route(const PointerEvent& e);
    static void Down(const PointerEvent& e);
    static void Move(const PointerEvent& e, Press& p);
    static void Up(const PointerEvent& e, Press& p);
    static Press* Find(int id);
};
