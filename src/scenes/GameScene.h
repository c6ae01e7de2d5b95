#pragma once
#include "world/SceneNumbers.h"

class EnemyPool;

// The scenes of the game, registered by index and name.
namespace Scenes {
constexpr int MainMenu = SceneNumbers::MainMenu, Game = SceneNumbers::Game, Gallery = SceneNumbers::Gallery,
              Tutorial = SceneNumbers::Tutorial, Training = SceneNumbers::Training;
void RegisterAll();
// The title, its buttons, the settings and the exit dialog.
void BuildMainMenuScene();
// The strip of live specimens.
void BuildGalleryScene();
// The enemy pool of a scene that throws ordinary enemies.
EnemyPool* MakeEnemyPool();
// Builds the game scene: cameras, sound, the enemy pool, the world, two
// balls (the second inactive), and the flash panels of each player.
void BuildGameScene();
// The game scene with the tutorial's world (Tutorial_script) in place of WORLD.
void BuildTutorialScene();
// The game scene with the trainer: the first ball is driven by the network on
// trial, and a panel shows its inputs, outputs and the trainer's counters.
void BuildTrainingScene();
// UI units the joystick's handle travels at the stored "Sensitivity" (0..1):
// 20 + 80 × (1 − sensitivity).
float JoystickRadiusFor(float sensitivity);
}  // namespace Scenes
