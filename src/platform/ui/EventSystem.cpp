/*
 * Turns a frame's pointer events into handler calls on UI objects, and keeps one selected control
 * for keys and pads. Route passes an event to Down, Move or Up, which share a Press record per
 * pointer: Down fixes the target and the drag object, Move may turn the press into a drag, and Up
 * removes the record and decides on the click. Key and pad navigation runs after the pointers, so
 * a scope that a handler opened or closed already counts.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <utility>

#include "platform/scene/GameObject.h"
#include "platform/ui/NavigationScope.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UITree.h"

namespace {
GameObject* ParentOf(GameObject* go) {
    Transform* p = go->transform()->parent();
    return p ? p->gameObject() : nullptr;
}

// Handlers can destroy or disable objects in the middle of an event, so this is asked again right
// before a handler is called.
bool Live(const Component* c) { return !c->destroyPending() && c->isActiveAndEnabled(); }

template <class I>
bool Handles(GameObject* go) {
    for (const auto& c : go->components())
        if (Live(c.get()) && dynamic_cast<I*>(c.get())) return true;
    return false;
}

// The nearest object, from `from` up, with a live handler of interface I.
template <class I>
GameObject* HandlerFor(GameObject* from) {
    for (GameObject* g = from; g; g = ParentOf(g))
        if (Handles<I>(g)) return g;
    return nullptr;
}

// Calls f on every live handler of I on `go`; a handler may disable another.
template <class I, class F>
void Send(GameObject* go, F&& f) {
    if (!go) return;
    // Collected first, because a handler may add components to the object and upset a loop over
    // its list.
    std::vector<std::pair<Component*, I*>> found;
    for (const auto& c : go->components())
        if (I* i = dynamic_cast<I*>(c.get())) found.emplace_back(c.get(), i);
    for (auto& [c, i] : found)
        if (Live(c)) f(*i);
}

// The first live drag handler on the object decides for all of them.
bool UsesThreshold(GameObject* go) {
    for (const auto& c : go->components())
        if (auto* d = dynamic_cast<DragHandler*>(c.get()); d && Live(c.get())) return d->UsesDragThreshold();
    return true;
}

// Finds the top-most graphic under a point in one walk over the tree, by overwriting the hit as
// later elements match.
class RaycastVisitor : public UITreeVisitor {
public:
    explicit RaycastVisitor(Vector2 p) : p_(p) {}
    GameObject* hit = nullptr;

    bool Enter(const UIVisit& v) override {
        if (!v.blocksRaycasts) return false;
        if (!v.clipped || v.clip.Contains(p_))
            for (const auto& c : v.object->components())
                if (const auto* g = dynamic_cast<const Graphic*>(c.get()); g && Live(g) && g->HitTest(v.paint, p_))
                    hit = v.object;  // later in the walk is drawn on top: the last hit wins
        // Outside the child clip of a masking element nothing beneath it can be hit, so its
        // children are not wanted.
        return !v.masksChildren || v.childClip.Contains(p_);
    }

private:
    Vector2 p_;
};
}  // namespace

// The selection is dropped without a call to OnDeselect. lastFrame stays, so a reset in the middle
// of a frame does not make Update handle the same events again.
void EventSystem::Reset() {
    state().presses.clear();
    state().selected.reset();
    state().submitFrame = state().backFrame = 0;
    state().keys = MenuNavigation();
}

void EventSystem::Update() {
    if (Input::PointerFrame() == state().lastFrame) return;
    state().lastFrame = Input::PointerFrame();
    // Copied: a handler may push more events, which wait for the next frame.
    const std::vector<PointerEvent> events = Input::PointerEvents();
    std::vector<OnScreenJoystick*>& sticks = state().sticks;
    for (const PointerEvent& e : events) {
        Route(e);
        // Read after Route: a Down that hit the UI already counts as taken, while an Up has
        // removed its press and gives false.
        const bool taken = PointerTaken(e.id);
        sticks = OnScreenJoystick::all();
        for (OnScreenJoystick* j : sticks)
            if (Live(j)) j->HandlePointer(e, taken);
    }
    // Fetched again, since handling the last event may have added or removed sticks.
    sticks = OnScreenJoystick::all();
    for (OnScreenJoystick* j : sticks)
        if (Live(j)) j->AfterPointers();
    UpdateNavigation();
}

void EventSystem::UpdateNavigation() {
    NavigationScope* scope = NavigationScope::Top();
    if (!scope) {
        state().keys.HoldUntilReleased();  // a stick still pushed when a menu opens does not move its selection
        return;
    }
    // The selection is always inside the open menu, so the confirm key
    // presses what the highlight frame marks.
    if (!scope->Contains(currentSelected())) scope->SelectFirst();
    state().keys.axes = scope->axes;
    MoveDirection dir;
    if (state().keys.PollMove(dir)) Navigate(dir);
    if (MenuNavigation::ConfirmPressed()) {
        // Marked before Submit, so code run by the click already sees SubmitTaken. The mark stays
        // even if no control acted on the key.
        state().submitFrame = Input::PointerFrame();
        Submit();
    } else if ((Input::GetKeyDown(KeyCode::Escape) || Input::GetButtonDown(1)) && scope->onCancel) {
        state().backFrame = Input::PointerFrame();
        // Copied: going back may close the scope and destroy what it holds.
        const std::function<void()> back = scope->onCancel;
        back();
    }
    // Top is asked anew because the move, the confirm or the back call may have opened or closed a
    // scope. With nothing selected, lastSelected keeps its old value.
    if (NavigationScope* top = NavigationScope::Top())
        if (Selectable* s = currentSelected(); top->Contains(s)) top->lastSelected = s;
}

// The result points into the presses vector, so it is good only until a press is added or removed.
EventSystem::Press* EventSystem::Find(int id) {
    for (Press& p : state().presses)
        if (p.id == id) return &p;
    return nullptr;
}

bool EventSystem::PointerTaken(int id) {
    const Press* p = Find(id);
    return p && p->taken;
}

GameObject* EventSystem::Raycast(Vector2 pixels) {
    RaycastVisitor v(pixels);
    UITree::Walk(v);
    return v.hit;
}

void EventSystem::Route(const PointerEvent& e) {
    Press* p = Find(e.id);
    switch (e.type) {
        case PointerEvent::Down:
            // A Down without its Up (a lost release): end the old press first.
            if (p) Up(e, *p);
            Down(e);
            break;
        case PointerEvent::Move:
            if (p) Move(e, *p);
            break;
        case PointerEvent::Up:
            if (p) Up(e, *p);
            break;
    }
}

void EventSystem::Down(const PointerEvent& e) {
    Press p;
    p.id = e.id;
    p.pressPosition = p.lastPosition = e.position;
    GameObject* hit = Raycast(e.position);
    p.taken = hit != nullptr;
    if (hit) {
        // The nearest down handler becomes the target; only when there is none does the nearest
        // click handler take its place, without a down call.
        GameObject* target = HandlerFor<PointerDownHandler>(hit);
        PointerEventData d{e.id, e.position, e.position, {}, hit, target};
        if (target)
            Send<PointerDownHandler>(target, [&](PointerDownHandler& h) { h.OnPointerDown(d); });
        else
            target = HandlerFor<PointerClickHandler>(hit);
        p.target = target;
        // Looked up apart from the target, so a button inside a draggable list can own the press
        // while the list owns the drag.
        p.drag = HandlerFor<DragHandler>(hit);
    }
    // Stored even when nothing was hit, with taken false. During OnPointerDown the press is not in
    // the list yet.
    state().presses.push_back(p);
}

void EventSystem::Move(const PointerEvent& e, Press& p) {
    GameObject* drag = p.drag.get();
    PointerEventData d{e.id, e.position, p.pressPosition, e.position - p.lastPosition, nullptr, p.target.get()};
    // Updated before the early returns, so the delta of the next Move or Up counts from here even
    // if no drag is running.
    p.lastPosition = e.position;
    if (!drag) return;
    if (!p.dragging) {
        // Pressed at x = 100, a move to 106 does nothing; a further move to 112 is 12 pixels from
        // the press, so the drag begins with a delta of 12, not 6.
        const bool far = (e.position - p.pressPosition).magnitude() >= dragThreshold;
        if (UsesThreshold(drag) && !far) return;
        p.dragging = true;
        // Counted from the press, so that what is dragged keeps up with the finger.
        d.delta = e.position - p.pressPosition;
        Send<DragHandler>(drag, [&](DragHandler& h) { h.OnBeginDrag(d); });
        // If the target is also the dragged object it keeps the press and gets its OnPointerUp at
        // the release. Otherwise it gets it now, and clearing the target keeps Up from sending a
        // second one.
        if (GameObject* target = p.target.get(); target && target != drag) {
            // The drag takes the press over: the button under the finger lets go.
            Send<PointerUpHandler>(target, [&](PointerUpHandler& h) { h.OnPointerUp(d); });
            p.target.reset();
            d.press = nullptr;
        }
        // Once a drag has begun, the release is no click, even if the pointer returns to where it
        // started.
        p.eligibleForClick = false;
    }
    // Also runs for the move that began the drag, right after OnBeginDrag and with the same delta.
    Send<DragHandler>(drag, [&](DragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Up(const PointerEvent& e, Press& p) {
    // Copied because the erase below removes the record p refers to. It is erased before the
    // handlers run, so they see the pointer as released.
    const Press done = p;
    std::vector<Press>& presses = state().presses;
    presses.erase(std::remove_if(presses.begin(), presses.end(), [&](const Press& q) { return q.id == done.id; }),
                  presses.end());
    GameObject* target = done.target.get();
    GameObject* hit = target ? Raycast(e.position) : nullptr;
    PointerEventData d{e.id, e.position, done.pressPosition, e.position - done.lastPosition, hit, target};
    if (target) {
        Send<PointerUpHandler>(target, [&](PointerUpHandler& h) { h.OnPointerUp(d); });
        // A click needs the release to lead to the same object as the press. If the target has
        // only a down handler, a click handler further up gets no click either, as the two objects
        // differ.
        if (done.eligibleForClick && hit && HandlerFor<PointerClickHandler>(hit) == target)
            Send<PointerClickHandler>(target, [&](PointerClickHandler& h) { h.OnPointerClick(d); });
    }
    if (done.dragging)
        if (GameObject* drag = done.drag.get())
            Send<DragHandler>(drag, [&](DragHandler& h) { h.OnEndDrag(d); });
}

// The handle is not cleared here when the control is not live, so the same control can count as
// selected again once it is live.
Selectable* EventSystem::currentSelected() {
    Selectable* sel = state().selected.get();
    return sel && Live(sel) ? sel : nullptr;
}

void EventSystem::SetSelected(Selectable* sel) {
    Selectable* old = state().selected.get();
    if (old == sel) return;
    // Stored before the callbacks, so OnDeselect and OnSelect both see the new selection.
    state().selected = sel;
    if (old && !old->destroyPending()) old->OnDeselect();
    if (sel) sel->OnSelect();
}

bool EventSystem::Navigate(MoveDirection dir) {
    Selectable* cur = currentSelected();
    // The selected control comes first: if it uses the move itself, the selection stays.
    if (cur && cur->OnMove(dir)) return true;
    Selectable* best = nullptr;
    // An open menu keeps the selection to its own controls.
    const NavigationScope* scope = NavigationScope::Top();
    auto reachable = [scope](const Selectable* s) { return s->IsInteractable() && (!scope || scope->Contains(s)); };
    if (!cur) {
        for (Selectable* s : Selectable::all())
            if (reachable(s)) {
                best = s;
                break;
            }
    } else {
        const RectTransform* from = cur->GetComponent<RectTransform>();
        if (!from) return false;
        const Vector2 origin = from->ScreenRect().center();
        const Vector2 d = dir == MoveDirection::Left    ? Vector2{-1, 0}
                          : dir == MoveDirection::Right ? Vector2{1, 0}
                          : dir == MoveDirection::Up    ? Vector2{0, 1}
                                                        : Vector2{0, -1};
        float bestScore = 0;
        for (Selectable* s : Selectable::all()) {
            const RectTransform* rt = s->GetComponent<RectTransform>();
            if (s == cur || !rt || !reachable(s)) continue;
            const Vector2 v = rt->ScreenRect().center() - origin;
            const float along = Vector2::Dot(v, d);
            // Leaves out controls behind or exactly to the side, and those with the same centre,
            // for which the division below would be by zero.
            if (along <= 0) continue;
            // cos(angle) / distance: near and straight ahead beats far or off to the side.
            const float score = along / v.sqrMagnitude();
            // Moving right, a control at (100, 0) scores 100 / 10000 = 0.01, one at (100, 100)
            // scores 100 / 20000 = 0.005, so the first wins. On equal scores the earlier one in
            // the list stays.
            if (score > bestScore) {
                bestScore = score;
                best = s;
            }
        }
    }
    if (!best) return false;
    SetSelected(best);
    return true;
}

bool EventSystem::Submit() {
    Selectable* s = currentSelected();
    // A control that is selected but not interactable stays selected and gets no OnSubmit.
    return s && s->IsInteractable() && s->OnSubmit();
}
