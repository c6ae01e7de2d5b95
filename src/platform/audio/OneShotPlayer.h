#pragma once
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/scene/Component.h"

// Plays short clips once, each on a voice of the mixer's pool, so effects
// never wait for one another and never allocate while the game plays.
class OneShotPlayer : public Component {
public:
    OneShotPlayer() { UsesSteps(0); }
    AudioBus bus = AudioBus::Effects;
    // Volume 0..2, pitch as a resampling ratio, pan -1 (left) .. 1 (right).
    void Play(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch, float pan) const;
};
