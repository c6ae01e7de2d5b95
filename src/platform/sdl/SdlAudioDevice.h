#pragma once
#include <cstdint>

#include "platform/audio/AudioDevice.h"

// The sound card through SDL: stereo float at the mixer's rate (SDL converts
// when the card wants something else). SDL's thread calls the mixer for each
// buffer; the game thread never takes SDL's audio lock.
class SdlAudioDevice : public AudioDevice {
public:
    ~SdlAudioDevice() override;
    bool Start(Mixer& mixer) override;
    void Stop() override;
    bool audible() const override { return device_ != 0; }

    static constexpr int BufferFrames = 512;  // about 11 ms at 48 kHz

private:
    static void Callback(void* self, uint8_t* stream, int len);
    Mixer* mixer_ = nullptr;
    uint32_t device_ = 0;  // SDL's device id; 0: none open
    bool subsystem_ = false;
};
