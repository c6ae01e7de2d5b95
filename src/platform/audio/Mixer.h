#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioStreamFilter.h"
#include "platform/audio/Biquad.h"
#include "platform/audio/SpscQueue.h"

// Where a sound is summed before the master: each bus has its own volume and
// its own stream filters.
enum class AudioBus : uint8_t { Music = 0, Effects = 1 };

// The mixer: a few long-lived sources (the music), a pool of one-shot voices
// (the effects), two buses with stream filters, and a master. Output is
// interleaved stereo float at SampleRate.
//
// Two threads meet here and neither ever waits for the other. The game
// thread changes parameters through atomics (the latest value wins) and
// sends ordered changes (play, stop, seek, clips, one-shots) through a ring;
// the audio thread takes them at the start of each buffer and publishes what
// it did (positions, playing) back through atomics. A clip or filter the
// game lets go of is kept until the audio thread cannot see it any more.
class Mixer {
public:
    static constexpr int SampleRate = 48000;
    static constexpr int MaxSources = 8;
    static constexpr int MaxVoices = 32;
    static constexpr int MaxFiltersPerBus = 4;
    static constexpr int BusCount = 2;
    static constexpr float MinPitch = 0.05f, MaxPitch = 4.0f;
    static constexpr float MinCutoff = 10.0f, MaxCutoff = 22000.0f;  // Hz
    // How quickly the heard cutoff follows a change (seconds): fast enough to
    // count as "at once", slow enough that a jump does not click.
    static constexpr double CutoffGlide = 0.005;

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // ---- game thread -------------------------------------------------------
    // A handle to a source slot, or -1 when all are taken. Every call below
    // ignores a handle that is -1 or was released.
    int AcquireSource();
    void ReleaseSource(int id);
    // keepTime: the new clip goes on from the present position (a clock clip
    // replaced by the real samples); otherwise the position goes to 0.
    void SetClip(int id, std::shared_ptr<const AudioClip> clip, bool keepTime = false);
    void Play(int id);
    void Stop(int id);  // and back to 0
    void SetTime(int id, double seconds);
    double GetTime(int id) const;  // seconds into the clip; a seek not yet heard reads as done
    bool IsPlaying(int id) const;
    void SetVolume(int id, float volume);  // 0..2
    void SetPitch(int id, float pitch);    // resampling ratio, clamped to [MinPitch, MaxPitch]
    void SetLoop(int id, bool loop);
    void SetBus(int id, AudioBus bus);
    // A low-pass on the source; the cutoff is clamped to [MinCutoff, MaxCutoff] (NaN opens it).
    void SetLowPass(int id, bool enabled, float cutoffHz);

    // Plays `clip` once on a free voice (the one nearest its end when all are busy).
    // Pan -1 is full left, 1 full right; a mono clip pans at constant power.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch, float pan,
                     AudioBus bus = AudioBus::Effects);

    void SetBusVolume(AudioBus bus, float volume);  // 0..2, = 1
    float busVolume(AudioBus bus) const;
    void SetMasterVolume(float volume);             // 0..2, = 1
    float masterVolume() const { return master_.load(std::memory_order_relaxed); }

    // A filter runs on the bus's mixed buffer after every sound of the bus is in.
    bool AddFilter(AudioBus bus, std::shared_ptr<AudioStreamFilter> filter);
    void RemoveFilter(AudioBus bus, const AudioStreamFilter* filter);

    // Silence and a clean slate: sources released, voices stopped, filters
    // removed, volumes back to 1.
    void Reset();
    // Frees what was let go of once the audio thread can no longer see it.
    void CollectRetired();
    // The device stopped rendering for good: everything let go of can be freed now.
    void AudioThreadStopped();

    int voicesPlaying() const { return voicesPlaying_.load(std::memory_order_relaxed); }
    int droppedCommands() const { return dropped_.load(std::memory_order_relaxed); }
    int64_t oneShotsPlayed() const { return oneShots_; }  // asked for since the mixer was made

    // ---- audio thread (one caller at a time) --------------------------------
    // Mixes `frames` stereo frames into `out`.
    void Render(float* out, int frames);
    // Moves every clock on by `frames` without producing sound (no device).
    void Advance(int frames);

    static float SanitizePitch(float p);
    static float SanitizeVolume(float v);
    static float SanitizeCutoff(float hz);

private:
    struct Command {
        enum Kind : uint8_t { Attach, Release, Clip, Play, Stop, Seek, OneShot, StopAll } kind = StopAll;
        int8_t id = -1;
        bool keepTime = false;
        uint8_t bus = 0;
        uint32_t seq = 0;
        const AudioClip* clip = nullptr;
        double value = 0;
        float volume = 1, pitch = 1, pan = 0;
    };
    // Game-thread view of a source.
    struct GameSource {
        bool used = false;
        bool playing = false;
        bool timePending = false;
        uint32_t seq = 0;
        uint32_t generation = 0;
        double pendingTime = 0;
        std::shared_ptr<const AudioClip> clip;
    };
    // Written by the game, read by the audio thread, or the other way round.
    struct SharedSource {
        std::atomic<float> volume{1}, pitch{1}, cutoff{MaxCutoff};
        std::atomic<bool> loop{false}, lowPass{false};
        std::atomic<uint8_t> bus{0};
        std::atomic<double> time{0};      // audio thread: seconds
        std::atomic<bool> playing{false}; // audio thread
        std::atomic<uint32_t> appliedSeq{0};
    };
    // Audio-thread state of a source.
    struct LiveSource {
        const AudioClip* clip = nullptr;
        double pos = 0;  // frames into the clip
        bool playing = false;
        bool attached = false;
        uint32_t seq = 0;
        float gain = 0;  // volume heard at the end of the last chunk
        bool lowPassOn = false;
        double cutoff = MaxCutoff;
        BiquadLowPass lowPass;
    };
    struct Voice {
        const AudioClip* clip = nullptr;
        double pos = 0, step = 1;
        float gainL = 0, gainR = 0;
        uint8_t bus = 1;
        bool active = false;
    };
    struct Retired {
        std::shared_ptr<const void> what;
        uint64_t after;  // free once this many renders have completed
    };
    struct KeptClip {
        std::shared_ptr<const AudioClip> clip;
        uint64_t after;
    };

    bool Send(const Command& c);
    void Retire(std::shared_ptr<const void> what);
    uint64_t NextEpoch() const { return rendersStarted_.load(std::memory_order_acquire) + 1; }
    // A handle is a slot and the slot's generation, so a stale handle never
    // reaches the slot's next owner.
    static int Slot(int handle) { return handle & 0xFF; }
    bool Valid(int handle) const {
        return handle >= 0 && Slot(handle) < MaxSources && game_[Slot(handle)].used &&
               (game_[Slot(handle)].generation & 0x7FFFFF) == static_cast<uint32_t>(handle >> 8);
    }
    // The next ordered change of a source: its sequence number moves on, and
    // a change of position reads as done until the audio thread takes it.
    Command SourceCommand(int id, Command::Kind kind, bool timeChanges, double newTime);

    void Apply(const Command& c);
    void DrainCommands();
    void MixChunk(float* out, int frames);
    void MixSource(int id, int frames);
    void MixVoice(Voice& v, int frames);
    void Publish();

    // Game side.
    GameSource game_[MaxSources];
    std::vector<KeptClip> oneShotClips_;
    // The game's effects are a handful of clips: up to this many are kept without a sweep.
    static constexpr size_t kOneShotClipsKept = 16;
    std::shared_ptr<AudioStreamFilter> filterOwners_[BusCount][MaxFiltersPerBus];
    std::vector<Retired> retired_;
    bool warnedFull_ = false;
    int64_t oneShots_ = 0;

    // Shared.
    SharedSource shared_[MaxSources];
    std::atomic<AudioStreamFilter*> filters_[BusCount][MaxFiltersPerBus];
    std::atomic<float> busVolume_[BusCount];
    std::atomic<float> master_{1};
    std::atomic<const AudioClip*> voiceClips_[MaxVoices];
    std::atomic<int> voicesPlaying_{0};
    std::atomic<int> dropped_{0};
    std::atomic<uint64_t> rendersStarted_{0}, rendersDone_{0};
    SpscQueue<Command, 1024> commands_;

    // Audio side.
    LiveSource live_[MaxSources];
    Voice voices_[MaxVoices];
    // A voice started, ended or took another clip since the last Publish:
    // only then are the voices shown to the game again.
    bool voicesChanged_ = true;
    // How many voices are active: a walk of the voices stops at the last one
    // (a free voice is taken from the front, so they sit there).
    int liveVoices_ = 0;
    // The sources whose published state may have moved since the last
    // Publish (one bit each): those a change was applied to and those playing.
    uint32_t sourcesToPublish_ = (1u << MaxSources) - 1;
    void NoteSourceChanged(int id) { sourcesToPublish_ |= 1u << id; }
    // Every source that is playing, and perhaps some that stopped since (a
    // walk of the sources drops those as it finds them): only a play starts one.
    uint32_t sourcesMaybePlaying_ = 0;
    // Calls f(id) for each playing source, which is published again after it.
    template <class F>
    void ForEachPlayingSource(F&& f) {
        for (uint32_t due = sourcesMaybePlaying_; due; due &= due - 1) {
            const int id = __builtin_ctz(due);
            if (!live_[id].playing || !live_[id].clip) {
                sourcesMaybePlaying_ &= ~(1u << id);
                continue;
            }
            NoteSourceChanged(id);
            f(id);
        }
    }
    // Calls f(voice) for each active voice; f may end the voice.
    template <class F>
    void ForEachActiveVoice(F&& f) {
        for (int i = 0, left = liveVoices_; left > 0 && i < MaxVoices; ++i)
            if (voices_[i].active) {
                --left;
                f(voices_[i]);
            }
    }
    static constexpr int kChunk = 1024;
    std::vector<float> bus_[BusCount];
    std::vector<float> scratch_;
};
