#pragma once
#include <functional>
#include <vector>

#include "platform/core/Current.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerHandlers.h"

class Graphic;

// Directions of game-pad and key navigation.
enum class MoveDirection { Left, Right, Up, Down };

// Base of the controls a game pad can move between (see EventSystem's
// Navigate and Submit). Shows its state by tinting its target graphic:
// disabled over pressed over selected over normal. A subclass that overrides
// OnEnable, OnDisable or LateUpdate calls the base first.
class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    Selectable() { UsesSteps(kAfterFrameStep); }
    bool interactable = true;
    // The graphic that shows the state; the object's own graphic when empty.
    Handle<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color selectedColor{0.88f, 0.88f, 0.88f, 1};
    Color pressedColor{0.7f, 0.7f, 0.7f, 1};
    Color disabledColor{0.7f, 0.7f, 0.7f, 0.5f};
    // Called when this becomes or stops being the selection.
    std::function<void()> onSelect, onDeselect;

    // interactable, active and enabled, and no canvas group above says otherwise.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    bool isSelected() const;
    void Select();
    Graphic* graphic() const;
    // The state colour the target graphic is tinted with now.
    Color StateColor() const;

    // A pad or key move while selected; true when the control used it itself
    // (a slider takes left and right) instead of passing the selection on.
    virtual bool OnMove(MoveDirection) { return false; }
    // The pad's confirm button on the selection; true when something happened.
    virtual bool OnSubmit() { return false; }
    virtual void OnSelect();
    virtual void OnDeselect();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Enabled selectables, in the order they were enabled.
    static const std::vector<Selectable*>& all() { return registry(); }

protected:
    void RefreshTint();

private:
    bool pressed_ = false;
    // Tree searches the state asks for every frame, kept while the tree's shape holds.
    mutable CanvasGroupsAbove groupsAbove_;
    mutable Handle<Graphic> ownGraphic_;
    mutable uint64_t ownGraphicShape_ = 0;
    // The engine context's list of the enabled ones.
    static std::vector<Selectable*>& registry() { return Current<std::vector<Selectable*>>::Get(); }
};
