#pragma once
#include "platform/scene/SceneManager.h"

// Builders of the markers that point the player at things: the off-screen
// arrow, its per-camera manager and the target frame.
namespace MarkerTemplates {
// Two triangular pointers whose tips sit on the screen edge.
GameObject* Arrow();
// Four marks that close in on a pickup, then a square pulse.
GameObject* TargetFrame();
// The arrow manager of camera `camNum`.
GameObject* ArrowsManager(int camNum);
}  // namespace MarkerTemplates
