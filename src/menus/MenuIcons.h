#pragma once
#include "bosses/Boss_Script.h"
#include "platform/core/Math.h"
#include "platform/render/SpriteRenderer.h"
#include "powerups/PowerUp_Manager.h"
#include "progress/Points_Manager.h"

// The flat icons the screens between runs draw for the game's things: a
// shape, its colour, a turn in degrees and, for rings, how thick they are.
namespace MenuIcons {

struct Icon {
    SpriteShape shape = SpriteShape::Circle;
    Color color = Color::White();
    float turn = 0;
    float ringThickness = 0.3f;
};

// A kind of points: the time, mines, pickups, bosses, challenges.
Icon OfPoints(Points_Manager::TypeOfPoints kind);
// A power-up kind, as its card on the upgrade screen shows it.
Icon OfPowerUp(PowerUp_Manager::PowerUPType kind);
// A boss type.
Icon OfBoss(Boss_Script::BossType type);

}  // namespace MenuIcons
