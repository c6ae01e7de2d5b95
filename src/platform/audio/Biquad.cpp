/*
 * Turns a cutoff into the coefficients of a two-pole filter and runs it over interleaved stereo,
 * with separate memory for each channel. SetCutoff leaves that memory alone; Process and Clear
 * change it.
 */
#include "platform/audio/Biquad.h"

#include <algorithm>
#include <cmath>

void BiquadLowPass::SetCutoff(double hz, double sampleRate) {
    // The ceiling keeps w below pi; at 48000 Hz it is 23520 Hz.
    const double nyquistGuard = 0.49 * sampleRate;
    if (!std::isfinite(hz)) hz = nyquistGuard;
    hz = std::clamp(hz, 10.0, nyquistGuard);
    cutoff_ = hz;
    // The bilinear-transform low-pass (Robert Bristow-Johnson's cookbook form).
    const double w = 2.0 * 3.14159265358979323846 * hz / sampleRate;
    const double alpha = std::sin(w) / (2.0 * kQ);
    const double c = std::cos(w);
    const double a0 = 1.0 + alpha;
    b0_ = (1.0 - c) / 2.0 / a0;
    b1_ = (1.0 - c) / a0;
    b2_ = b0_;
    a1_ = -2.0 * c / a0;
    a2_ = (1.0 - alpha) / a0;
}

void BiquadLowPass::Process(float* stereo, int frames) {
    for (int ch = 0; ch < 2; ++ch) {
        double z1 = z1_[ch], z2 = z2_[ch];
        for (int i = 0; i < frames; ++i) {
            float& s = stereo[2 * i + ch];
            const double x = s;
            const double y = b0_ * x + z1;
            // Needs the old z2, so it has to run before z2 is updated.
            z1 = b1_ * x - a1_ * y + z2;
            z2 = b2_ * x - a2_ * y;
            s = static_cast<float>(y);
        }
        // A NaN that slipped in would otherwise stay in the state for good.
        if (!std::isfinite(z1) || !std::isfinite(z2)) z1 = z2 = 0;
        z1_[ch] = z1;
        z2_[ch] = z2;
    }
}

void BiquadLowPass::Clear() { z1_[0] = z1_[1] = z2_[0] = z2_[1] = 0; }
