#pragma once
#include "platform/scene/SceneManager.h"

// Builders of the player's ball and the three ordinary enemies.
namespace ObjectTemplates {
GameObject* PlayerBall(int playerNumber);
GameObject* BoxEnemy();
GameObject* BombEnemy();
GameObject* RREnemy();
}  // namespace ObjectTemplates
