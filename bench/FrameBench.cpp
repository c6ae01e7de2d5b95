// What a game frame costs against Box2D alone, how fast a headless run
// plays, and how much memory a long run holds.
//
//   build/bench/torim_bench                                    all of them
//   build/bench/torim_bench --benchmark_filter=Memory          the 10-minute run alone (peak RSS is per process)
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "bosses/Boss_Script.h"
#include "interiors/InteriorPool.h"
#include "bosses/Lazer_Script.h"
#include "objects/PlayerScript.h"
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

// Copies every body, fixture and target joint of the game's physics world
// into a world of its own, with no game around it.
std::unique_ptr<b2World> CloneWorld(b2World& src) {
    auto dst = std::make_unique<b2World>(b2Vec2(0, 0));
    std::vector<std::pair<b2Body*, b2Body*>> map;
    for (b2Body* b = src.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef d;
        d.type = b->GetType();
        d.position = b->GetPosition();
        d.angle = b->GetAngle();
        d.linearVelocity = b->GetLinearVelocity();
        d.angularVelocity = b->GetAngularVelocity();
        d.linearDamping = b->GetLinearDamping();
        d.angularDamping = b->GetAngularDamping();
        d.fixedRotation = b->IsFixedRotation();
        d.bullet = b->IsBullet();
        d.enabled = b->IsEnabled();
        d.awake = b->IsAwake();
        b2Body* c = dst->CreateBody(&d);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            c->CreateFixture(&fd);
        }
        b2MassData md;
        b->GetMassData(&md);
        if (d.type == b2_dynamicBody) c->SetMassData(&md);
        map.emplace_back(b, c);
    }
    auto find = [&](b2Body* b) {
        for (auto& [a, c] : map)
            if (a == b) return c;
        return static_cast<b2Body*>(nullptr);
    };
    for (b2Joint* j = src.GetJointList(); j; j = j->GetNext()) {
        if (j->GetType() != e_mouseJoint) continue;
        auto* m = static_cast<b2MouseJoint*>(j);
        b2MouseJointDef jd;
        jd.bodyA = find(j->GetBodyA());
        jd.bodyB = find(j->GetBodyB());
        jd.target = m->GetTarget();
        jd.maxForce = m->GetMaxForce();
        jd.stiffness = m->GetStiffness();
        jd.damping = m->GetDamping();
        if (jd.bodyA && jd.bodyB) dst->CreateJoint(&jd);
    }
    return dst;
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

// One second of play (60 frames, 50 physics steps) at a skill level, after
// some seconds of play: arguments (level, seconds played first, 1 for the
// busiest arena, 2 for it with every structure kind live).
void BM_GameSecond(benchmark::State& state) {
    auto s = PlayedFor(static_cast<int>(state.range(0)), static_cast<double>(state.range(1)), 1e6);
    const bool busy = state.range(2) != 0;
    const bool structures = state.range(2) == 2;
    if (busy) KeepArenaBusy(*s, true, structures);
    for (auto _ : state) {
        if (busy) {
            state.PauseTiming();
            KeepArenaBusy(*s, false, structures);
            state.ResumeTiming();
        }
        for (int i = 0; i < 60; ++i) s->Step();
    }
    state.counters["bodies"] = Physics2D::Get().bodyCount();
    state.counters["thrown_per_s"] =
        benchmark::Counter(static_cast<double>(WORLD::instance ? WORLD::instance->Thrown[0] : 0) / (static_cast<double>(s->frames()) / 60.0));
}
BENCHMARK(BM_GameSecond)->Apply(ArenaCases)->Unit(benchmark::kMillisecond);

// The same bodies in a bare Box2D world, stepped 50 times (one second).
// Between timed seconds the game plays on and the bare world is copied
// afresh, so both step bodies in the same motion (a copy left alone would
// come to rest and fall asleep).
void BM_BareBox2DSecond(benchmark::State& state) {
    auto s = PlayedFor(static_cast<int>(state.range(0)), static_cast<double>(state.range(1)), 1e6);
    const bool busy = state.range(2) != 0;
    const bool structures = state.range(2) == 2;
    if (busy) KeepArenaBusy(*s, true, structures);
    int bodies = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (busy) KeepArenaBusy(*s, false, structures);
        for (int i = 0; i < 60; ++i) s->Step();
        std::unique_ptr<b2World> bare = CloneWorld(*Physics2D::Get().world());
        bodies = bare->GetBodyCount();
        state.ResumeTiming();
        for (int i = 0; i < 50; ++i) bare->Step(0.02f, 8, 3);
        state.PauseTiming();
        bare.reset();
        state.ResumeTiming();
    }
    state.counters["bodies"] = bodies;
}
BENCHMARK(BM_BareBox2DSecond)->Apply(ArenaCases)->Unit(benchmark::kMillisecond);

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
