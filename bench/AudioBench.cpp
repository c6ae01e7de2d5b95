// What sound costs: the mixer per second of audio with everything on, the
// making of the game's sounds, and what their making adds before the first
// frame of a run.
//
//   build/bench/torim_bench --benchmark_filter=Audio
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "audio/AudioCrushFilter.h"
#include "audio/GameSounds.h"
#include "audio/MusicScore.h"
#include "audio/SoundEffects.h"
#include "platform/audio/Audio.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Synth.h"
#include "platform/audio/WavFileDevice.h"
#include "scenes/HeadlessRun.h"

namespace {

std::shared_ptr<const AudioClip> NoiseClip(double seconds, int channels) {
    Synth::Noise n(5);
    std::vector<float> s(static_cast<size_t>(seconds * Mixer::SampleRate) * static_cast<size_t>(channels));
    for (float& v : s) v = static_cast<float>(n.Next() * 0.3);
    return AudioClip::Make(Mixer::SampleRate, channels, std::move(s));
}

// One buffer as a sound card asks for it (512 frames, 10.7 ms), with the
// music pitched and low-passed (its cutoff moving as the game's slides move
// it), 16 effect voices and the crush on them. `core_share_pct` is the share
// of one core that keeping up in real time takes.
void BM_AudioMixerBuffer512(benchmark::State& state) {
    Mixer m;
    const int music = m.AcquireSource();
    m.SetClip(music, NoiseClip(20, 2));
    m.SetLoop(music, true);
    m.SetPitch(music, 0.97f);
    m.SetLowPass(music, true, 3000);
    m.Play(music);
    auto crush = std::make_shared<AudioCrushFilter>();
    m.AddFilter(AudioBus::Effects, crush);
    const auto effect = NoiseClip(3600, 1);  // an hour: the voices never end
    for (int v = 0; v < 16; ++v) m.PlayOneShot(effect, 0.3f, 0.8f + 0.025f * static_cast<float>(v), 0);
    std::vector<float> out(2 * 512);
    int b = 0;
    for (auto _ : state) {
        if (++b % 2 == 0) m.SetLowPass(music, true, 1500.0f + static_cast<float>(b % 200) * 100.0f);
        m.Render(out.data(), 512);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["core_share_pct"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 512.0 / Mixer::SampleRate / 100.0,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AudioMixerBuffer512);

void BM_AudioMakeMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(MusicScore::Render(Mixer::SampleRate));
}
BENCHMARK(BM_AudioMakeMusic)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_AudioMakeEffects(benchmark::State& state) {
    using SoundEffects::Kind;
    for (auto _ : state)
        for (Kind k : {Kind::PlayerHit, Kind::EnemyBomb, Kind::SimpleEnemy})
            for (int v = 0; v < SoundEffects::Variants(k); ++v) benchmark::DoNotOptimize(SoundEffects::Render(k, v, 48000));
}
BENCHMARK(BM_AudioMakeEffects)->Unit(benchmark::kMillisecond);

// From asking for the sounds to the end of the first frame of a run, with a
// device that can be heard: the making runs in the background, so this is
// the time of a run's start alone. `ready_at_first_frame` is 0 when the
// first frame did not wait for the music.
void BM_AudioFirstFrameWhileSoundsAreMade(benchmark::State& state) {
    double ready = 0;
    for (auto _ : state) {
        Audio::Get().SetDevice(std::make_unique<WavFileDevice>("/dev/null"));
        GameSounds::Prepare();
        RunOptions o;
        o.dataDir = kMemoryStore;
        o.level = 10;
        HeadlessSession session(o);
        session.StepFrame();
        ready = GameSounds::Ready() ? 1 : 0;
    }
    Audio::Get().SetDevice(nullptr);
    state.counters["ready_at_first_frame"] = ready;
}
// Once per process: the sounds are made once.
BENCHMARK(BM_AudioFirstFrameWhileSoundsAreMade)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same start with nobody listening, for comparison.
void BM_AudioFirstFrameSilent(benchmark::State& state) {
    for (auto _ : state) {
        RunOptions o;
        o.dataDir = kMemoryStore;
        o.level = 10;
        HeadlessSession session(o);
        session.StepFrame();
    }
}
BENCHMARK(BM_AudioFirstFrameSilent)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
