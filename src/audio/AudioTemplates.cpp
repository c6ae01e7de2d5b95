#include "audio/AudioTemplates.h"

#include "audio/GameSounds.h"
#include "audio/SoundLibrary.h"
#include "platform/audio/AudioLowPassFilter.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OneShotPlayer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace AudioTemplates {

GameObject* SoundLibraryObject() {
    GameObject* g = SceneManager::Get().CreateGameObject("SoundLibrary");
    const GameSoundSet& clocks = GameSounds::Clocks();
    auto* music = g->AddComponent<AudioSource>();
    music->SetClip(clocks.Music);
    music->SetLoop(true);
    music->SetBus(AudioBus::Music);
    music->SetVolume(0.8f);  // room above it for the effects
    g->AddComponent<AudioLowPassFilter>();
    g->AddComponent<OneShotPlayer>()->bus = AudioBus::Effects;
    auto* lib = g->AddComponent<SoundLibrary>();
    lib->PlayerHitSound = clocks.PlayerHit;
    lib->EnemyBombSound = clocks.EnemyBomb;
    lib->SimpleEnemySound = clocks.SimpleEnemy;
    // The effects come out a little coarse, at 16 kHz and 12 bits: the game's arcade grain.
    lib->CrushFilter = std::make_shared<AudioCrushFilter>();
    lib->CrushFilter->Crush = 0.0f;
    lib->CrushFilter->BitDepth = 12;
    return g;
}

}  // namespace AudioTemplates
