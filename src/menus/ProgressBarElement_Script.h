#pragma once
#include "platform/core/AnimationCurve.h"
#include "platform/scene/Component.h"

class RectTransform;

// One coloured segment of the statistics screen's bar toward the next level.
// The bar is MyParentMaxLength units long; a segment lies between a left and
// a right inset inside it. A segment that animates grows from nothing to its
// length in half a second; one that does not is drawn whole at once.
class ProgressBarElement_Script : public Component {
public:
    ProgressBarElement_Script() { UsesSteps(kFrameStep); }
    static constexpr float AnimSpeed = 2.0f;      // 1 / seconds of the growth
    static constexpr int MyParentMaxLength = 600;  // UI units: the whole bar

    AnimationCurve MyAnimCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    float AnimTime = 1;
    bool NeedAnim = true;
    float MyLeft = 0;      // left edge inside the bar, UI units
    int MyMaxLength = 200;  // the segment's length, UI units
    RectTransform* MyRectTransform = nullptr;  // stretched over the bar

    // Puts the segment at `startX` with the share points / maxPoints of the
    // bar (none when maxPoints is 0, never more than the bar, never less
    // than nothing) and returns its length.
    int SetMe(int startX, int points, int maxPoints);
    void SetLeft(float left);
    void SetRight(float right);
    void Update() override;
    // Draws it at its full length now: a tap skipped the count-up.
    void Finish();

    // The drawn right edge, UI units from the bar's left end.
    float rightEdge() const;
};
