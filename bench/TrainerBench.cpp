// One population of 16 trials at level 5 played by `torim --train`'s
// workers, 1, 2, 4 and as many at once as there are cores: the speed-up
// per worker.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>

#include "platform/core/ClassState.h"
#include "platform/core/Log.h"
#include "scenes/Trainer.h"

static void BM_TrainOnePopulation(benchmark::State& state) {
    Debug::SetEcho(false);
    const auto out = std::filesystem::temp_directory_path() / ("torim_bench_train_" + std::to_string(getpid()));
    TrainOptions o;
    o.generations = 1;
    o.population = 16;
    o.level = 5;
    o.seed = 3;
    o.jobs = static_cast<int>(state.range(0));
    o.out = out.string();
    o.progress = false;
    o.jsonLines = false;
    for (auto _ : state) {
        ResetAllClassState();
        benchmark::DoNotOptimize(RunTrainer(o));
    }
    ResetAllClassState();
    std::filesystem::remove_all(out);
    state.counters["trials_per_s"] = benchmark::Counter(16.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TrainOnePopulation)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(static_cast<int64_t>(std::max(1u, std::thread::hardware_concurrency())))
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
