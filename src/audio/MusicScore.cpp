#include "audio/MusicScore.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <span>
#include <tuple>
#include <type_traits>

#include "platform/audio/Synth.h"
#include "platform/core/Assert.h"
#include "platform/core/Background.h"

namespace MusicScore {

const std::vector<Section>& Sections() {
    // Start points 0, 26, 41.168, 54.888, 82.3 and 94.5; loop points 6.6 and
    // 82.194. Beats per section are chosen so every section's tempo stays
    // within half a percent of the others (the opening's 18 beats run 2 %
    // slower: it has no drums, so nobody hears the seam).
    // Never destroyed: a track still being made when the process ends reads it to the last.
    static const std::vector<Section>& sections = *new std::vector<Section>{
        {"opening", 0.0, 6.6, 18},      {"build", 6.6, 26.0, 54},      {"drive", 26.0, 41.168, 42},
        {"break", 41.168, 54.888, 38},  {"drive 2", 54.888, 82.194, 76}, {"stop", 82.194, 82.3, 0},
        {"high", 82.3, 94.5, 34},       {"final", 94.5, 94.5 + 44 * 0.36, 44},
    };
    return sections;
}

double Length() { return Sections().back().end; }

int64_t Frames(int sampleRate) { return static_cast<int64_t>(std::llround(Length() * sampleRate)); }

// A sound's state (its oscillators, noise and filters) where a stretch of the
// track ended, and the frame it goes on from.
struct Carried {
    size_t sound;  // its place in the score's walk
    int64_t next;
    std::array<unsigned char, 128> state;
};

// What stretches rendered one after another in order hand on: the sounds still
// going at the end of the last stretch, in the order of the score.
struct Carry {
    std::vector<Carried> left, going;  // from the last stretch; for the next
    size_t at = 0;                     // where the look-up in `left` has got to
};

namespace {

using namespace Synth;

// Two stereo buffers, the dry mix and what goes through the echo, of which
// one pass of the score writes the frames [from, to). Passes over disjoint
// spans run at once on several threads: then each sound is computed from its
// own start, so its phases and filters come out the same in every pass. Where
// the passes run in order, a sound still going at the end of one pass goes
// on in the next from the state it was left in, which is the same state.
struct Mix {
    int rate;
    int64_t frames;
    int64_t from, to;
    std::vector<float>& dry;
    std::vector<float>& echo;
    Carry* carry = nullptr;  // passes in order only
    size_t sound = 0;        // sounds met so far in this pass

    // Calls emit(i, t) for every frame of a sound starting at `start` lasting
    // `dur`, up to the end of this pass's span; nothing for a sound outside it.
    // `state` is what the sound changes from frame to frame.
    template <class... S, class F>
    void Each(double start, double dur, std::tuple<S&...> state, F&& emit) {
        static_assert((std::is_trivially_copyable_v<S> && ...));
        static_assert((sizeof(S) + ...) <= sizeof(Carried::state));
        const size_t id = sound++;
        const int64_t a = std::max<int64_t>(0, static_cast<int64_t>(std::ceil(start * rate)));
        const int64_t end = static_cast<int64_t>(std::ceil((start + dur) * rate));
        const int64_t b = std::min<int64_t>(to, end);
        if (b <= from) return;
        int64_t i = a;
        if (carry && a < from) i = Resume(id, state, a);
        for (; i < b; ++i) emit(static_cast<size_t>(i), static_cast<double>(i) / rate - start);
        if (carry && a < to && end > to) {
            Carried& c = carry->going.emplace_back(Carried{id, to, {}});
            size_t at = 0;
            std::apply([&](S&... s) { ((std::memcpy(c.state.data() + at, &s, sizeof s), at += sizeof s), ...); },
                       state);
        }
    }
    // Where the sound `id` goes on from: the frame after the last stretch and
    // the state it left, or its start (and its state as new) if it left none.
    template <class... S>
    int64_t Resume(size_t id, std::tuple<S&...> state, int64_t start) {
        std::vector<Carried>& left = carry->left;
        while (carry->at < left.size() && left[carry->at].sound < id) ++carry->at;
        if (carry->at == left.size() || left[carry->at].sound != id) {
            TORIM_ASSERT(false, "a sound of the track was not handed on between its stretches");
            return start;
        }
        const Carried& c = left[carry->at];
        size_t at = 0;
        std::apply([&](S&... s) { ((std::memcpy(&s, c.state.data() + at, sizeof s), at += sizeof s), ...); }, state);
        return c.next;
    }
    void Put(std::vector<float>& buf, size_t i, double l, double r) const {
        if (static_cast<int64_t>(i) < from) return;
        buf[2 * i] += static_cast<float>(l);
        buf[2 * i + 1] += static_cast<float>(r);
    }
};

// Equal-power pan gains for p in [-1, 1].
void PanGains(double p, double& l, double& r) {
    const double a = (p + 1) * kPi / 4;
    l = std::cos(a) * std::sqrt(2.0);
    r = std::sin(a) * std::sqrt(2.0);
}

void Kick(Mix& m, double t0, double vel) {
    Phase ph;
    Noise n(7);
    m.Each(t0, 0.45, std::tie(ph, n), [&](size_t i, double t) {
        const double hz = 44 + 110 * std::exp(-t / 0.028);
        ph.Next(hz, m.rate);
        const double body = std::sin(kTwoPi * ph.p) * (0.9 * Decay(t, 0.16) + 0.1 * Decay(t, 0.35));
        const double click = n.Next() * Decay(t, 0.002) * 0.25;
        const double v = (body + click) * vel;
        m.Put(m.dry, i, v, v);
    });
}

void Snare(Mix& m, double t0, double vel, uint32_t seed) {
    Noise n(seed);
    Svf f;
    Phase ph;
    m.Each(t0, 0.3, std::tie(n, f, ph), [&](size_t i, double t) {
        f.Run(n.Next(), 1900, 0.7, m.rate);
        ph.Next(190, m.rate);
        const double v = (f.band * 1.6 * Decay(t, 0.07) + std::sin(kTwoPi * ph.p) * 0.45 * Decay(t, 0.035)) * vel;
        m.Put(m.dry, i, v * 0.95, v);
    });
}

void Hat(Mix& m, double t0, double vel, bool open, uint32_t seed, double pan) {
    Noise n(seed);
    Svf f;
    double gl, gr;
    PanGains(pan, gl, gr);
    m.Each(t0, open ? 0.4 : 0.08, std::tie(n, f), [&](size_t i, double t) {
        f.Run(n.Next(), 8500, 0.8, m.rate);
        const double v = f.high * Decay(t, open ? 0.11 : 0.022) * vel * 0.5;
        m.Put(m.dry, i, v * gl, v * gr);
    });
}

void Crash(Mix& m, double t0, double vel) {
    Noise nl(31), nr(37);
    Svf fl, fr;
    m.Each(t0, 2.5, std::tie(nl, nr, fl, fr), [&](size_t i, double t) {
        fl.Run(nl.Next(), 6000, 0.6, m.rate);
        fr.Run(nr.Next(), 6000, 0.6, m.rate);
        const double e = Decay(t, 0.7) * vel * 0.35;
        m.Put(m.dry, i, fl.high * e, fr.high * e);
    });
}

// Noise rising in pitch and level over `len`, into the next downbeat.
void Riser(Mix& m, double t0, double len, double vel) {
    Noise nl(41), nr(43);
    Svf fl, fr;
    m.Each(t0, len, std::tie(nl, nr, fl, fr), [&](size_t i, double t) {
        const double u = t / len;
        const double hz = 400 * std::pow(20.0, u);
        fl.Run(nl.Next(), hz, 2.5, m.rate);
        fr.Run(nr.Next(), hz * 1.03, 2.5, m.rate);
        const double e = u * u * vel * 0.5;
        m.Put(m.dry, i, fl.band * e, fr.band * e);
    });
}

void Bass(Mix& m, double t0, double len, double midi, double vel, double bright) {
    Phase a, b;
    Svf f;
    const double hz = NoteHz(midi);
    m.Each(t0, len + 0.05, std::tie(a, b, f), [&](size_t i, double t) {
        const double da = a.Next(hz, m.rate);
        const double db = b.Next(hz * 0.5, m.rate);
        const double x = 0.6 * Saw(a.p, da) + 0.5 * Pulse(b.p, db, 0.5);
        f.Run(x, 180 + bright * 2200 * Decay(t, 0.09), 1.8, m.rate);
        const double v = f.low * Adsr(t, 0.003, 0.12, 0.75, 0.04, len) * vel * 0.55;
        m.Put(m.dry, i, v, v);
    });
}

// A soft chord of detuned saws, one pair per note, spread across the field.
// The score's tables are plain arrays: nothing of them is destroyed at the
// end of the process while a thread may still be making the track.
using Triad = std::array<double, 3>;

void Pad(Mix& m, double t0, double len, const Triad& notes, double vel, double cutoff) {
    const double release = 0.9;
    for (size_t k = 0; k < notes.size(); ++k) {
        const double hz = NoteHz(notes[k]);
        Phase pl, pr;
        pl.p = 0.13 * static_cast<double>(k);
        pr.p = 0.57 + 0.21 * static_cast<double>(k);
        Svf fl, fr;
        m.Each(t0, len + release, std::tie(pl, pr, fl, fr), [&](size_t i, double t) {
            const double dl = pl.Next(hz * 0.9960, m.rate);
            const double dr = pr.Next(hz * 1.0040, m.rate);
            const double sweep = cutoff * (1 + 0.25 * std::sin(kTwoPi * 0.23 * t));
            fl.Run(Saw(pl.p, dl), sweep, 0.8, m.rate);
            fr.Run(Saw(pr.p, dr), sweep, 0.8, m.rate);
            const double e = Adsr(t, 0.35, 0.5, 0.8, release, len) * vel * 0.16;
            m.Put(m.dry, i, fl.low * e, fr.low * e);
        });
    }
}

void Pluck(Mix& m, double t0, double midi, double vel, double pan) {
    Phase p;
    Svf f;
    double gl, gr;
    PanGains(pan, gl, gr);
    const double hz = NoteHz(midi);
    m.Each(t0, 0.5, std::tie(p, f), [&](size_t i, double t) {
        const double d = p.Next(hz, m.rate);
        f.Run(Pulse(p.p, d, 0.3), 500 + 3500 * Decay(t, 0.045), 1.2, m.rate);
        const double v = f.low * Decay(t, 0.14) * vel * 0.28;
        m.Put(m.echo, i, v * gl, v * gr);
    });
}

void Lead(Mix& m, double t0, double len, double midi, double vel) {
    Phase a, b;
    Svf f;
    const double hz = NoteHz(midi);
    m.Each(t0, len + 0.15, std::tie(a, b, f), [&](size_t i, double t) {
        const double vib = t > 0.15 ? 0.004 * std::sin(kTwoPi * 5.5 * t) : 0.0;
        const double da = a.Next(hz * (1 + vib), m.rate);
        const double db = b.Next(hz * (1.006 + vib), m.rate);
        const double width = 0.35 + 0.1 * std::sin(kTwoPi * 0.8 * t);
        f.Run(0.5 * Pulse(a.p, da, width) + 0.5 * Saw(b.p, db), 2600 + 1500 * Decay(t, 0.06), 1.0, m.rate);
        const double v = f.low * Adsr(t, 0.008, 0.2, 0.65, 0.12, len) * vel * 0.22;
        m.Put(m.echo, i, v * 0.9, v);
    });
}

// ---- the score ---------------------------------------------------------------

struct Chord {
    double bass;               // MIDI note of the bass
    Triad pad;                 // the chord's notes
};
// A minor: Am, F, C, G, two bars each.
constexpr Chord kChords[4] = {
    {45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}},
};

// Place in a section, in beats.
struct Clock {
    double start, beat;
    double At(double b) const { return start + b * beat; }
};

// The chord under beat `b`: a new chord every two bars.
const Chord& ChordAt(double b) { return kChords[static_cast<int>(b / 8) % 4]; }

struct Part {
    bool kick = true, snare = true, hats = true, openHats = false, sixteenths = false, bass = true;
    bool pad = true, arp = false, lead = false;
    double leadOctave = 0, bassBright = 0.6, padCutoff = 1500, transpose = 0;
    int leadVariant = 0;
    double vel = 1;
};

// The lead's two-bar phrases: (beat, length, MIDI note).
struct LeadNote {
    double b, len, midi;
};
constexpr LeadNote kMotifA[] = {{0, 0.5, 76}, {0.5, 0.5, 74}, {1, 1, 72}, {2, 0.5, 69}, {2.5, 0.5, 72},
                                       {3, 1, 74},   {4, 0.5, 76},   {4.5, 0.5, 79}, {5, 1, 76}, {6, 1, 74},
                                       {7, 1, 72}};
constexpr LeadNote kMotifB[] = {{0, 1.5, 81}, {1.5, 0.5, 79}, {2, 1, 76}, {3, 1, 74},
                                       {4, 0.5, 72}, {4.5, 0.5, 74}, {5, 0.5, 76}, {5.5, 0.5, 74},
                                       {6, 2, 69}};

// Plays `part` over beats [from, to) of a section.
void Groove(Mix& m, const Clock& c, double from, double to, const Part& p, uint32_t& seed) {
    for (double b = from; b < to - 1e-9; b += 1) {
        const Chord& ch = ChordAt(b);
        const double tr = p.transpose;
        const int inBar = static_cast<int>(b) % 4;
        if (p.kick) Kick(m, c.At(b), 0.95 * p.vel);
        if (p.snare && (inBar == 1 || inBar == 3)) Snare(m, c.At(b), 0.55 * p.vel, ++seed);
        if (p.hats) {
            Hat(m, c.At(b + 0.5), 0.7 * p.vel, p.openHats && inBar == 3, ++seed, 0.3);
            if (p.sixteenths) {
                Hat(m, c.At(b + 0.25), 0.3 * p.vel, false, ++seed, -0.3);
                Hat(m, c.At(b + 0.75), 0.35 * p.vel, false, ++seed, -0.3);
            }
        }
        if (p.bass)
            for (int e = 0; e < 2; ++e) {
                // Root, root, octave, root: the line drives without wandering.
                const double note = ch.bass + tr + ((inBar == 2 && e == 1) ? 12 : 0);
                Bass(m, c.At(b + 0.5 * e), 0.42 * c.beat, note, (e == 0 ? 0.9 : 0.75) * p.vel, p.bassBright);
            }
        if (p.arp)
            for (int s = 0; s < 2; ++s) {
                static const int kSteps[6] = {0, 1, 2, 1, 2, 0};
                const int step = kSteps[(static_cast<int>(b) * 2 + s) % 6];
                const double note = ch.pad[static_cast<size_t>(step)] + 12 + tr;
                Pluck(m, c.At(b + 0.5 * s), note, 0.8 * p.vel, s == 0 ? -0.4 : 0.4);
            }
        if (p.pad && std::fmod(b, 8.0) < 1e-9) {
            const double len = std::min(8.0, to - b) * c.beat;
            Triad notes = ch.pad;
            for (double& n : notes) n += tr;
            Pad(m, c.At(b), len, notes, p.vel, p.padCutoff);
        }
    }
    if (p.lead) {
        const std::span<const LeadNote> motif = p.leadVariant == 0 ? std::span<const LeadNote>(kMotifA)
                                                                    : std::span<const LeadNote>(kMotifB);
        for (double bar = from - std::fmod(from, 8.0); bar < to; bar += 8)
            for (const LeadNote& n : motif) {
                const double b = bar + n.b;
                if (b < from || b >= to) continue;
                const double len = std::min(n.len, to - b) * c.beat * 0.9;
                Lead(m, c.At(b), len, n.midi + p.leadOctave + p.transpose, 0.9 * p.vel);
            }
    }
}

// A snare run into the next section, thickening from eighths to sixteenths.
void Fill(Mix& m, const Clock& c, double from, double to, uint32_t& seed, double vel = 1) {
    for (double b = from; b < to - 1e-9; b += 0.25) {
        const double u = (b - from) / (to - from);
        if (u < 0.5 && std::fmod(b, 0.5) > 1e-9) continue;
        Snare(m, c.At(b), (0.3 + 0.5 * u) * vel, ++seed);
    }
    Riser(m, c.At(from), (to - from) * c.beat, 0.8 * vel);
}

void Compose(Mix& m) {
    const std::vector<Section>& s = Sections();
    auto clock = [&](size_t k) { return Clock{s[k].start, (s[k].end - s[k].start) / s[k].beats}; };
    uint32_t seed = 100;

    // Opening: no drums, chords of six beats under a three-beat arpeggio, so
    // the tutorial's loop of this phrase alone is seamless.
    {
        const Clock c = clock(0);
        const Chord* chords[3] = {&kChords[0], &kChords[1], &kChords[3]};
        for (int k = 0; k < 3; ++k) {
            Pad(m, c.At(6 * k), 6 * c.beat, chords[k]->pad, 0.9, 1200);
            for (int e = 0; e < 12; ++e) {
                static const int kSteps[6] = {0, 1, 2, 1, 2, 0};
                const double note = chords[k]->pad[static_cast<size_t>(kSteps[e % 6])] + 12 + (e % 6 == 3 ? 12 : 0);
                Pluck(m, c.At(6 * k + 0.5 * e), note, 0.7, e % 2 ? 0.4 : -0.4);
            }
            Bass(m, c.At(6 * k), 5.5 * c.beat, chords[k]->bass, 0.5, 0.1);
        }
    }
    // Build: the kick and the bass come in, then the hats; a fill leads on.
    {
        const Clock c = clock(1);
        Part p;
        p.snare = false;
        p.hats = false;
        p.bassBright = 0.3;
        Groove(m, c, 0, 16, p, seed);
        p.hats = true;
        p.bassBright = 0.6;
        Groove(m, c, 16, 48, p, seed);
        p.snare = true;
        p.arp = true;
        Groove(m, c, 48, 52, p, seed);
        Fill(m, c, 52, 54, seed);
    }
    // Drive: the full groove and the lead's first phrase.
    {
        const Clock c = clock(2);
        Crash(m, c.At(0), 0.9);
        Part p;
        p.lead = true;
        p.openHats = true;
        Groove(m, c, 0, 40, p, seed);
        Fill(m, c, 40, 42, seed);
    }
    // Break: the drums stop; chords, arpeggio and long bass notes; a riser back in.
    {
        const Clock c = clock(3);
        Crash(m, c.At(0), 0.7);
        Part p;
        p.kick = p.snare = p.hats = p.bass = false;
        p.arp = true;
        p.padCutoff = 2200;
        Groove(m, c, 0, 32, p, seed);
        for (double b = 0; b < 32; b += 8) Bass(m, c.At(b), 7.5 * c.beat, ChordAt(b).bass, 0.6, 0.05);
        Fill(m, c, 32, 38, seed, 0.9);
    }
    // Drive 2: everything, the lead's second phrase an octave up at the end.
    {
        const Clock c = clock(4);
        Crash(m, c.At(0), 1.0);
        Part p;
        p.lead = true;
        p.arp = true;
        p.openHats = true;
        p.leadVariant = 1;
        Groove(m, c, 0, 40, p, seed);
        p.leadVariant = 0;
        p.sixteenths = true;
        Groove(m, c, 40, 72, p, seed);
        Fill(m, c, 72, 76, seed);
    }
    // (The "stop" is a breath of silence before the high part.)
    // High: a minor third up, sixteenth hats, the lead an octave up.
    {
        const Clock c = clock(6);
        Crash(m, c.At(0), 1.0);
        Part p;
        p.transpose = 3;
        p.lead = true;
        p.leadOctave = 12;
        p.arp = true;
        p.sixteenths = true;
        p.openHats = true;
        p.bassBright = 0.9;
        Groove(m, c, 0, 32, p, seed);
        Fill(m, c, 32, 34, seed);
    }
    // Final: home to A minor, then the drums fall away into the opening's
    // chords, so the track's own loop back to 0 joins up.
    {
        const Clock c = clock(7);
        Crash(m, c.At(0), 1.0);
        Part p;
        p.lead = true;
        p.leadVariant = 1;
        p.arp = true;
        p.openHats = true;
        Groove(m, c, 0, 32, p, seed);
        Part tail;
        tail.kick = tail.snare = tail.hats = false;
        tail.arp = true;
        tail.bassBright = 0.1;
        tail.vel = 0.7;
        Groove(m, c, 32, 44, tail, seed);
    }
}

}  // namespace

Rendering::Rendering(int sampleRate, int stretches, bool inOrder)
    : rate_(sampleRate), frames_(Frames(sampleRate)), stretches_(std::max(1, stretches)), inOrder_(inOrder),
      // In order, each stretch zeroes its own frames as it comes: no piece clears the whole.
      dry_(inOrder ? 0 : static_cast<size_t>(2 * frames_)), echo_(inOrder ? 0 : static_cast<size_t>(2 * frames_)),
      carry_(inOrder ? std::make_unique<Carry>() : nullptr),
      // A dotted-eighth echo (three quarters of a beat).
      echoLine_(sampleRate, 0.75 * 0.36, 0.38, 0.45, 4500) {}

Rendering::~Rendering() = default;

void Rendering::MakeStretch(int stretch) {
    if (inOrder_) {
        if (stretch == 0) {
            dry_.reserve(static_cast<size_t>(2 * frames_));
            echo_.reserve(static_cast<size_t>(2 * frames_));
        }
        dry_.resize(static_cast<size_t>(2 * Start(stretch + 1)));
        echo_.resize(dry_.size());
    }
    Mix m{rate_, frames_, Start(stretch), Start(stretch + 1), dry_, echo_, carry_.get(), 0};
    Compose(m);
    if (carry_) {
        carry_->left.swap(carry_->going);
        carry_->going.clear();
        carry_->at = 0;
    }
}

void Rendering::Finish(int64_t from, int64_t to) {
    echoLine_.Run(echo_.data() + 2 * from, static_cast<size_t>(to - from));
    for (size_t i = static_cast<size_t>(2 * from); i < static_cast<size_t>(2 * to); ++i) {
        // A gentle saturation glues the parts and keeps the peaks round.
        const double x = (dry_[i] + echo_[i]) * 0.8;
        dry_[i] = static_cast<float>(std::tanh(x));
    }
    peak_ = Synth::Peak(dry_.data() + 2 * from, static_cast<size_t>(2 * (to - from)), peak_);
}

std::vector<std::function<void()>> Rendering::Pieces() {
    // The score is cheap to walk and the samples are not: each piece walks all
    // of it and computes the sounds of its own stretch of the track.
    std::vector<std::function<void()>> pieces;
    for (int k = 0; k < stretches_; ++k) {
        pieces.push_back([this, k] { MakeStretch(k); });
        // A stretch made in order is final: its echo and saturation need nothing after it.
        if (inOrder_) pieces.push_back([this, k] { Finish(Start(k), Start(k + 1)); });
    }
    if (inOrder_)
        for (int k = 0; k < stretches_; ++k)
            pieces.push_back([this, k] {
                Synth::Scale(dry_.data() + 2 * Start(k), static_cast<size_t>(2 * (Start(k + 1) - Start(k))), 0.8f, peak_);
            });
    return pieces;
}

void Rendering::Mixdown() {
    if (!inOrder_) {
        Finish(0, frames_);
        Synth::Scale(dry_.data(), dry_.size(), 0.8f, peak_);
    }
    std::vector<float>().swap(echo_);
    clip_ = AudioClip::Make(rate_, 2, std::move(dry_));
}

std::shared_ptr<const AudioClip> Render(int sampleRate) {
    Rendering r(sampleRate, 4);
    BackgroundJob job(r.Pieces(), [&r] { r.Mixdown(); });
    job.Wait();
    return r.clip();
}

}  // namespace MusicScore
