#pragma once

// The scenes of the game, registered by index and name.
namespace Scenes {
constexpr int MainMenu = 0, Game = 1, Gallery = 2;
void RegisterAll();
// Builds the game scene: cameras, sound, the enemy pool, the world, two
// balls (the second inactive), and the flash panels of each player.
void BuildGameScene();
}  // namespace Scenes
