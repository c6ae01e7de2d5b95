/*
 * Passes a clip and its settings to the shared mixer, on this component's bus.
 */
#include "platform/audio/OneShotPlayer.h"

#include "platform/audio/Audio.h"

void OneShotPlayer::Play(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch, float pan) const {
    Audio::Get().mixer().PlayOneShot(clip, volume, pitch, pan, bus);
}
