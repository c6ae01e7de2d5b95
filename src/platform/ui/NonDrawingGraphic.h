#pragma once
#include "platform/ui/Graphic.h"

// An invisible touch target: catches pointers over its rect and draws
// nothing, so a button or a tap area needs no transparent image.
class NonDrawingGraphic : public Graphic {
public:
    void Draw(DrawList&, const UIPaint&) const override {}
};
