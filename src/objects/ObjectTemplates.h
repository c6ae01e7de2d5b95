#pragma once
#include <string>

#include "platform/scene/SceneManager.h"

class PlayerScript;

// Builders of the player's ball and the three ordinary enemies.
namespace ObjectTemplates {
GameObject* PlayerBall(int playerNumber);
// The same ball with another script in place of PlayerScript (a clone's);
// `addScript` adds it to the object and returns it.
GameObject* PlayerBall(int playerNumber, const std::string& name, PlayerScript* (*addScript)(GameObject*));
GameObject* BoxEnemy();
GameObject* BombEnemy();
GameObject* RREnemy();
}  // namespace ObjectTemplates
