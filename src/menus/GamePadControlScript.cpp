#include "menus/GamePadControlScript.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Transform.h"

void GamePadControlScript::OnEnable() {
    if (!listening_) {
        listening_ = true;
        for (Button* b : ButtonsToControl) {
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
    HighlightingFrame->gameObject()->SetActive(true);
    // Until the pad moves, the frame marks what its confirm button does.
    const Selectable* s = EventSystem::currentSelected();
    if (s && std::find(ButtonsToControl.begin(), ButtonsToControl.end(), s) != ButtonsToControl.end())
        MoveFrameTo(s);
    else if (!ButtonsToControl.empty())
        MoveFrameTo(ButtonsToControl.front());
}

void GamePadControlScript::LateUpdate() {
    // The selected button may move with its layout (a scrolled list).
    const Selectable* s = EventSystem::currentSelected();
    if (s && std::find(ButtonsToControl.begin(), ButtonsToControl.end(), s) != ButtonsToControl.end()) MoveFrameTo(s);
}

void GamePadControlScript::MoveFrameTo(const Selectable* s) {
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
    if (k <= 0 || pf.scale <= 0) return;
    const Vector2 local = pf.ToLocal(r.center() / k);
    HighlightingFrame->anchorMin = HighlightingFrame->anchorMax = {0, 0};
    HighlightingFrame->pivot = {0.5f, 0.5f};
    HighlightingFrame->anchoredPosition = {local.x - pf.rect.x, local.y - pf.rect.y};
    HighlightingFrame->sizeDelta = {r.width / k / pf.scale + 16, r.height / k / pf.scale + 16};
}
