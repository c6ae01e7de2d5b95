#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/RectTransform.h"

// Gathers text elements laid out elsewhere under its own UI object when first
// enabled, so they fade and move with it. Each looks exactly as before on the
// screen: same pivot position, size, scale and turn (its anchored position,
// size delta and local scale and rotation are reworked for the new parent).
class Text_Combiner : public Component {
public:
    // Moved in this order, so they end up as children in this order too.
    // An element destroyed before then is skipped.
    std::vector<Handle<RectTransform>> AllTextChildrens;

    void OnEnable() override;

private:
    bool combined_ = false;
};
