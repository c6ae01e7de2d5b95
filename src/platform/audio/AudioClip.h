#pragma once
#include <cstdint>
#include <memory>
#include <vector>

// A sound held in memory: interleaved float samples in [-1, 1].
// A clip may carry no samples at all and only its length: the music's clock
// runs on such a clip until the real samples are ready (or forever when
// nothing can be heard), so every rule about the music's position still holds.
struct AudioClip {
    int sampleRate = 48000;
    int channels = 1;  // 1 or 2
    int64_t frames = 0;
    std::vector<float> samples;  // frames * channels values, or empty (a silent clock)

    bool hasSamples() const { return !samples.empty(); }
    double length() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }

    static std::shared_ptr<const AudioClip> Make(int sampleRate, int channels, std::vector<float> samples);
    static std::shared_ptr<const AudioClip> Silent(int sampleRate, int channels, int64_t frames);
};
