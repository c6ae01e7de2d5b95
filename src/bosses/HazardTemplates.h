#pragma once
#include "platform/scene/SceneManager.h"

// Builders of the hazards and effects: debris, the lava field, the explosion, the freeze's flash.
namespace HazardTemplates {
// The burst a ball leaves at its last life: white pieces that scatter and shrink.
GameObject* PlayerOdds();
// The lava front: 26 wide and 9 deep, a trigger on the Lava layer, creeping
// along its up direction. The world keeps one, hidden until placed.
GameObject* Lava();
// The explosion of the explosion power-up: one push, then a hollow ring flash.
GameObject* Explosion();
// The freeze's flash: a disc 2.5 units across, behind everything.
GameObject* AreaIndicator();
}  // namespace HazardTemplates
