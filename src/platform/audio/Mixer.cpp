/*
 * Renders the game's sound as stereo float and carries changes from the game thread to the audio
 * thread without a lock. Game calls either store a parameter in an atomic or push a Command whose
 * sequence number Publish later echoes, so GetTime and IsPlaying know whether their answer is
 * still pending. Render drains the ring, mixes sources and voices into the buses in chunks, runs
 * the filters, sums and limits, then publishes; Advance does the same bookkeeping with no samples.
 * Both count renders started and done, and those counts decide when a clip or filter given up by
 * the game may be freed.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace {
// Enough for values that stand alone. Where one value vouches for others (appliedSeq,
// rendersDone_, filter pointers), the code uses release and acquire instead.
constexpr auto kRelaxed = std::memory_order_relaxed;
constexpr double kPi = 3.14159265358979323846;
// The heard cutoff is moved toward its target once per sub-block of this many frames.
constexpr int kSubBlock = 64;
constexpr float kKnee = 0.8f;
}  // namespace

// The finite test comes first because clamp would let a NaN through, and a NaN step would spoil
// the position for good.
float Mixer::SanitizePitch(float p) {
    if (!std::isfinite(p)) return 1.0f;
    return std::clamp(p, MinPitch, MaxPitch);
}

// A volume that is not a number becomes silence rather than full level.
float Mixer::SanitizeVolume(float v) {
    if (!std::isfinite(v)) return 0.0f;
    return std::clamp(v, 0.0f, 2.0f);
}

float Mixer::SanitizeCutoff(float hz) {
    if (!std::isfinite(hz)) return MaxCutoff;
    return std::clamp(hz, MinCutoff, MaxCutoff);
}

Mixer::Mixer() {
    // The array atomics have no initialiser in the class, so they get their values here, before
    // another thread can read them.
    for (auto& bus : filters_)
        for (auto& f : bus) f.store(nullptr);
    for (auto& v : busVolume_) v.store(1.0f);
    for (auto& c : voiceClips_) c.store(nullptr);
    // Sized once for the largest chunk, 2 * 1024 floats, so mixing never has to allocate.
    for (auto& b : bus_) b.assign(2 * kChunk, 0.0f);
    scratch_.assign(2 * kChunk, 0.0f);
}

Mixer::~Mixer() = default;

// ---- game thread -------------------------------------------------------------

bool Mixer::Send(const Command& c) {
    if (commands_.Push(c)) return true;
    // A dropped command is counted each time but logged only once in the mixer's life; Reset does
    // not rearm the warning.
    dropped_.fetch_add(1, kRelaxed);
    if (!warnedFull_) {
        warnedFull_ = true;
        Debug::LogWarning("audio: the mixer's command ring is full (is the device running?); changes are dropped");
    }
    return false;
}

void Mixer::Retire(std::shared_ptr<const void> what) {
    // Call this only after the command or store that takes the object away. With 5 renders started
    // and 4 done, the mark is 6: the running render may still use the object, but the sixth drains
    // the ring before it mixes, so once 6 are done nothing refers to it.
    if (what) retired_.push_back({std::move(what), NextEpoch()});
}

Mixer::Command Mixer::SourceCommand(int id, Command::Kind kind, bool timeChanges, double newTime) {
    GameSource& g = game_[Slot(id)];
    // The number moves on before the command is pushed, so from here until Publish echoes it the
    // game-side answers are used.
    ++g.seq;
    if (timeChanges) {
        g.timePending = true;
        g.pendingTime = newTime;
    }
    Command c;
    c.kind = kind;
    c.id = static_cast<int8_t>(Slot(id));
    c.seq = g.seq;
    return c;
}

int Mixer::AcquireSource() {
    for (int slot = 0; slot < MaxSources; ++slot) {
        GameSource& g = game_[slot];
        if (g.used) continue;
        g.used = true;
        ++g.generation;
        // The slot sits in the low 8 bits and the generation above it: slot 3 in generation 2
        // gives 3 + 512 = 515. Keeping 23 bits of the generation leaves the sign bit clear, so a
        // handle is never negative.
        const int id = slot | static_cast<int>((g.generation & 0x7FFFFF) << 8);
        g.playing = false;
        SharedSource& s = shared_[slot];
        // The slot still holds its last owner's parameters, so they go back to defaults before the
        // new handle is given out.
        s.volume.store(1, kRelaxed);
        s.pitch.store(1, kRelaxed);
        s.loop.store(false, kRelaxed);
        s.lowPass.store(false, kRelaxed);
        s.cutoff.store(MaxCutoff, kRelaxed);
        s.bus.store(static_cast<uint8_t>(AudioBus::Music), kRelaxed);
        Send(SourceCommand(id, Command::Attach, true, 0));
        return id;
    }
    Debug::LogWarning("audio: no free source; the sound is not played");
    return -1;
}

void Mixer::ReleaseSource(int id) {
    if (!Valid(id)) return;
    GameSource& g = game_[Slot(id)];
    // Sent while the slot is still marked used and before the clip is retired, so the epoch that
    // Retire takes covers the render that drains this command.
    Send(SourceCommand(id, Command::Release, true, 0));
    Retire(std::move(g.clip));
    g.clip.reset();
    g.used = false;
    g.playing = false;
}

void Mixer::SetClip(int id, std::shared_ptr<const AudioClip> clip, bool keepTime) {
    if (!Valid(id)) return;
    GameSource& g = game_[Slot(id)];
    // A kept position reads as what it was; a new clip starts at 0.
    const double t = keepTime ? GetTime(id) : 0.0;
    // The time had to be read before this call, which moves the sequence number on and overwrites
    // the pending time.
    Command c = SourceCommand(id, Command::Clip, true, t);
    c.clip = clip.get();
    c.keepTime = keepTime;
    // Used by the audio side only when the source had no clip to take a position from.
    c.value = t;
    Send(c);
    // The audio thread may still be reading the old clip, so it is retired rather than released,
    // and only after its replacement has been sent.
    Retire(std::move(g.clip));
    g.clip = std::move(clip);
}

void Mixer::Play(int id) {
    if (!Valid(id)) return;
    GameSource& g = game_[Slot(id)];
    // Mirrors what Apply will decide: a source without a clip does not start. The position is left
    // alone, so Play resumes from where it stands.
    g.playing = g.clip != nullptr;
    Send(SourceCommand(id, Command::Play, false, 0));
}

void Mixer::Stop(int id) {
    if (!Valid(id)) return;
    GameSource& g = game_[Slot(id)];
    g.playing = false;
    Send(SourceCommand(id, Command::Stop, true, 0));
}

void Mixer::SetTime(int id, double seconds) {
    if (!Valid(id)) return;
    GameSource& g = game_[Slot(id)];
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    // The end itself is a legal position. A source played from there stops at once, or wraps to
    // the start when it loops.
    if (g.clip && seconds > g.clip->length()) seconds = g.clip->length();
    Command c = SourceCommand(id, Command::Seek, true, seconds);
    c.value = seconds;
    Send(c);
}

double Mixer::GetTime(int id) const {
    if (!Valid(id)) return 0;
    const GameSource& g = game_[Slot(id)];
    const SharedSource& s = shared_[Slot(id)];
    // The acquire pairs with the release in Publish: once the numbers match, the time read below
    // is at least as new as that command. Example: a seek numbered 7 reads as pendingTime while
    // appliedSeq is 6, and as the published time once it is 7.
    if (s.appliedSeq.load(std::memory_order_acquire) != g.seq && g.timePending) return g.pendingTime;
    return s.time.load(kRelaxed);
}

bool Mixer::IsPlaying(int id) const {
    if (!Valid(id)) return false;
    const GameSource& g = game_[Slot(id)];
    const SharedSource& s = shared_[Slot(id)];
    // Until the last command is applied the game's own flag answers, so IsPlaying is true right
    // after Play on a source with a clip.
    if (s.appliedSeq.load(std::memory_order_acquire) != g.seq) return g.playing;
    return s.playing.load(kRelaxed);
}

void Mixer::SetVolume(int id, float volume) {
    // Parameters bypass the ring: they need no sequence number, cannot be dropped when it is full,
    // and are read afresh for each chunk.
    if (Valid(id)) shared_[Slot(id)].volume.store(SanitizeVolume(volume), kRelaxed);
}

void Mixer::SetPitch(int id, float pitch) {
    if (Valid(id)) shared_[Slot(id)].pitch.store(SanitizePitch(pitch), kRelaxed);
}

void Mixer::SetLoop(int id, bool loop) {
    if (Valid(id)) shared_[Slot(id)].loop.store(loop, kRelaxed);
}

void Mixer::SetBus(int id, AudioBus bus) {
    if (Valid(id)) shared_[Slot(id)].bus.store(static_cast<uint8_t>(bus), kRelaxed);
}

void Mixer::SetLowPass(int id, bool enabled, float cutoffHz) {
    if (!Valid(id)) return;
    shared_[Slot(id)].cutoff.store(SanitizeCutoff(cutoffHz), kRelaxed);
    shared_[Slot(id)].lowPass.store(enabled, kRelaxed);
}

void Mixer::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch, float pan, AudioBus bus) {
    // Apply divides by the clip's frame count when it looks for a voice to take over, so an empty
    // clip must not get into the pool.
    if (!clip || clip->frames <= 0) return;
    Command c;
    c.kind = Command::OneShot;
    c.clip = clip.get();
    c.volume = SanitizeVolume(volume);
    c.pitch = SanitizePitch(pitch);
    c.pan = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    c.bus = static_cast<uint8_t>(bus);
    // A dropped shot is neither counted nor kept.
    if (!Send(c)) return;
    ++oneShots_;
    // The voice may outlive this call by the clip's length: keep the clip
    // until no voice shows it and the command is surely taken.
    const uint64_t after = NextEpoch();
    for (KeptClip& k : oneShotClips_)
        if (k.clip.get() == clip.get()) {
            // One entry per clip is enough; playing it again only moves the mark later.
            k.after = after;
            return;
        }
    oneShotClips_.push_back({clip, after});
}

void Mixer::SetBusVolume(AudioBus bus, float volume) {
    busVolume_[static_cast<int>(bus)].store(SanitizeVolume(volume), kRelaxed);
}

float Mixer::busVolume(AudioBus bus) const { return busVolume_[static_cast<int>(bus)].load(kRelaxed); }

void Mixer::SetMasterVolume(float volume) { master_.store(SanitizeVolume(volume), kRelaxed); }

bool Mixer::AddFilter(AudioBus bus, std::shared_ptr<AudioStreamFilter> filter) {
    if (!filter) return false;
    const int b = static_cast<int>(bus);
    for (int i = 0; i < MaxFiltersPerBus; ++i) {
        if (filterOwners_[b][i]) continue;
        // The release makes the filter's fields visible to the audio thread, which loads the
        // pointer with acquire. Slots fill from the front and run in that order.
        filters_[b][i].store(filter.get(), std::memory_order_release);
        filterOwners_[b][i] = std::move(filter);
        return true;
    }
    Debug::LogWarning("audio: a bus takes at most four stream filters; the filter is not added");
    return false;
}

void Mixer::RemoveFilter(AudioBus bus, const AudioStreamFilter* filter) {
    const int b = static_cast<int>(bus);
    for (int i = 0; i < MaxFiltersPerBus; ++i) {
        // The loop goes on after a match, so a filter added twice is removed from both slots.
        if (!filterOwners_[b][i] || filterOwners_[b][i].get() != filter) continue;
        // The pointer is withdrawn before the owner is retired; a render already under way may
        // still call the filter, which is why it is not destroyed here.
        filters_[b][i].store(nullptr, std::memory_order_release);
        Retire(std::move(filterOwners_[b][i]));
        filterOwners_[b][i].reset();
    }
}

void Mixer::Reset() {
    // ReleaseSource accepts only a valid handle, so each one is rebuilt from its slot and
    // generation.
    for (int slot = 0; slot < MaxSources; ++slot)
        if (game_[slot].used) ReleaseSource(slot | static_cast<int>((game_[slot].generation & 0x7FFFFF) << 8));
    Command c;
    c.kind = Command::StopAll;
    Send(c);
    for (int b = 0; b < BusCount; ++b)
        for (int i = 0; i < MaxFiltersPerBus; ++i)
            if (filterOwners_[b][i]) RemoveFilter(static_cast<AudioBus>(b), filterOwners_[b][i].get());
    // StopAll is already in the ring, so the ordinary epoch is enough here and the voices need not
    // be checked.
    for (KeptClip& k : oneShotClips_) Retire(std::move(k.clip));
    oneShotClips_.clear();
    for (auto& v : busVolume_) v.store(1.0f, kRelaxed);
    master_.store(1.0f, kRelaxed);
}

void Mixer::CollectRetired() {
    // Most frames nothing was let go of and the effects are the usual handful.
    if (retired_.empty() && oneShotClips_.size() <= kOneShotClipsKept) return;
    // The acquire pairs with the end of Render or Advance, so the voice table read below is at
    // least as new as this count. An entry marked 6 stays at 5 and goes at 6.
    const uint64_t done = rendersDone_.load(std::memory_order_acquire);
    retired_.erase(std::remove_if(retired_.begin(), retired_.end(), [&](const Retired& r) { return done >= r.after; }),
                   retired_.end());
    // One-shot clips go when no voice shows them any more. Effects are a
    // handful of clips, so this only matters for callers making new ones.
    if (oneShotClips_.size() <= kOneShotClipsKept) return;
    oneShotClips_.erase(std::remove_if(oneShotClips_.begin(), oneShotClips_.end(),
                                       [&](const KeptClip& k) {
                                           // The command may still be waiting in the ring, in
                                           // which case no voice shows the clip yet.
                                           if (done < k.after) return false;
                                           for (const auto& v : voiceClips_)
                                               if (v.load(kRelaxed) == k.clip.get()) return false;
                                           return true;
                                       }),
                        oneShotClips_.end());
}

void Mixer::AudioThreadStopped() {
    // Whatever was sent but never taken is taken now, so no stale command
    // points at a clip freed below.
    DrainCommands();
    // Runs the audio side's code on the calling thread, so no render may be in progress. One-shot
    // clips stay in their list, since a voice may still point at them.
    Publish();
    retired_.clear();
}

// ---- audio thread ------------------------------------------------------------

void Mixer::Apply(const Command& c) {
    // StopAll carries no source id, so it is handled before the range check. Bits left in
    // sourcesMaybePlaying_ are dropped by the next walk.
    if (c.kind == Command::StopAll) {
        for (LiveSource& s : live_) s = LiveSource{};
        for (Voice& v : voices_) v.active = false;
        liveVoices_ = 0;
        voicesChanged_ = true;
        sourcesToPublish_ = (1u << MaxSources) - 1;
        return;
    }
    if (c.kind == Command::OneShot) {
        Voice* v = nullptr;
        double mostDone = -1;
        for (Voice& cand : voices_) {
            if (!cand.active) {
                v = &cand;
                break;
            }
            // Compares the share played, not the time left: half of a 1 s clip (0.5) is taken over
            // before 4 s of a 10 s clip (0.4).
            const double done = cand.pos / static_cast<double>(cand.clip->frames);
            if (done > mostDone) {
                mostDone = done;
                v = &cand;
            }
        }
        if (!v) return;
        v->clip = c.clip;
        v->pos = 0;
        // Clip frames per output frame: 44100 Hz at pitch 1 gives 0.91875. It is fixed for the
        // voice's life, whereas a source reads its pitch again for each chunk.
        v->step = static_cast<double>(c.pitch) * c.clip->sampleRate / SampleRate;
        v->bus = c.bus < BusCount ? c.bus : 1;
        if (c.clip->channels == 1) {
            // Maps pan -1..1 to an angle of 0..90 degrees. The centre gives 0.707 on both sides,
            // and the squares of the two gains sum to 1 at every pan.
            const double angle = (static_cast<double>(c.pan) + 1.0) * kPi / 4.0;
            v->gainL = static_cast<float>(std::cos(angle)) * c.volume;
            v->gainR = static_cast<float>(std::sin(angle)) * c.volume;
        } else {
            // A stereo clip is balanced, not moved across: pan 0.5 halves the left channel and
            // leaves the right as it is.
            v->gainL = (c.pan > 0 ? 1.0f - c.pan : 1.0f) * c.volume;
            v->gainR = (c.pan < 0 ? 1.0f + c.pan : 1.0f) * c.volume;
        }
        // A voice taken over while active is already in the count.
        if (!v->active) ++liveVoices_;
        v->active = true;
        voicesChanged_ = true;
        return;
    }
    if (c.id < 0 || c.id >= MaxSources) return;
    NoteSourceChanged(c.id);
    LiveSource& s = live_[c.id];
    s.seq = c.seq;
    switch (c.kind) {
        case Command::Attach:
        case Command::Release:
            // Also clears the gain and the filter state, so a new owner fades in from zero over
            // its first chunk. The sequence number is wiped too and has to be set again.
            s = LiveSource{};
            s.seq = c.seq;
            s.attached = c.kind == Command::Attach;
            break;
        case Command::Clip: {
            // The position carries over in seconds (the clips' rates may differ).
            const double seconds = !c.keepTime ? 0.0 : s.clip ? s.pos / s.clip->sampleRate : c.value;
            // The old clip's rate was needed for the seconds above, so the pointer changes only
            // now.
            s.clip = c.clip;
            // Frame 88200 of a 44100 Hz clip is 2 s, which becomes frame 96000 at 48000 Hz.
            s.pos = c.clip ? seconds * c.clip->sampleRate : 0.0;
            // A position past the end of a shorter clip starts over instead of ending the source.
            if (s.clip && s.pos >= static_cast<double>(s.clip->frames)) s.pos = 0;
            if (!s.clip) s.playing = false;
            break;
        }
        case Command::Play:
            s.playing = s.clip != nullptr;
            sourcesMaybePlaying_ |= 1u << c.id;
            break;
        case Command::Stop:
            s.playing = false;
            s.pos = 0;
            break;
        case Command::Seek:
            // The limit is applied again in frames, because seconds times rate can round to just
            // past the end.
            s.pos = s.clip ? std::min(c.value * s.clip->sampleRate, static_cast<double>(s.clip->frames)) : 0.0;
            break;
        default:
            break;
    }
}

void Mixer::DrainCommands() {
    Command c;
    while (commands_.Pop(c)) Apply(c);
}

void Mixer::Publish() {
    if (voicesChanged_) {
        // An ended voice keeps its old clip pointer, so null is published for it; otherwise the
        // clip would be held until the voice was reused.
        for (int i = 0; i < MaxVoices; ++i) voiceClips_[i].store(voices_[i].active ? voices_[i].clip : nullptr, kRelaxed);
        voicesPlaying_.store(liveVoices_, kRelaxed);
        voicesChanged_ = false;
    }
    // Each step clears the lowest set bit: 10010 in binary visits source 1, then source 4.
    for (uint32_t due = sourcesToPublish_; due; due &= due - 1) {
        const int id = __builtin_ctz(due);
        const LiveSource& s = live_[id];
        SharedSource& sh = shared_[id];
        sh.time.store(s.clip ? s.pos / s.clip->sampleRate : 0.0, kRelaxed);
        sh.playing.store(s.playing, kRelaxed);
        // Stored last and with release, so a game thread that sees this number also sees the time
        // and playing flag that go with it.
        sh.appliedSeq.store(s.seq, std::memory_order_release);
    }
    sourcesToPublish_ = 0;
}

void Mixer::MixSource(int id, int frames) {
    LiveSource& s = live_[id];
    const SharedSource& sh = shared_[id];
    // The walk over playing sources has already checked that the clip is not null.
    const AudioClip& clip = *s.clip;
    const int64_t length = clip.frames;
    const double step = static_cast<double>(SanitizePitch(sh.pitch.load(kRelaxed))) * clip.sampleRate / SampleRate;
    const bool loop = sh.loop.load(kRelaxed);
    const float* data = clip.hasSamples() ? clip.samples.data() : nullptr;
    const int ch = clip.channels;
    float* tmp = scratch_.data();

    int n = 0;
    for (; n < frames; ++n) {
        if (s.pos >= static_cast<double>(length)) {
            if (loop && length > 0) {
                // Keeps the fraction, so the loop stays in step: 48000.5 in a clip of 48000 frames
                // goes on at 0.5.
                s.pos = std::fmod(s.pos, static_cast<double>(length));
            } else {
                s.playing = false;
                // Rests on the end, so the time of a finished source reads as the clip's length
                // and not 0.
                s.pos = static_cast<double>(length);
                break;
            }
        }
        if (data) {
            const int64_t i0 = static_cast<int64_t>(s.pos);
            // Linear interpolation: position 10.25 takes three quarters of frame 10 and one
            // quarter of frame 11.
            const float fr = static_cast<float>(s.pos - static_cast<double>(i0));
            int64_t i1 = i0 + 1;
            // After the last frame comes the first when looping, which joins the ends; otherwise
            // the last frame is held, so nothing is read past the data.
            if (i1 >= length) i1 = loop ? 0 : i0;
            const float* a = data + i0 * ch;
            const float* b = data + i1 * ch;
            const float l = a[0] + (b[0] - a[0]) * fr;
            const float r = ch == 2 ? a[1] + (b[1] - a[1]) * fr : l;
            tmp[2 * n] = l;
            tmp[2 * n + 1] = r;
        }
        s.pos += step;
    }
    if (!data) return;  // a clock with nothing to hear
    // The scratch buffer is shared by the sources, so whatever follows an ended clip would be
    // another source's sound.
    for (int i = 2 * n; i < 2 * frames; ++i) tmp[i] = 0;

    const bool wantLowPass = sh.lowPass.load(kRelaxed);
    if (wantLowPass) {
        const double target = SanitizeCutoff(sh.cutoff.load(kRelaxed));
        // A filter just switched on starts at its target; only later changes glide.
        if (!s.lowPassOn) {
            s.lowPassOn = true;
            s.cutoff = target;
            s.lowPass.Clear();
        }
        // The share of the way covered per sub-block: 1 - exp(-64 / 240) is about 0.234. A fall
        // from 22000 to 1500 Hz thus reaches about 11700 Hz after the first 64 frames.
        const double follow = 1.0 - std::exp(-kSubBlock / (CutoffGlide * SampleRate));
        for (int at = 0; at < frames; at += kSubBlock) {
            const int m = std::min(kSubBlock, frames - at);
            // Glide in octaves, so a fall from 22 kHz to 1.5 kHz sounds even.
            s.cutoff *= std::pow(target / s.cutoff, follow);
            s.lowPass.SetCutoff(s.cutoff, SampleRate);
            s.lowPass.Process(tmp + 2 * at, m);
        }
    } else if (s.lowPassOn) {
        s.lowPassOn = false;
    }

    const float target = SanitizeVolume(sh.volume.load(kRelaxed));
    const float from = s.gain;
    // The volume ramps across the chunk so that a change does not click. From 0 to 1 over 4 frames
    // the gains are 0.25, 0.5, 0.75 and 1.
    const float slope = (target - from) / static_cast<float>(frames);
    const int b = std::min<int>(sh.bus.load(kRelaxed), BusCount - 1);
    float* out = bus_[b].data();
    for (int i = 0; i < frames; ++i) {
        const float g = from + slope * static_cast<float>(i + 1);
        out[2 * i] += tmp[2 * i] * g;
        out[2 * i + 1] += tmp[2 * i + 1] * g;
    }
    // Set to the target itself, so rounding in the ramp does not build up from chunk to chunk.
    s.gain = target;
}

void Mixer::MixVoice(Voice& v, int frames) {
    const AudioClip& clip = *v.clip;
    const int64_t length = clip.frames;
    const float* data = clip.hasSamples() ? clip.samples.data() : nullptr;
    const int ch = clip.channels;
    float* out = bus_[v.bus].data();
    for (int n = 0; n < frames; ++n) {
        if (v.pos >= static_cast<double>(length)) {
            // Voices add straight into the bus, so one that ends in mid-chunk can just return;
            // there is no tail to clear.
            v.active = false;
            --liveVoices_;
            voicesChanged_ = true;
            return;
        }
        if (data) {
            const int64_t i0 = static_cast<int64_t>(v.pos);
            const float fr = static_cast<float>(v.pos - static_cast<double>(i0));
            const int64_t i1 = i0 + 1 < length ? i0 + 1 : i0;
            const float* a = data + i0 * ch;
            const float* b = data + i1 * ch;
            const float l = a[0] + (b[0] - a[0]) * fr;
            const float r = ch == 2 ? a[1] + (b[1] - a[1]) * fr : l;
            out[2 * n] += l * v.gainL;
            out[2 * n + 1] += r * v.gainR;
        }
        v.pos += v.step;
    }
}

void Mixer::MixChunk(float* out, int frames) {
    // Sources and voices add to the buses, so these must start from zero.
    for (auto& b : bus_) std::fill(b.begin(), b.begin() + 2 * frames, 0.0f);
    ForEachPlayingSource([&](int id) { MixSource(id, frames); });
    ForEachActiveVoice([&](Voice& v) { MixVoice(v, frames); });
    // Filters get the bus before its volume and the master are applied, so turning a bus down does
    // not change what they see.
    for (int b = 0; b < BusCount; ++b)
        for (auto& slot : filters_[b])
            if (AudioStreamFilter* f = slot.load(std::memory_order_acquire)) f->OnAudioFilterRead(bus_[b].data(), 2 * frames, 2);
    const float master = master_.load(kRelaxed);
    const float vm = busVolume_[0].load(kRelaxed) * master;
    const float ve = busVolume_[1].load(kRelaxed) * master;
    const float* m = bus_[0].data();
    const float* e = bus_[1].data();
    for (int i = 0; i < 2 * frames; ++i) {
        float x = m[i] * vm + e[i] * ve;
        // Keeps a NaN or infinity, from a clip or a filter, out of the device's buffer.
        if (!std::isfinite(x)) x = 0;
        // Below the knee the sound is untouched; above it the peaks bend
        // round toward full scale instead of breaking on it.
        const float a = std::fabs(x);
        // An input of 1.0 comes out as 0.8 + 0.2 * tanh(1), about 0.95; larger peaks approach 1.
        if (a > kKnee) x = std::copysign(kKnee + (1.0f - kKnee) * std::tanh((a - kKnee) / (1.0f - kKnee)), x);
        out[i] = x;
    }
}

void Mixer::Render(float* out, int frames) {
    // Counted before the ring is drained: a game thread that retires something from now on must
    // wait for the render after this one.
    rendersStarted_.fetch_add(1, std::memory_order_acq_rel);
    DrainCommands();
    // The buffers hold one chunk, so 2500 frames are mixed as 1024, 1024 and 452. The ring is
    // drained once per call, while volumes and pitches are read for each chunk.
    for (int done = 0; done < frames;) {
        const int n = std::min(frames - done, kChunk);
        MixChunk(out + 2 * done, n);
        done += n;
    }
    Publish();
    // Counted after Publish, so whoever sees the new count also sees the voice table that belongs
    // to it.
    rendersDone_.fetch_add(1, std::memory_order_release);
}

void Mixer::Advance(int frames) {
    // Counts as a render, so retired clips and filters are freed even when no sound is produced.
    rendersStarted_.fetch_add(1, std::memory_order_acq_rel);
    DrainCommands();
    const double n = frames > 0 ? frames : 0;
    ForEachPlayingSource([&](int id) {
        LiveSource& s = live_[id];
        const double length = static_cast<double>(s.clip->frames);
        s.pos += n * SanitizePitch(shared_[id].pitch.load(kRelaxed)) * s.clip->sampleRate / SampleRate;
        if (s.pos < length) return;
        if (shared_[id].loop.load(kRelaxed) && length > 0) {
            // One step may span several loops: from 0, 100000 frames in a clip of 48000 land on
            // 4000.
            s.pos = std::fmod(s.pos, length);
        } else {
            s.pos = length;
            s.playing = false;
        }
    });
    ForEachActiveVoice([&](Voice& v) {
        v.pos += n * v.step;
        if (v.pos >= static_cast<double>(v.clip->frames)) {
            // Ending the voice inside the walk is allowed, because the walk copied the number of
            // active voices before it began.
            v.active = false;
            --liveVoices_;
            voicesChanged_ = true;
        }
    });
    Publish();
    rendersDone_.fetch_add(1, std::memory_order_release);
}
