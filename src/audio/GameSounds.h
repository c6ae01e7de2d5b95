#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"

// The game's music and effects, all made by its own code (no recordings).
struct GameSoundSet {
    std::shared_ptr<const AudioClip> Music;
    std::vector<std::shared_ptr<const AudioClip>> PlayerHit, EnemyBomb, SimpleEnemy;
};

namespace GameSounds {
// The same clips' lengths with no samples, at once: what the scene plays
// until the real ones are made, and all that a run nobody hears needs.
const GameSoundSet& Clocks();
// Starts making the real clips on a background thread, once per process.
void Prepare();
// The made clips once they are ready, else null. Never waits.
const GameSoundSet* Ready();
// Makes them if need be and waits for them (offline rendering).
const GameSoundSet& WaitUntilReady();
}  // namespace GameSounds
