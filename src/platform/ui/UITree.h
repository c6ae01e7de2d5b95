#pragma once
#include "platform/core/Math.h"
#include "platform/ui/Graphic.h"

class GameObject;

// One object of a UI tree as the walk reaches it.
struct UIVisit {
    GameObject* object = nullptr;
    UIPaint paint;               // its frame, the canvas scale, the group alpha
    bool blocksRaycasts = true;  // no canvas group at or above lets pointers through
    bool clipped = false;        // its graphics are clipped to `clip` (pixels)
    Rect clip;
    bool masksChildren = false;  // it has a RectMask: its children clip to `childClip`
    Rect childClip;
};

// Walks every enabled canvas in drawing order, and in each every active
// object depth first, parents before children, siblings in order: the order
// the UI is drawn in, bottom to top. Drawing and the pointer share it so
// that what is seen on top is what is hit.
class UITreeVisitor {
public:
    virtual ~UITreeVisitor() = default;
    // False skips the object's children (Leave is still called).
    virtual bool Enter(const UIVisit& v) = 0;
    virtual void Leave(const UIVisit&) {}
};

namespace UITree {
void Walk(UITreeVisitor& visitor);
}
