#include "audio/AudioCrushFilter.h"

#include <algorithm>
#include <cmath>

void AudioCrushFilter::OnAudioFilterRead(float* data, int sampleCount, int /*channels*/) {
    float crush = Crush.load(std::memory_order_relaxed);
    // A NaN would make the rate below undefined; out-of-range values mean their ends.
    crush = std::isfinite(crush) ? std::clamp(crush, 0.0f, 1.0f) : 0.0f;
    BitRate = std::clamp(static_cast<int>((1.0f - crush) * 16000.0f), 1, SAMPLE_RATE);

    int depth = BitDepth.load(std::memory_order_relaxed);
    if (depth < 1) depth = 1;
    // Past 64 bits nothing changes any more; ldexp keeps the power exact and defined.
    const float q = std::ldexp(1.0f, std::min(depth, 64)) - 1.0f;

    const int hold = SAMPLE_RATE / BitRate;
    // Whole frames only: the last sample of an odd buffer has no partner.
    const int usable = sampleCount > 0 ? sampleCount - sampleCount % 2 : 0;
    for (int p = 0; p < usable; p += 2 * hold) {
        // nearbyint rounds halves to the even neighbour in the default rounding mode.
        const float left = std::nearbyint((data[p] + 1.0f) * q) / q - 1.0f;
        const float right = std::nearbyint((data[p + 1] + 1.0f) * q) / q - 1.0f;
        const int end = std::min(usable, p + 2 * hold);
        for (int i = p; i < end; i += 2) {
            data[i] = left;
            data[i + 1] = right;
        }
    }
}
