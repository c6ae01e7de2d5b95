// How fast a long run plays as its arena fills: a 10-minute invincible run,
// with the simulated seconds per wall-clock second of each minute reported
// as its own counter, so the cost of a full arena is not averaged away.
//
//   build/bench/torim_bench --benchmark_filter=RunCurve
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "scenes/HeadlessRun.h"

namespace {

void BM_RunCurve_TenMinutes(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    constexpr int kMinutes = 10;
    constexpr int64_t kFramesPerMinute = 60 * 60;
    double perMinute[kMinutes] = {};
    for (auto _ : state) {
        RunOptions o;
        o.level = level;
        o.seconds = kMinutes * 60 + 1;
        o.seed = 1;
        o.invincible = true;
        o.pilot = Pilot::Kind::Dodge;
        o.dataDir = kMemoryStore;
        HeadlessSession session(o);
        for (int m = 0; m < kMinutes; ++m) {
            const auto start = std::chrono::steady_clock::now();
            const int64_t end = (m + 1) * kFramesPerMinute;
            while (session.frames() < end && session.Step()) {
            }
            const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
            perMinute[m] = wall.count() > 0 ? 60.0 / wall.count() : 0;
        }
    }
    for (int m = 0; m < kMinutes; ++m) {
        char name[16];
        std::snprintf(name, sizeof name, "min%02d_x", m + 1);
        state.counters[name] = perMinute[m];
    }
}
BENCHMARK(BM_RunCurve_TenMinutes)->Arg(14)->Arg(24)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
