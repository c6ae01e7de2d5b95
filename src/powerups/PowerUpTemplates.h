#pragma once
#include "platform/scene/SceneManager.h"

class PlayerScript;
class PowerUp_Manager;

// The look and bodies of the pickups, and the power-up parts every ball
// carries: the field sphere and the halo shield's rings and break arcs.
namespace PowerUpTemplates {
// A yellow disc showing the icon of the kind it offers, ringed by twelve
// flickering segments.
GameObject* PowerUpPickup();
// A white disc with a cross.
GameObject* HealthPickup();
// An allied ball in the player's look, steered by its autopilot.
GameObject* PlayerClone();
// Builds the field sphere and the halo shield on `ball` and wires them,
// with the explosion and freeze-flash templates, into `manager`.
void AddBallParts(GameObject* ball, PowerUp_Manager& manager, PlayerScript& player);

constexpr float PickupRadius = 0.2f;        // the body
constexpr float PickupReachRadius = 0.28f;  // the trigger that collects it a little before the body touches
}  // namespace PowerUpTemplates
