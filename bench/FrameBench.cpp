// What a game frame costs against Box2D alone, how fast a headless run
// plays, and how much memory a long run holds.
//
// BM_GameSecond / BM_BareBox2DSecond on the same arena is what the game adds
// around Box2D: the bare side steps a copy of the game's bodies with the
// velocities, wake-ups, moves and joint targets the game gave its own world
// at every step of the same second, and makes, unmakes and reshapes the
// bodies the game did, so that both step the same awake bodies (its
// counters show how many, on each side). BM_GameOverBare times the two turn
// about in one loop, which a machine of drifting speed cannot tilt; its
// game_box2d_ms is Box2D's own step inside the game's second.
//
//   build/bench/torim_bench                                    all of them
//   build/bench/torim_bench --benchmark_filter=Memory          the 10-minute run alone (peak RSS is per process)
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "BareWorld.h"
#include "bosses/Boss_Script.h"
#include "interiors/InteriorPool.h"
#include "bosses/Lazer_Script.h"
#include "objects/PlayerScript.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/GameObject.h"
#include "scenes/HeadlessRun.h"
#include "world/WORLD.h"

namespace {

RunOptions AtLevel(int level, double seconds) {
    RunOptions o;
    o.level = level;
    o.seconds = seconds;
    o.seed = 1;
    o.invincible = true;
    o.pilot = Pilot::Kind::Dodge;
    o.dataDir = kMemoryStore;
    return o;
}

// A session played until the run clock reaches `seconds`, so that the arena
// holds what it holds after that much play.
std::unique_ptr<HeadlessSession> PlayedFor(int level, double seconds, double total) {
    auto s = std::make_unique<HeadlessSession>(AtLevel(level, total));
    while (s->frames() < static_cast<int64_t>(seconds * 60) && s->Step()) {
    }
    return s;
}

double ResidentMB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void KeepEveryStructureLive(HeadlessSession& s);

// The busiest arena: the laser boss beside the ball with its beams on, a
// halo shield round the ball and the slowdown running. Called again before
// every timed second, so that none of them runs out; the boss is brought
// beside the ball the first time.
void KeepArenaBusy(HeadlessSession& s, bool first, bool structures = false) {
    WORLD* w = WORLD::instance;
    if (!w) return;
    if (structures) KeepEveryStructureLive(s);
    const size_t lazer = static_cast<size_t>(Boss_Script::BossType::Lazer);
    if (lazer < w->Bosses.size() && w->Bosses[lazer]) {
        Boss_Script* boss = w->Bosses[lazer]->GetComponent<Boss_Script>();
        if (first) s.BringBossNow(static_cast<int>(lazer));
        if (boss)
            for (Lazer_Script* l : boss->MyLazers)
                if (l) l->turn_on();
    }
    if (!WORLD::PlayersS.empty() && WORLD::PlayersS[0]) {
        PlayerScript* p = WORLD::PlayersS[0];
        const Vector2 at = p->transform()->position().xy();
        p->PowerUp(PowerUp_Manager::PowerUPType::HoloShield, at);
        p->PowerUp(PowerUp_Manager::PowerUPType::Time, at);
    }
}

// Every composite structure kind live beside the ball: whichever kind has
// nothing awake is placed again (the grid cover counts by its blocks).
void KeepEveryStructureLive(HeadlessSession& s) {
    using IT = Basic_Wall::InteriorType;
    const std::pair<IT, IT> kinds[] = {{IT::RCover, IT::RCover_element}, {IT::Tri_Flower, IT::Tri_Flower},
                                       {IT::PPath, IT::PPath_element},  {IT::Mimic, IT::Mimic},
                                       {IT::SWave, IT::SWave}};
    for (const auto& [kind, live] : kinds)
        if (InteriorPool::UsedList(live).empty()) s.BringStructureNow(static_cast<int>(kind));
}

// The arenas both sides of the comparison play: {level, seconds played
// first, 0 plain / 1 busiest (a laser boss with its beams on, a shield and the
// slowdown) / 2 busiest with every structure kind live}.
void ArenaCases(benchmark::internal::Benchmark* b) {
    b->Args({14, 60, 0})->Args({14, 120, 0})->Args({24, 120, 0})->Args({24, 120, 1})->Args({24, 180, 2});
}

// One of those arenas, played to its start; KeepBusy before each second
// keeps the busiest ones busiest.
struct Arena {
    explicit Arena(const benchmark::State& state)
        : s(PlayedFor(static_cast<int>(state.range(0)), static_cast<double>(state.range(1)), 1e6)),
          busy(state.range(2) != 0),
          structures(state.range(2) == 2) {
        if (busy) KeepArenaBusy(*s, true, structures);
    }
    void KeepBusy() {
        if (busy) KeepArenaBusy(*s, false, structures);
    }
    std::unique_ptr<HeadlessSession> s;
    bool busy, structures;
};

// One second of play (60 frames, 50 physics steps) at a skill level, after
// some seconds of play: arguments (level, seconds played first, 1 for the
// busiest arena, 2 for it with every structure kind live).
void BM_GameSecond(benchmark::State& state) {
    Arena arena(state);
    HeadlessSession* s = arena.s.get();
    for (auto _ : state) {
        if (arena.busy) {
            state.PauseTiming();
            arena.KeepBusy();
            state.ResumeTiming();
        }
        for (int i = 0; i < 60; ++i) s->Step();
    }
    state.counters["bodies"] = Physics2D::Get().bodyCount();
    state.counters["thrown_per_s"] =
        benchmark::Counter(static_cast<double>(WORLD::instance ? WORLD::instance->Thrown[0] : 0) / (static_cast<double>(s->frames()) / 60.0));
}
BENCHMARK(BM_GameSecond)->Apply(ArenaCases)->Unit(benchmark::kMillisecond);

// The game's world copied, then two game seconds played with every step's
// input recorded (StepRecorder, BareWorld.h). The copy plays the first
// second untimed, so that its broad phase has aged as the game's has: a
// fresh copy's boxes fit tighter than those the game's bodies have carried
// about, and it finds fewer pairs. The second second is the one compared.
struct RecordedCopy {
    std::unique_ptr<b2World> copy;
    StepReplay replay;
    size_t first = 0;  // the first step compared
    int64_t gameAwake = 0, gameContacts = 0;  // over the steps compared
};

RecordedCopy PlayRecorded(Arena& arena, std::unique_ptr<b2World> copy) {
    HeadlessSession& s = *arena.s;
    Physics2D& physics = Physics2D::Get();
    StepRecorder recorder(*physics.world());
    physics.SetWorldStepWatch([&](b2World& w, bool after) { recorder.Watch(w, after); });
    for (int i = 0; i < 60; ++i) s.Step();
    const size_t first = recorder.steps.size();
    arena.KeepBusy();
    for (int i = 0; i < 60; ++i) s.Step();
    physics.SetWorldStepWatch(nullptr);
    b2World& world = *copy;
    RecordedCopy r{std::move(copy), StepReplay(std::move(recorder.steps), world), first};
    for (size_t i = 0; i < first; ++i) {
        r.replay.Apply(i);
        r.copy->Step(r.replay.dt(i), 8, 3);
    }
    for (size_t i = first; i < r.replay.size(); ++i) {
        r.gameAwake += r.replay.input(i).awake;
        r.gameContacts += r.replay.input(i).contacts;
    }
    return r;
}

// The same bodies in a bare Box2D world, stepped as the game steps them for
// one second (50 steps): the timed second plays the copy with each step's
// input handed over just before it steps, as the game hands its own, so
// both step the same bodies in the same motion (a copy left alone coasts,
// and much of it falls asleep), and make, unmake and reshape what the
// game's world did. Handing over is part of the timed work, as it is of
// any game's.
//
// Counters: awake bodies and contacts per step on each side, the game's
// from its recorded steps, the copy's from a second copy played untimed
// alongside; with the two close, the ratio of the two benchmarks is what the
// game adds around Box2D.
void BM_BareBox2DSecond(benchmark::State& state) {
    Arena arena(state);
    Physics2D& physics = Physics2D::Get();
    int bodies = 0;
    int64_t steps = 0, gameAwake = 0, gameContacts = 0, bareAwake = 0, bareContacts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        arena.KeepBusy();
        std::unique_ptr<b2World> twin = CloneWorld(*physics.world());
        RecordedCopy bare = PlayRecorded(arena, CloneWorld(*physics.world()));
        bodies = bare.copy->GetBodyCount();
        steps += static_cast<int64_t>(bare.replay.size() - bare.first);
        gameAwake += bare.gameAwake;
        gameContacts += bare.gameContacts;
        state.ResumeTiming();
        for (size_t i = bare.first; i < bare.replay.size(); ++i) {
            bare.replay.Apply(i);
            bare.copy->Step(bare.replay.dt(i), 8, 3);
        }
        state.PauseTiming();
        // The twin plays the same steps, counted: the copy it matches to the
        // last bit is not slowed by the counting.
        StepReplay twinReplay(bare.replay.inputs(), *twin);
        for (size_t i = 0; i < twinReplay.size(); ++i) {
            twinReplay.Apply(i);
            if (i >= bare.first) {
                for (b2Body* b = twin->GetBodyList(); b; b = b->GetNext())
                    if (b->IsAwake()) ++bareAwake;
                bareContacts += twin->GetContactCount();
            }
            twin->Step(twinReplay.dt(i), 8, 3);
        }
        if (!SameBodies(*bare.copy, *twin)) {
            state.SkipWithError("the counted copy went apart from the timed one");
            break;
        }
        twin.reset();
        state.ResumeTiming();
    }
    const double perStep = steps > 0 ? 1.0 / static_cast<double>(steps) : 0.0;
    state.counters["bodies"] = bodies;
    state.counters["steps_per_s"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
    state.counters["game_awake"] = static_cast<double>(gameAwake) * perStep;
    state.counters["bare_awake"] = static_cast<double>(bareAwake) * perStep;
    state.counters["game_contacts"] = static_cast<double>(gameContacts) * perStep;
    state.counters["bare_contacts"] = static_cast<double>(bareContacts) * perStep;
}
BENCHMARK(BM_BareBox2DSecond)->Apply(ArenaCases)->Unit(benchmark::kMillisecond);

// The two sides above, taken turn about in one loop: each round times one
// game second, then plays the next two untimed with their steps recorded
// and times the bare copy replaying the second of them. A machine whose speed drifts over
// the minutes the separate benchmarks take slows both sides alike here, so
// the ratio it reports holds up where the ratio of the two separate runs
// moves with the machine.
void BM_GameOverBare(benchmark::State& state) {
    Arena arena(state);
    HeadlessSession* s = arena.s.get();
    Physics2D& physics = Physics2D::Get();
    using Clock = std::chrono::steady_clock;
    double gameSeconds = 0, bareSeconds = 0, gameStepSeconds = 0;
    Clock::time_point stepStart;
    // Box2D's own step inside the game's second, beside the bare second.
    auto timeSteps = [&](b2World&, bool after) {
        if (!after) stepStart = Clock::now();
        else gameStepSeconds += std::chrono::duration<double>(Clock::now() - stepStart).count();
    };
    for (auto _ : state) {
        arena.KeepBusy();
        physics.SetWorldStepWatch(timeSteps);
        const Clock::time_point gameStart = Clock::now();
        for (int i = 0; i < 60; ++i) s->Step();
        gameSeconds += std::chrono::duration<double>(Clock::now() - gameStart).count();
        physics.SetWorldStepWatch(nullptr);

        arena.KeepBusy();
        RecordedCopy bare = PlayRecorded(arena, CloneWorld(*physics.world()));
        const Clock::time_point bareStart = Clock::now();
        for (size_t i = bare.first; i < bare.replay.size(); ++i) {
            bare.replay.Apply(i);
            bare.copy->Step(bare.replay.dt(i), 8, 3);
        }
        bareSeconds += std::chrono::duration<double>(Clock::now() - bareStart).count();
    }
    const double rounds = static_cast<double>(state.iterations());
    state.counters["game_ms"] = gameSeconds * 1e3 / rounds;
    state.counters["bare_ms"] = bareSeconds * 1e3 / rounds;
    state.counters["game_box2d_ms"] = gameStepSeconds * 1e3 / rounds;
    state.counters["game_over_bare"] = bareSeconds > 0 ? gameSeconds / bareSeconds : 0;
}
BENCHMARK(BM_GameOverBare)->Apply(ArenaCases)->Unit(benchmark::kMillisecond);

// A whole 60-second headless run at a skill level (invincible, so it lasts).
void BM_HeadlessRun60s(benchmark::State& state) {
    for (auto _ : state) {
        RunSummary r = RunHeadless(AtLevel(static_cast<int>(state.range(0)), 60));
        benchmark::DoNotOptimize(r);
    }
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(60.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessRun60s)->Arg(14)->Arg(24)->Unit(benchmark::kMillisecond);

// Ten minutes of invincible play: resident memory after the first minute
// and at the end, and the process's peak.
void BM_Memory_TenMinuteRun(benchmark::State& state) {
    double at60 = 0, at600 = 0;
    for (auto _ : state) {
        HeadlessSession s(AtLevel(14, 600));
        while (s.Step())
            if (s.frames() == 60 * 60) at60 = ResidentMB();
        at600 = ResidentMB();
    }
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    state.counters["rss_after_1min_MB"] = at60;
    state.counters["rss_after_10min_MB"] = at600;
    state.counters["peak_rss_MB"] = static_cast<double>(ru.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_Memory_TenMinuteRun)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
