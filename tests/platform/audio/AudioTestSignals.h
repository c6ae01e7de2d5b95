#pragma once
#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"

// Test signals and measurements on interleaved stereo output.
namespace AudioTestSignals {

inline std::shared_ptr<const AudioClip> Sine(double hz, double seconds, int channels = 1, float amplitude = 0.5f) {
    const int frames = static_cast<int>(seconds * Mixer::SampleRate);
    std::vector<float> s(static_cast<size_t>(frames * channels));
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s[static_cast<size_t>(i * channels + c)] =
                amplitude * static_cast<float>(std::sin(2.0 * 3.14159265358979 * hz * i / Mixer::SampleRate));
    return AudioClip::Make(Mixer::SampleRate, channels, std::move(s));
}

inline std::vector<float> Render(Mixer& m, double seconds) {
    std::vector<float> out(static_cast<size_t>(2 * static_cast<int>(seconds * Mixer::SampleRate)));
    // Device-sized buffers, as a sound card would ask for them.
    const int frames = static_cast<int>(out.size() / 2);
    for (int at = 0; at < frames; at += 512) m.Render(out.data() + 2 * at, std::min(512, frames - at));
    return out;
}

// Root mean square of channel `ch` (0 left, 1 right) over frames [from, to).
inline double Rms(const std::vector<float>& st, size_t ch, size_t from = 0, size_t to = 0) {
    if (to == 0) to = st.size() / 2;
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(st[2 * i + ch]) * st[2 * i + ch];
    return std::sqrt(sum / static_cast<double>(to - from));
}

// Frequency of channel 0 from its rising zero crossings, interpolated between samples.
inline double Frequency(const std::vector<float>& st) {
    double first = -1, last = -1;
    int crossings = 0;
    for (size_t i = 1; i < st.size() / 2; ++i) {
        const float a = st[2 * (i - 1)], b = st[2 * i];
        if (a < 0 && b >= 0) {
            const double t = static_cast<double>(i - 1) + a / static_cast<double>(a - b);
            if (first < 0) first = t;
            last = t;
            ++crossings;
        }
    }
    return crossings > 1 ? (crossings - 1) * Mixer::SampleRate / (last - first) : 0;
}

}  // namespace AudioTestSignals
