/*
 * Passes playback calls to the shared mixer under one source handle, held from construction until
 * OnDestroy. Clip, volume, pitch and the loop flag are also kept here, so their getters need no
 * mixer.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/Audio.h"

AudioSource::AudioSource() {
    UsesSteps(0);
    id_ = mixer().AcquireSource();
}

AudioSource::~AudioSource() { OnDestroy(); }

Mixer& AudioSource::mixer() const { return Audio::Get().mixer(); }

// The destructor calls this again after an earlier OnDestroy; the -1 makes that second call do
// nothing.
void AudioSource::OnDestroy() {
    if (id_ < 0) return;
    mixer().ReleaseSource(id_);
    id_ = -1;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip, bool keepTime) {
    clip_ = clip;
    mixer().SetClip(id_, std::move(clip), keepTime);
}

void AudioSource::Play() { mixer().Play(id_); }
void AudioSource::Stop() { mixer().Stop(id_); }
bool AudioSource::isPlaying() const { return mixer().IsPlaying(id_); }
float AudioSource::time() const { return static_cast<float>(mixer().GetTime(id_)); }
void AudioSource::SetTime(float seconds) { mixer().SetTime(id_, seconds); }

void AudioSource::SetVolume(float v) {
    // Keeps the clamped value, so volume() matches what the mixer holds.
    volume_ = Mixer::SanitizeVolume(v);
    mixer().SetVolume(id_, volume_);
}

void AudioSource::SetPitch(float p) {
    pitch_ = Mixer::SanitizePitch(p);
    mixer().SetPitch(id_, pitch_);
}

void AudioSource::SetLoop(bool l) {
    loop_ = l;
    mixer().SetLoop(id_, l);
}

void AudioSource::SetBus(AudioBus bus) { mixer().SetBus(id_, bus); }

void AudioSource::SetLowPass(bool enabled, float cutoffHz) { mixer().SetLowPass(id_, enabled, cutoffHz); }
