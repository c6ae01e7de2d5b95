#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// Building blocks for making sounds in code: band-limited oscillators,
// envelopes, filters, noise and a stereo delay. Everything is per sample and
// deterministic, so a sound made twice is the same to the bit.
namespace Synth {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

// Frequency of a MIDI note (69 = A4 = 440 Hz).
inline double NoteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// A phase in [0, 1) moved on by frequency / rate each sample.
struct Phase {
    double p = 0;
    double Next(double hz, double rate) {
        const double dt = hz / rate;
        p += dt;
        if (p >= 1) p -= std::floor(p);
        return dt;
    }
};

// The polynomial band-limited step: it rounds the corners of saw and square
// waves so they do not alias.
inline double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

inline double Saw(double p, double dt) { return 2.0 * p - 1.0 - PolyBlep(p, dt); }

// A pulse of width `width` (0.5: square).
inline double Pulse(double p, double dt, double width = 0.5) {
    double v = p < width ? 1.0 : -1.0;
    v += PolyBlep(p, dt);
    double q = p - width;
    if (q < 0) q += 1.0;
    v -= PolyBlep(q, dt);
    return v;
}

inline double Triangle(double p) { return 1.0 - 4.0 * std::fabs(p - 0.5); }

// Attack, decay to sustain, release after `held` seconds; t in seconds from the start.
inline double Adsr(double t, double attack, double decay, double sustain, double release, double held) {
    auto level = [&](double u) {
        if (u < attack) return u / attack;
        u -= attack;
        if (u < decay) return 1.0 - (1.0 - sustain) * (u / decay);
        return sustain;
    };
    if (t < 0) return 0;
    if (t < held) return level(t);
    const double r = t - held;
    if (r >= release) return 0;
    return level(held) * (1.0 - r / release);
}

// Exponential fall: 1 at t = 0, 1/e after `tau` seconds.
inline double Decay(double t, double tau) { return t < 0 ? 0 : std::exp(-t / tau); }

// White noise in [-1, 1] from a small fixed generator.
struct Noise {
    uint32_t s = 0x9E3779B9u;
    explicit Noise(uint32_t seed = 1) : s(seed * 0x9E3779B9u + 0x7F4A7C15u) {}
    double Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<double>(s) / 2147483648.0 - 1.0;
    }
};

// A state-variable filter (trapezoidal form): stable under fast cutoff
// changes, with low-, band- and high-pass outputs of one input.
struct Svf {
    double ic1 = 0, ic2 = 0;
    double low = 0, band = 0, high = 0;
    // q: resonance, 0.5 (soft) .. 10 (ringing)
    void Run(double x, double hz, double q, double rate) {
        hz = std::fmin(std::fmax(hz, 10.0), rate * 0.45);
        const double g = std::tan(kPi * hz / rate);
        const double k = 1.0 / q;
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = x - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        low = v2;
        band = v1;
        high = x - k * v1 - v2;
    }
};

// A one-pole low-pass; a high-pass is the input minus it.
struct OnePole {
    double y = 0;
    double Low(double x, double hz, double rate) {
        const double a = 1.0 - std::exp(-kTwoPi * hz / rate);
        y += a * (x - y);
        return y;
    }
};

// A ping-pong echo on interleaved stereo, in place: the left echo comes back
// on the right and the other way round. It keeps its lines between calls, so
// a track echoed span after span, in order, is the same as echoed at once.
class PingPongDelay {
public:
    PingPongDelay(int rate, double delaySeconds, double feedback, double wet, double dampHz);
    void Run(float* stereo, size_t frames);

private:
    int rate_;
    double feedback_, wet_, dampHz_;
    std::vector<float> lineL_, lineR_;
    OnePole dampL_, dampR_;
    size_t at_ = 0;
};

// Scales so the largest magnitude is `peak`.
void Normalize(std::vector<float>& samples, float peak);
// The same in parts: the largest magnitude of some samples (with that of
// earlier ones), and the scale that Normalize applies for it.
float Peak(const float* samples, size_t count, float before = 0);
void Scale(float* samples, size_t count, float peak, float largest);

}  // namespace Synth
