#include "audio/SoundEffects.h"

#include <cmath>

#include "platform/audio/Synth.h"

namespace SoundEffects {

using namespace Synth;

int Variants(Kind kind) { return kind == Kind::SimpleEnemy ? 4 : 3; }

double Length(Kind kind, int variant) {
    switch (kind) {
        case Kind::PlayerHit: return 0.4;
        case Kind::EnemyBomb: return 0.9 + 0.1 * variant;
        case Kind::SimpleEnemy: return 0.16;
    }
    return 0.2;
}

namespace {

// A dull knock, a crunch of noise and a falling square: the ball is hurt.
double PlayerHit(double t, int v, Noise& n, Phase& knock, Phase& sq, Svf& f) {
    const double tune[3] = {1.0, 0.89, 1.12};
    const double k = tune[v % 3];
    knock.Next((45 + 90 * std::exp(-t / 0.03)) * k, 48000);
    const double thump = std::sin(kTwoPi * knock.p) * Decay(t, 0.09);
    f.Run(n.Next(), 2400 * k, 0.9, 48000);
    const double crunch = f.band * 1.4 * Decay(t, 0.05);
    const double hz = (620 * std::exp(-t / 0.12) + 140) * k;
    const double d = sq.Next(hz, 48000);
    const double blip = Pulse(sq.p, d, 0.5) * 0.35 * Decay(t, 0.1) * (t < 0.3 ? 1 : 0);
    return thump + crunch + blip;
}

// A low boom under a roar of noise whose top closes as it dies away.
double Bomb(double t, int v, Noise& n, Phase& boom, Svf& f, Svf& crackle) {
    const double tune[3] = {1.0, 0.85, 1.15};
    const double k = tune[v % 3];
    boom.Next((30 + 60 * std::exp(-t / 0.07)) * k, 48000);
    const double low = std::sin(kTwoPi * boom.p) * Decay(t, 0.3);
    f.Run(n.Next(), 200 + 7000 * std::exp(-t / 0.18) * k, 0.7, 48000);
    const double roar = f.low * 1.2 * Decay(t, 0.28 + 0.05 * v);
    crackle.Run(n.Next(), 3000, 2.0, 48000);
    const double pops = std::fabs(crackle.band) > 0.35 ? crackle.band * 0.6 * Decay(t, 0.15) : 0.0;
    return low + roar + pops;
}

// A short swish of a sine gliding up or down: an enemy flies in.
double Simple(double t, int v, Phase& p) {
    const double from[4] = {300, 420, 900, 700}, to[4] = {900, 1100, 380, 260};
    const double u = t / 0.16;
    const double hz = from[v % 4] * std::pow(to[v % 4] / from[v % 4], u);
    p.Next(hz, 48000);
    const double env = std::sin(kPi * std::fmin(u, 1.0));
    return (std::sin(kTwoPi * p.p) + 0.3 * Triangle(p.p)) * env * env;
}

}  // namespace

std::shared_ptr<const AudioClip> Render(Kind kind, int variant, int sampleRate) {
    // The shapes are written for 48 kHz; another rate resamples in the mixer.
    (void)sampleRate;
    const int rate = 48000;
    const size_t frames = static_cast<size_t>(Length(kind, variant) * rate);
    std::vector<float> s(frames);
    Noise n(static_cast<uint32_t>(17 + variant * 7 + static_cast<int>(kind) * 101));
    Phase a, b;
    Svf f, g;
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        double x = 0;
        switch (kind) {
            case Kind::PlayerHit: x = PlayerHit(t, variant, n, a, b, f); break;
            case Kind::EnemyBomb: x = Bomb(t, variant, n, a, f, g); break;
            case Kind::SimpleEnemy: x = Simple(t, variant, a); break;
        }
        // The last 10 ms fade out, so no clip ends on a click.
        const double tail = static_cast<double>(frames - i) / (0.01 * rate);
        s[i] = static_cast<float>(std::tanh(x) * std::fmin(1.0, tail));
    }
    Normalize(s, 0.9f);
    return AudioClip::Make(rate, 1, std::move(s));
}

}  // namespace SoundEffects
