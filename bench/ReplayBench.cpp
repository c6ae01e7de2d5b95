// What recording and playing back replays cost.
//   - Replay_FrameAlone / Replay_RecordingPerFrame: one frame of a busy
//     level-24 arena, and what the recorder adds to each frame (the outside
//     input's difference, the frame's bytes, the world's hash once a second);
//     aim: the recorder under 1 % of the frame.
//   - Replay_TenMinuteSize: the file of a 10-minute run, from the runner and
//     from a person at a window (keys changing every few frames, the window's
//     jittering frame times); aim: under 200 KB.
//   - Replay_Headless{Run,Playback}: a 60-second run played by the runner, and
//     the same run played back from its replay; aim: the same speed.
//
//   build/bench/torim_bench --benchmark_filter=Replay
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "objects/PlayerScript.h"
#include "platform/engine/ReplayFile.h"
#include "platform/input/Input.h"
#include "scenes/HeadlessRun.h"
#include "scenes/Replay.h"

namespace fs = std::filesystem;

namespace {

std::string TempFile(const std::string& name) {
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    return (base / ("torim-bench-" + std::to_string(::getpid()) + "-" + name)).string();
}

RunOptions Busy(double seconds) {
    RunOptions o;
    o.level = 24;
    o.seed = 1;
    o.seconds = seconds;
    o.invincible = true;
    o.pilot = Pilot::Kind::Dodge;
    o.dataDir = kMemoryStore;
    return o;
}

// A busy arena: two minutes into a level-24 run.
void Warm(HeadlessSession& session) {
    while (session.frames() < 120 * 60 && session.Step()) {
    }
}

void BM_Replay_FrameAlone(benchmark::State& state) {
    HeadlessSession session(Busy(1e7));
    Warm(session);
    for (auto _ : state) session.StepFrame();
}
BENCHMARK(BM_Replay_FrameAlone)->Unit(benchmark::kMicrosecond);

void BM_Replay_RecordingPerFrame(benchmark::State& state) {
    RunOptions o = Busy(1e7);
    o.record = TempFile("frame.bin");
    HeadlessSession session(o);
    Warm(session);
    ReplayRecorder& recorder = *session.recorder();
    const StickAxes axes = PlayerScript::AxesOf(0);
    int64_t frame = 0;
    for (auto _ : state) {
        // A key held and let go now and then, as a person's input would come.
        if (++frame % 20 == 0) Input::SetAxis(axes.horizontal, frame % 40 == 0 ? 1.0f : 0.0f, 1);
        recorder.AfterPoll();
        recorder.EndFrame(1.0f / 60.0f);
    }
    fs::remove(o.record);
}
BENCHMARK(BM_Replay_RecordingPerFrame)->Unit(benchmark::kMicrosecond);

void BM_Replay_TenMinuteSize(benchmark::State& state) {
    const bool person = state.range(0) == 1;
    const std::string file = TempFile("ten.bin");
    size_t bytes = 0;
    for (auto _ : state) {
        if (!person) {
            RunOptions o = Busy(600);
            o.level = 14;
            o.record = file;
            PlayRuns(o, [](const RunSummary&) {});
        } else {
            // Frames as a window gives them: 60 a second with a jitter of a
            // few hundred microseconds, and a person's keys every few frames.
            ReplayWriter w;
            std::string error;
            w.Open(file, ReplayHeader{}, error);
            std::mt19937 rng(3);
            std::uniform_int_distribution<int> jitter(-30, 30), keyGap(4, 30);
            int next = keyGap(rng);
            for (int f = 1; f <= 600 * 60; ++f) {
                ReplayFrame frame;
                frame.dt = static_cast<float>((1667 + jitter(rng)) / 1e5);
                if (--next == 0) {
                    next = keyGap(rng);
                    frame.input.keysChanged = true;
                    frame.input.keysHeld = static_cast<uint32_t>(rng() & 0x3c0);
                    frame.input.axes = {{"HorizontalPL1", 1, static_cast<float>(static_cast<int>(rng() % 3) - 1)},
                                        {"VerticalPL1", 1, static_cast<float>(static_cast<int>(rng() % 3) - 1)}};
                }
                w.AddFrame(frame);
                if (f % 60 == 0) w.EndSecond(static_cast<uint64_t>(f));
            }
            w.Close(0);
        }
        bytes = static_cast<size_t>(fs::file_size(file));
    }
    state.counters["KB"] = static_cast<double>(bytes) / 1024.0;
    fs::remove(file);
}
BENCHMARK(BM_Replay_TenMinuteSize)->ArgName("person")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Replay_HeadlessRun(benchmark::State& state) {
    RunOptions o = Busy(60);
    o.level = 14;
    for (auto _ : state) PlayRuns(o, [](const RunSummary& s) { benchmark::DoNotOptimize(s.frames); });
}
BENCHMARK(BM_Replay_HeadlessRun)->Unit(benchmark::kMillisecond);

void BM_Replay_HeadlessPlayback(benchmark::State& state) {
    RunOptions o = Busy(60);
    o.level = 14;
    o.record = TempFile("play.bin");
    PlayRuns(o, [](const RunSummary&) {});
    RunOptions back;
    std::string error;
    if (!Replay::Load(o.record, back, error)) state.SkipWithError(error.c_str());
    for (auto _ : state) {
        const ReplayCheck check = Replay::PlayHeadless(back, [](const RunSummary& s) { benchmark::DoNotOptimize(s.frames); });
        if (!check.exact()) state.SkipWithError(check.Report().c_str());
    }
    fs::remove(o.record);
}
BENCHMARK(BM_Replay_HeadlessPlayback)->Unit(benchmark::kMillisecond);

}  // namespace
