/*
 * Holds a number inside a range and lays out the fill and handle from it. Pointer and pad input
 * both end in Set, which constrains the value, redraws and then notifies. Reads pass through
 * Constrain too, so a range changed after the value was stored still yields a value within it.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/scene/GameObject.h"

float Slider::Constrain(float v) const {
    // Sorting the ends lets a reversed range work: with minValue 10 and maxValue 0, an input of 12
    // clamps to 10.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::value() const { return Constrain(value_); }

float Slider::normalizedValue() const {
    const float range = maxValue - minValue;
    return std::fabs(range) < 1e-12f ? 0.0f : Mathf::Clamp01((value() - minValue) / range);
}

void Slider::Set(float v, bool notify) {
    const float before = value();
    value_ = Constrain(v);
    UpdateVisuals();
    // The visuals are already up to date when the callback runs, and setting the value it already
    // has stays silent.
    if (notify && value_ != before && onValueChanged) onValueChanged(value_);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (RectTransform* f = fillRect.get()) {
        f->anchorMin.x = 0;
        f->anchorMax.x = t;
    }
    if (RectTransform* h = handleRect.get()) h->anchorMin.x = h->anchorMax.x = t;
}

void Slider::SetFromPointer(Vector2 pixels) {
    const GameObject* area = gameObject();
    if (RectTransform* h = handleRect.get(); h && h->transform()->parent())
        area = h->transform()->parent()->gameObject();
    else if (RectTransform* f = fillRect.get(); f && f->transform()->parent())
        area = f->transform()->parent()->gameObject();
    const UIFrame frame = RectTransform::FrameOf(area);
    // A rect without width has no position to map, and the division below needs a width above 0.
    if (frame.rect.width <= 0) return;
    const Vector2 local = frame.ToLocal(pixels / RectTransform::CanvasScaleOf(area));
    // With rect.x at -100 and a width of 200, a local x of 50 gives 0.75. Points beyond the ends
    // are clamped by SetNormalizedValue.
    SetNormalizedValue((local.x - frame.rect.x) / frame.rect.width);
}

bool Slider::OnMove(MoveDirection d) {
    if (!IsInteractable() || (d != MoveDirection::Left && d != MoveDirection::Right)) return false;
    // In a reversed range the step is negative, so Right still moves toward maxValue.
    const float step = wholeNumbers ? 1.0f : (maxValue - minValue) * padStep;
    SetValue(value() + (d == MoveDirection::Right ? step : -step));
    return true;
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    // The range and the visuals are public fields that can change without Set, so the layout is
    // redone here as well.
    UpdateVisuals();
}
