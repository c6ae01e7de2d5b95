#pragma once
#include <atomic>

#include "platform/audio/AudioStreamFilter.h"

// Lowers the sample rate (sample and hold) and the bit depth of whatever
// passes through it. It runs on the audio thread; the game may change
// `Crush` and `BitDepth` at any time, so they are atomics.
class AudioCrushFilter : public AudioStreamFilter {
public:
    std::atomic<int> BitDepth{24};
    std::atomic<float> Crush{0};  // 0..1: 0 holds every third frame, 1 one frame for the whole buffer

    // The stream is taken as stereo whatever `channels` says. A trailing
    // half frame (an odd count) is left as it is.
    void OnAudioFilterRead(float* data, int sampleCount, int channels) override;

    // The hold of the last buffer, in frames: SAMPLE_RATE / BitRate.
    int hold() const { return SAMPLE_RATE / BitRate; }

private:
    int BitRate = 16000;  // audio thread only
    static constexpr int SAMPLE_RATE = 48000;
};
