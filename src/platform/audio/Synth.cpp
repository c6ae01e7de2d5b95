/*
 * Adds a crossed echo to interleaved stereo and scales sample buffers to a wanted peak.
 */
#include "platform/audio/Synth.h"

#include <algorithm>

namespace Synth {

// At least one sample long, so that at_ has a valid slot even for a zero delay. The right line
// takes its size from the left, which is declared and so built first.
PingPongDelay::PingPongDelay(int rate, double delaySeconds, double feedback, double wet, double dampHz)
    : rate_(rate), feedback_(feedback), wet_(wet), dampHz_(dampHz),
      lineL_(static_cast<size_t>(std::max(1.0, delaySeconds * rate)), 0.0f), lineR_(lineL_.size(), 0.0f) {}

void PingPongDelay::Run(float* stereo, size_t frames) {
    const size_t d = lineL_.size();
    for (size_t f = 0; f < frames; ++f) {
        float* s = stereo + 2 * f;
        // Read before the slot is overwritten: it still holds what was stored one full delay ago.
        const double outL = lineL_[at_], outR = lineR_[at_];
        const double inL = s[0], inR = s[1];
        // Each side's echo is fed to the other side's line: the echoes cross.
        lineL_[at_] = static_cast<float>(dampL_.Low(inL + outR * feedback_, dampHz_, rate_));
        lineR_[at_] = static_cast<float>(dampR_.Low(outL * feedback_, dampHz_, rate_));
        s[0] = static_cast<float>(inL + wet_ * outL);
        s[1] = static_cast<float>(inR + wet_ * outR);
        if (++at_ == d) at_ = 0;
    }
}

// Passing the previous result as `before` carries the maximum across parts of one track.
float Peak(const float* samples, size_t count, float before) {
    float m = before;
    for (size_t i = 0; i < count; ++i) m = std::max(m, std::fabs(samples[i]));
    return m;
}

void Scale(float* samples, size_t count, float peak, float largest) {
    // Silence has no peak to scale by, so it stays as it is instead of dividing by zero.
    if (largest <= 0) return;
    const float k = peak / largest;
    for (size_t i = 0; i < count; ++i) samples[i] *= k;
}

void Normalize(std::vector<float>& samples, float peak) {
    Scale(samples.data(), samples.size(), peak, Peak(samples.data(), samples.size()));
}

}  // namespace Synth
