#pragma once
#include "platform/scene/SceneManager.h"

// Builders of the debris and explosion objects.
namespace HazardTemplates {
// The burst a ball leaves at its last life: white pieces that scatter and shrink.
GameObject* PlayerOdds();
}  // namespace HazardTemplates
