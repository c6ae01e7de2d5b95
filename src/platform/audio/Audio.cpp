/*
 * Plays one mixer through one output device at a time, with a silent device as the fallback, so
 * device_ is set whenever Update() runs.
 */
#include "platform/audio/Audio.h"

#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Log.h"

Audio::Audio() {
    device_ = std::make_unique<NullAudioDevice>();
    device_->Start(mixer_);
}

Audio::~Audio() {
    if (device_) device_->Stop();
}

bool Audio::SetDevice(std::unique_ptr<AudioDevice> device) {
    if (device_) device_->Stop();
    // Read before the move empties `device`: asking for null succeeds with the silent device,
    // while a failed start returns false.
    const bool asked = device != nullptr;
    device_ = std::move(device);
    if (device_ && device_->Start(mixer_)) return true;
    if (asked) Debug::LogWarning("audio: the device did not start; playing without sound");
    device_ = std::make_unique<NullAudioDevice>();
    device_->Start(mixer_);
    return !asked;
}

void Audio::Update(float unscaledDt) {
    device_->Update(unscaledDt);
    mixer_.CollectRetired();
}

void Audio::Reset() {
    mixer_.Reset();
    mixer_.CollectRetired();
}
