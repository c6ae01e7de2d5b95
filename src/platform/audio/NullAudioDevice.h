#pragma once
#include <cstdint>

#include "platform/audio/AudioDevice.h"

// No sound card, or a run nobody listens to: nothing is mixed, but every
// source's clock moves on with real time, so the music's position rules
// behave as they would with sound.
class NullAudioDevice : public AudioDevice {
public:
    bool Start(Mixer& mixer) override;
    void Stop() override;
    void Update(float unscaledDt) override;
    bool audible() const override { return false; }

private:
    Mixer* mixer_ = nullptr;
    double owed_ = 0;  // frames of time not yet handed to the mixer
};
