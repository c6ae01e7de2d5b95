#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"

// The game's effects, each a few variants made by code (mono).
namespace SoundEffects {

enum class Kind { PlayerHit, EnemyBomb, SimpleEnemy };
int Variants(Kind kind);
double Length(Kind kind, int variant);  // seconds, known without making it
std::shared_ptr<const AudioClip> Render(Kind kind, int variant, int sampleRate);

}  // namespace SoundEffects
