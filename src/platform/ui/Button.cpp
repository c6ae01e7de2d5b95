/*
 * Runs onClick for a click, refusing while the button is not interactable or has no callback.
 */
#include "platform/ui/Button.h"

bool Button::Press() {
    if (!IsInteractable() || !onClick) return false;
    onClick();
    return true;
}

void Button::OnPointerClick(PointerEventData&) { Press(); }
