#pragma once
#include <functional>

#include "platform/scene/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

// A horizontal slider, minimum on the left. The pointer sets the value where
// it goes down and while it drags; a game pad moves it with left and right
// while it is selected. Set the range before the value.
class Slider : public Selectable, public DragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;  // values snap to integers
    // Part of the range one pad step moves (whole numbers move by 1).
    float padStep = 0.1f;
    // Called with the new value whenever it changes, however it changed,
    // except through SetValueWithoutNotify.
    std::function<void(float)> onValueChanged;
    // Optional visuals, laid out from the value: the fill's anchors span
    // from the left edge of its parent to the value, the handle is anchored
    // at the value. The pointer maps onto the handle's parent rect (else the
    // fill's parent, else the slider's own), so the handle stays under the
    // finger.
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;

    float value() const;
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // The value as 0..1 of the range (0 for an empty range).
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(t)); }

    bool OnMove(MoveDirection d) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    bool UsesDragThreshold() const override { return false; }
    void OnEnable() override;
    void LateUpdate() override;

private:
    float Constrain(float v) const;
    void Set(float v, bool notify);
    void SetFromPointer(Vector2 pixels);
    void UpdateVisuals();
    float value_ = 0;
};
