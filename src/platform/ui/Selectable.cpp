/*
 * Keeps a control's tint in step with its state. Pointer calls, selection changes and enabling
 * repaint at once, and LateUpdate repaints to catch changes that come without a call, such as a
 * new value of interactable. The selection is held by EventSystem; only the press is kept here.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && groupsAbove_.Interactable(gameObject());
}

bool Selectable::isSelected() const { return EventSystem::currentSelected() == this; }

void Selectable::Select() { EventSystem::SetSelected(this); }

Graphic* Selectable::graphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    // Searches again only after the shape revision changes; a search that found nothing is
    // remembered too.
    if (ownGraphicShape_ != GameObject::shapeRevision()) {
        ownGraphicShape_ = GameObject::shapeRevision();
        ownGraphic_ = GetComponent<Graphic>();
    }
    return ownGraphic_.get();
}

Color Selectable::StateColor() const {
    if (!IsInteractable()) return disabledColor;
    if (pressed_) return pressedColor;
    if (isSelected()) return selectedColor;
    return normalColor;
}

void Selectable::RefreshTint() {
    if (Graphic* g = graphic()) g->tint = StateColor();
}

void Selectable::OnSelect() {
    RefreshTint();
    if (onSelect) onSelect();
}

void Selectable::OnDeselect() {
    RefreshTint();
    if (onDeselect) onDeselect();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    Select();
    RefreshTint();
}

// Does not ask IsInteractable, so a control switched off during a press is still released.
void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    RefreshTint();
}

void Selectable::OnEnable() {
    registry().push_back(this);
    RefreshTint();
}

void Selectable::OnDisable() {
    registry().erase(std::remove(registry().begin(), registry().end(), this), registry().end());
    // Dropped here so that a press cut short by disabling does not show when the control is
    // enabled again.
    pressed_ = false;
    RefreshTint();
}

void Selectable::LateUpdate() { RefreshTint(); }
