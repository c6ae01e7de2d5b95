/*
 * Turns a share of a score into the left and right insets of a segment inside a 600-unit bar.
 * SetMe has to come first: it finds the rectangle, fixes the start and the length, and rewinds the
 * clock. Update then advances that clock until Finish puts the right edge at its exact place. The
 * length SetMe returns tells a caller how far the segment reaches.
 */
#include "menus/ProgressBarElement_Script.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr float kBar = static_cast<float>(ProgressBarElement_Script::MyParentMaxLength);
}

int ProgressBarElement_Script::SetMe(int startX, int points, int maxPoints) {
    if (!MyRectTransform) MyRectTransform = GetComponent<RectTransform>();
    MyLeft = static_cast<float>(startX);
    SetLeft(MyLeft);
    int64_t length = 0;
    // Widened to 64 bits before multiplying, since points times 600 overflows an int from about
    // 3.5 million points. 150 of 400 points give 225 units.
    if (maxPoints != 0) length = int64_t{points} * MyParentMaxLength / maxPoints;
    // A band the store's odd values put the score outside of draws nothing
    // rather than a segment turned inside out.
    MyMaxLength = static_cast<int>(std::clamp<int64_t>(length, 0, MyParentMaxLength));
    // With a start at 100 and a length of 225, the inset begins at 500, an empty segment, and ends
    // at 275.
    SetRight(NeedAnim ? kBar - MyLeft : kBar - static_cast<float>(MyMaxLength) - MyLeft);
    AnimTime = 0;
    return MyMaxLength;
}

void ProgressBarElement_Script::SetLeft(float left) {
    if (!MyRectTransform) return;
    MyRectTransform->SetOffsetMin({std::min(left, kBar), MyRectTransform->offsetMin().y});
}

void ProgressBarElement_Script::SetRight(float right) {
    if (!MyRectTransform) return;
    // The gaps between segments may add up past the bar's end: it stops there.
    MyRectTransform->SetOffsetMax({-std::max(right, 0.0f), MyRectTransform->offsetMax().y});
}

void ProgressBarElement_Script::Update() {
    if (!NeedAnim || AnimTime >= 1) return;
    const float a = Mathf::Clamp01(MyAnimCurve.Evaluate(AnimTime));
    SetRight(kBar - MyLeft - static_cast<float>(MyMaxLength) * a);
    AnimTime += AnimSpeed * Time::deltaTime();
    if (AnimTime >= 1) Finish();
}

void ProgressBarElement_Script::Finish() {
    AnimTime = 1;
    SetRight(kBar - static_cast<float>(MyMaxLength) - MyLeft);
}

float ProgressBarElement_Script::rightEdge() const {
    return MyRectTransform ? kBar + MyRectTransform->offsetMax().x : 0.0f;
}
