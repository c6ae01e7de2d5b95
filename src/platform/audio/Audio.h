#pragma once
#include <memory>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Mixer.h"

// The process's sound: one mixer and the device it plays on. Without a
// device of its own choosing the process uses the null device, so every
// headless run and every machine without a sound card still runs the
// music's clock.
class Audio {
public:
    // Made at the first call; read by every sound call, so inline.
    static Audio& Get() {
        static Audio audio;
        return audio;
    }
    Mixer& mixer() { return mixer_; }
    // Stops the present device and starts `device` (null: the null device).
    // A device that fails to start is replaced by the null device; false then.
    bool SetDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& device() { return *device_; }
    bool audible() const { return device_->audible(); }
    // The frame loop, once per frame with its real time in seconds.
    void Update(float unscaledDt);
    // A fresh process: silence and no sources; the device stays.
    void Reset();

    ~Audio();

private:
    Audio();
    Mixer mixer_;  // before the device: the device is stopped first
    std::unique_ptr<AudioDevice> device_;
};
