// What a game frame costs against Box2D alone, how fast a headless run
// plays, and how much memory a long run holds.
//
// BM_GameSecond / BM_BareBox2DSecond on the same arena is what the game adds
// around Box2D: the bare side steps a copy of the game's bodies with the
// velocities, wake-ups, moves and joint targets the game gave its own world
// at every step of the same second, so that both step the same awake bodies
// (its counters show how many, on each side). BM_GameOverBare times the two
// turn about in one loop, which a machine of drifting speed cannot tilt.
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
#include <unordered_map>
#include <utility>
#include <vector>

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

// Which game body a Box2D body stands for, the same across a pooled
// object's sleep and wake (which make its b2Body again): its Rigidbody2D, or
// for a collider's own static body, the collider. 0 for the ground.
uintptr_t BodyKey(b2Body* b) {
    if (const uintptr_t key = b->GetUserData().pointer) return key;
    b2Fixture* f = b->GetFixtureList();
    return f ? f->GetUserData().pointer : 0;
}

// Copies every body, fixture, target joint and hinge of the game's physics
// world into a world of its own, with no game around it. Box2D puts what is
// made first last in its lists, so the copies are made from the back: both
// worlds walk their bodies in the same order. The game's pointers go along
// as names only (BodyKey); nothing in the copy reads them.
std::unique_ptr<b2World> CloneWorld(b2World& src) {
    auto dst = std::make_unique<b2World>(b2Vec2(0, 0));
    std::vector<b2Body*> bodies;
    for (b2Body* b = src.GetBodyList(); b; b = b->GetNext()) bodies.push_back(b);
    std::vector<std::pair<b2Body*, b2Body*>> map;
    for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) {
        b2Body* b = *it;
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
        d.userData = b->GetUserData();
        b2Body* c = dst->CreateBody(&d);
        std::vector<b2Fixture*> fixtures;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
        for (auto fit = fixtures.rbegin(); fit != fixtures.rend(); ++fit) {
            b2Fixture* f = *fit;
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            fd.userData = f->GetUserData();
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
    std::vector<b2Joint*> joints;
    for (b2Joint* j = src.GetJointList(); j; j = j->GetNext()) joints.push_back(j);
    for (auto it = joints.rbegin(); it != joints.rend(); ++it) {
        b2Joint* j = *it;
        b2Body* a = find(j->GetBodyA());
        b2Body* b = find(j->GetBodyB());
        if (!a || !b) continue;
        auto join = [&](b2JointDef& jd) {
            jd.bodyA = a;
            jd.bodyB = b;
            jd.collideConnected = j->GetCollideConnected();
            jd.userData = j->GetUserData();
        };
        if (j->GetType() == e_mouseJoint) {
            auto* m = static_cast<b2MouseJoint*>(j);
            b2MouseJointDef jd;
            join(jd);
            // Anchored where the game's joint is anchored, then aimed where it aims.
            jd.target = m->GetAnchorB();
            jd.maxForce = m->GetMaxForce();
            jd.stiffness = m->GetStiffness();
            jd.damping = m->GetDamping();
            static_cast<b2MouseJoint*>(dst->CreateJoint(&jd))->SetTarget(m->GetTarget());
        } else if (j->GetType() == e_revoluteJoint) {
            auto* r = static_cast<b2RevoluteJoint*>(j);
            b2RevoluteJointDef jd;
            join(jd);
            jd.localAnchorA = r->GetLocalAnchorA();
            jd.localAnchorB = r->GetLocalAnchorB();
            jd.referenceAngle = r->GetReferenceAngle();
            jd.enableMotor = r->IsMotorEnabled();
            jd.motorSpeed = r->GetMotorSpeed();
            jd.maxMotorTorque = r->GetMaxMotorTorque();
            jd.enableLimit = r->IsLimitEnabled();
            jd.lowerAngle = r->GetLowerLimit();
            jd.upperAngle = r->GetUpperLimit();
            dst->CreateJoint(&jd);
        }
    }
    return dst;
}

// What the game handed Box2D for one step, just before it stepped: each
// body's velocities and awake flag, its pose where the game's code moved it
// (it differs from where the step before left it), each target joint's
// target, and the step's length (slow time shortens it).
struct StepInput {
    struct Body {
        uintptr_t key;
        b2Vec2 velocity;
        float angularVelocity;
        bool awake;
        bool moved;
        b2Vec2 position;
        float angle;
    };
    struct Target {
        uintptr_t key;
        b2Vec2 target;
    };
    float dt = 0;
    std::vector<Body> bodies;
    std::vector<Target> targets;
};

// Listens to the game's world steps and keeps each step's input, with how
// many bodies and contacts each step had awake (a sleeping body costs Box2D
// next to nothing).
class StepRecorder {
public:
    explicit StepRecorder(b2World& w) { Left(w); }
    void Watch(b2World& w, bool after) {
        if (after) {
            Left(w);
            return;
        }
        StepInput in;
        in.dt = Time::fixedDeltaTime();
        for (b2Body* b = w.GetBodyList(); b; b = b->GetNext()) {
            const uintptr_t key = BodyKey(b);
            if (!key) continue;
            const auto was = left_.find(key);
            const bool moved = was == left_.end() || was->second.first.x != b->GetPosition().x ||
                               was->second.first.y != b->GetPosition().y || was->second.second != b->GetAngle();
            in.bodies.push_back({key, b->GetLinearVelocity(), b->GetAngularVelocity(), b->IsAwake(), moved,
                                 b->GetPosition(), b->GetAngle()});
            if (b->IsAwake()) ++awake;
        }
        for (b2Joint* j = w.GetJointList(); j; j = j->GetNext())
            if (j->GetType() == e_mouseJoint)
                in.targets.push_back({j->GetUserData().pointer, static_cast<b2MouseJoint*>(j)->GetTarget()});
        contacts += w.GetContactCount();
        steps.push_back(std::move(in));
    }
    std::vector<StepInput> steps;
    int64_t awake = 0, contacts = 0;

private:
    // Where the last step left every body.
    void Left(b2World& w) {
        left_.clear();
        for (b2Body* b = w.GetBodyList(); b; b = b->GetNext())
            if (const uintptr_t key = BodyKey(b)) left_[key] = {b->GetPosition(), b->GetAngle()};
    }
    std::unordered_map<uintptr_t, std::pair<b2Vec2, float>> left_;
};

// The recorded steps played on a copy of the world, each record aimed at
// its body or joint in the copy beforehand, so that handing a step over is
// a walk down an array. Bodies made during the recorded second are not in
// the copy and are left out.
class StepReplay {
public:
    StepReplay(const std::vector<StepInput>& steps, b2World& copy) {
        std::unordered_map<uintptr_t, b2Body*> bodies;
        for (b2Body* b = copy.GetBodyList(); b; b = b->GetNext())
            if (const uintptr_t key = BodyKey(b)) bodies[key] = b;
        std::unordered_map<uintptr_t, b2MouseJoint*> targets;
        for (b2Joint* j = copy.GetJointList(); j; j = j->GetNext())
            if (j->GetType() == e_mouseJoint) targets[j->GetUserData().pointer] = static_cast<b2MouseJoint*>(j);
        for (const StepInput& in : steps) {
            Step s;
            s.dt = in.dt;
            for (const StepInput::Body& r : in.bodies) {
                const auto it = bodies.find(r.key);
                // A static body the game left where it was needs nothing handed over.
                if (it != bodies.end() && (r.moved || it->second->GetType() != b2_staticBody))
                    s.bodies.push_back({it->second, r});
            }
            for (const StepInput::Target& r : in.targets)
                if (const auto it = targets.find(r.key); it != targets.end()) s.targets.push_back({it->second, r.target});
            steps_.push_back(std::move(s));
        }
    }
    size_t size() const { return steps_.size(); }
    float dt(size_t i) const { return steps_[i].dt; }
    // Puts step i's input on the copy, as the game put it on its world.
    void Apply(size_t i) const {
        const Step& s = steps_[i];
        for (const auto& [b, r] : s.bodies) {
            if (r.moved) b->SetTransform(r.position, r.angle);
            if (r.awake) {
                // Kept awake through the step as the game's was; Box2D puts
                // to sleep at the end of a step, and the next step's record
                // says so.
                b->SetAwake(true);
                b->SetLinearVelocity(r.velocity);
                b->SetAngularVelocity(r.angularVelocity);
            } else if (b->IsAwake()) {
                b->SetAwake(false);
            }
        }
        for (const auto& [j, target] : s.targets) j->SetTarget(target);
    }

private:
    struct Step {
        float dt = 0;
        std::vector<std::pair<b2Body*, StepInput::Body>> bodies;
        std::vector<std::pair<b2MouseJoint*, b2Vec2>> targets;
    };
    std::vector<Step> steps_;
};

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

// Whether two worlds hold the same bodies in the same poses and motion, to the last bit.
bool SameBodies(b2World& a, b2World& b) {
    b2Body* x = a.GetBodyList();
    b2Body* y = b.GetBodyList();
    for (; x && y; x = x->GetNext(), y = y->GetNext()) {
        const b2Vec2 p = x->GetPosition(), q = y->GetPosition();
        const b2Vec2 v = x->GetLinearVelocity(), w = y->GetLinearVelocity();
        if (p.x != q.x || p.y != q.y || x->GetAngle() != y->GetAngle() || v.x != w.x || v.y != w.y ||
            x->GetAngularVelocity() != y->GetAngularVelocity() || x->IsAwake() != y->IsAwake())
            return false;
    }
    return !x && !y;
}

// The same bodies in a bare Box2D world, stepped as the game steps them for
// one second (50 steps). Before each timed second the game plays that
// second untimed, from a copy of its world taken first, and every step's
// input is recorded (StepRecorder); the timed second plays the copy with
// each step's input handed over just before it steps, as the game hands
// its own, so both step the same bodies in the same motion (a copy left
// alone coasts, and much of it falls asleep). Handing over is part of the
// timed work, as it is of any game's. Forces are left out: Box2D keeps them
// where no one can read them, and the recorded velocities are put back at
// every step, so they shift a body by no more than one step's worth.
//
// Counters: awake bodies and contacts per step on each side, the game's
// from its recorded steps, the copy's from a second copy played untimed
// alongside; with the two close, the ratio of the two benchmarks is what the
// game adds around Box2D.
void BM_BareBox2DSecond(benchmark::State& state) {
    auto s = PlayedFor(static_cast<int>(state.range(0)), static_cast<double>(state.range(1)), 1e6);
    const bool busy = state.range(2) != 0;
    const bool structures = state.range(2) == 2;
    if (busy) KeepArenaBusy(*s, true, structures);
    Physics2D& physics = Physics2D::Get();
    int bodies = 0;
    int64_t steps = 0, gameAwake = 0, gameContacts = 0, bareAwake = 0, bareContacts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (busy) KeepArenaBusy(*s, false, structures);
        std::unique_ptr<b2World> bare = CloneWorld(*physics.world());
        std::unique_ptr<b2World> twin = CloneWorld(*physics.world());
        StepRecorder recorder(*physics.world());
        physics.SetWorldStepWatch([&](b2World& w, bool after) { recorder.Watch(w, after); });
        for (int i = 0; i < 60; ++i) s->Step();
        physics.SetWorldStepWatch(nullptr);
        const StepReplay replay(recorder.steps, *bare);
        bodies = bare->GetBodyCount();
        steps += static_cast<int64_t>(replay.size());
        gameAwake += recorder.awake;
        gameContacts += recorder.contacts;
        state.ResumeTiming();
        for (size_t i = 0; i < replay.size(); ++i) {
            replay.Apply(i);
            bare->Step(replay.dt(i), 8, 3);
        }
        state.PauseTiming();
        // The twin plays the same steps, counted: the copy it matches to the
        // last bit is not slowed by the counting.
        const StepReplay twinReplay(recorder.steps, *twin);
        for (size_t i = 0; i < twinReplay.size(); ++i) {
            twinReplay.Apply(i);
            for (b2Body* b = twin->GetBodyList(); b; b = b->GetNext())
                if (b->IsAwake()) ++bareAwake;
            bareContacts += twin->GetContactCount();
            twin->Step(twinReplay.dt(i), 8, 3);
        }
        if (!SameBodies(*bare, *twin)) {
            state.SkipWithError("the counted copy went apart from the timed one");
            break;
        }
        bare.reset();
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
// game second, then plays the next second untimed with its steps recorded
// and times the bare copy replaying it. A machine whose speed drifts over
// the minutes the separate benchmarks take slows both sides alike here, so
// the ratio it reports holds up where the ratio of the two separate runs
// moves with the machine.
void BM_GameOverBare(benchmark::State& state) {
    auto s = PlayedFor(static_cast<int>(state.range(0)), static_cast<double>(state.range(1)), 1e6);
    const bool busy = state.range(2) != 0;
    const bool structures = state.range(2) == 2;
    if (busy) KeepArenaBusy(*s, true, structures);
    Physics2D& physics = Physics2D::Get();
    using Clock = std::chrono::steady_clock;
    double gameSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        if (busy) KeepArenaBusy(*s, false, structures);
        const Clock::time_point gameStart = Clock::now();
        for (int i = 0; i < 60; ++i) s->Step();
        gameSeconds += std::chrono::duration<double>(Clock::now() - gameStart).count();

        if (busy) KeepArenaBusy(*s, false, structures);
        std::unique_ptr<b2World> bare = CloneWorld(*physics.world());
        StepRecorder recorder(*physics.world());
        physics.SetWorldStepWatch([&](b2World& w, bool after) { recorder.Watch(w, after); });
        for (int i = 0; i < 60; ++i) s->Step();
        physics.SetWorldStepWatch(nullptr);
        const StepReplay replay(recorder.steps, *bare);
        const Clock::time_point bareStart = Clock::now();
        for (size_t i = 0; i < replay.size(); ++i) {
            replay.Apply(i);
            bare->Step(replay.dt(i), 8, 3);
        }
        bareSeconds += std::chrono::duration<double>(Clock::now() - bareStart).count();
    }
    const double rounds = static_cast<double>(state.iterations());
    state.counters["game_ms"] = gameSeconds * 1e3 / rounds;
    state.counters["bare_ms"] = bareSeconds * 1e3 / rounds;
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
