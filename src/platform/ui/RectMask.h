#pragma once
#include "platform/scene/Component.h"

// Clips the object's children to its rect, for drawing and for the pointer:
// what a scroll view's viewport hides cannot be tapped either. The clip is
// the axis-aligned screen rect of the element; masks inside masks clip to
// the overlap.
class RectMask : public Component {};
