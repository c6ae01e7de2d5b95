/*
 * Keeps a highlight frame over the selected control of one screen. The controls' onSelect
 * callbacks and a check of the current selection in LateUpdate both decide which control is
 * marked, and PlaceFrame then computes the frame's rect from that control.
 */
#include "menus/GamePadControlScript.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Transform.h"

void GamePadControlScript::OnEnable() {
    // Done once, since each pass wraps onSelect again and showing the screen repeatedly would pile
    // up the wrappers. ButtonsToControl must therefore be filled before the first enable.
    if (!listening_) {
        listening_ = true;
        for (Selectable* b : ButtonsToControl) {
            if (!b) continue;
            // Keep what the layout already does on selection.
            std::function<void()> before = b->onSelect;
            b->onSelect = [this, b, before] {
                if (before) before();
                MoveFrameTo(b);
            };
        }
    }
    if (!HighlightingFrame) return;
    HighlightingFrame->gameObject()->SetActive(FrameBeforeSelection);
    if (FrameBeforeSelection && !ButtonsToControl.empty()) MoveFrameTo(ButtonsToControl.front());
    // Run here as well, so the frame is right from the moment the screen is shown.
    LateUpdate();
}

void GamePadControlScript::LateUpdate() {
    if (!HighlightingFrame) return;
    const Selectable* s = EventSystem::currentSelected();
    const bool ours = s && std::find(ButtonsToControl.begin(), ButtonsToControl.end(), s) != ButtonsToControl.end();
    if (ours) {
        HighlightingFrame->gameObject()->SetActive(true);
        marked_ = s;
    } else if (!FrameBeforeSelection) {
        // With FrameBeforeSelection set, the frame stays on the last marked control when the
        // selection is lost or moves elsewhere.
        HighlightingFrame->gameObject()->SetActive(false);
    }
    PlaceFrame();
}

void GamePadControlScript::MoveFrameTo(const Selectable* s) {
    if (!s) return;
    marked_ = s;
    PlaceFrame();
}

void GamePadControlScript::PlaceFrame() {
    const Selectable* s = marked_.get();
    if (!HighlightingFrame || !s) return;
    const RectTransform* target = s->gameObject()->GetComponent<RectTransform>();
    if (!target) return;
    // Through the frame's parent, so a button nested anywhere in the same
    // canvas is matched on screen.
    const Rect r = target->ScreenRect();
    const Transform* parentT = HighlightingFrame->transform()->parent();
    if (!parentT) return;
    const UIFrame pf = RectTransform::FrameOf(parentT->gameObject());
    const float k = HighlightingFrame->canvasScale();
    // Both are divisors below.
    if (k <= 0 || pf.scale <= 0) return;
    const Vector2 local = pf.ToLocal(r.center() / k);
    HighlightingFrame->anchorMin = HighlightingFrame->anchorMax = {0, 0};
    HighlightingFrame->pivot = {0.5f, 0.5f};
    HighlightingFrame->anchoredPosition = {local.x - pf.rect.x, local.y - pf.rect.y};
    // Pixels become the parent's units, plus 8 on each side: 200 pixels at canvas scale 2 and
    // parent scale 1 give 116.
    HighlightingFrame->sizeDelta = {r.width / k / pf.scale + 16, r.height / k / pf.scale + 16};
}
