#include "platform/audio/Synth.h"

#include <algorithm>

namespace Synth {

void PingPongDelay(std::vector<float>& stereo, int rate, double delaySeconds, double feedback, double wet,
                   double dampHz) {
    const size_t d = static_cast<size_t>(std::max(1.0, delaySeconds * rate));
    std::vector<float> lineL(d, 0.0f), lineR(d, 0.0f);
    OnePole dampL, dampR;
    size_t at = 0;
    for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
        const double outL = lineL[at], outR = lineR[at];
        const double inL = stereo[i], inR = stereo[i + 1];
        // Each side's echo is fed to the other side's line: the echoes cross.
        lineL[at] = static_cast<float>(dampL.Low(inL + outR * feedback, dampHz, rate));
        lineR[at] = static_cast<float>(dampR.Low(outL * feedback, dampHz, rate));
        stereo[i] = static_cast<float>(inL + wet * outL);
        stereo[i + 1] = static_cast<float>(inR + wet * outR);
        if (++at == d) at = 0;
    }
}

void Normalize(std::vector<float>& samples, float peak) {
    float m = 0;
    for (float s : samples) m = std::max(m, std::fabs(s));
    if (m <= 0) return;
    const float k = peak / m;
    for (float& s : samples) s *= k;
}

}  // namespace Synth
