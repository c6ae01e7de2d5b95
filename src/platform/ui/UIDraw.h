#pragma once
#include "platform/render/DrawList.h"

// Turns the UI into draw commands in screen pixels, appended to `out` after
// whatever is there (the world): every enabled canvas by sorting order,
// every active element depth first, parents under their children, siblings
// in order. Colours carry the canvas groups' alpha; a subtree whose alpha is
// 0 adds nothing. RectMasks become clip commands around their children.
namespace UIDraw {
void Build(DrawList& out);
}
