#pragma once
#include "platform/render/DrawList.h"

// Turns the render model into draw commands: for every enabled camera (by
// depth, then creation), its viewport cleared to its background colour, then
// every sprite and trail on a layer the camera shows, sorted by sorting
// layer, order and creation, converted to screen pixels through the camera.
namespace WorldDraw {
void Build(DrawList& out);
}
