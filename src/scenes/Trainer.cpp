/*
 * Trains networks by playing each one's trial in a forked child process and collecting the run
 * times as fitness. RunTrainer sets up MNN_Manager's shared state, then for each generation has
 * PlayPopulation fork the workers, which call PlayTrial and send one float back through a pipe.
 * The parent alone scores the results, in index order, so the order in which workers finish has no
 * effect. Trials stay out of the parent because a run resets the population held there.
 * ParseTrainOption fills the options beforehand.
 */
#include "scenes/Trainer.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "autopilot/MNN_Manager.h"
#include "autopilot/NN_Agent.h"
#include "autopilot/ShippedNetwork.h"
#include "objects/PlayerScript.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "progress/Points_Manager.h"
#include "scenes/HeadlessRun.h"
#include "world/WORLD.h"

uint64_t TrialSeed(uint64_t seed, int population, int index) {
    // splitmix64 over the three, so neighbouring trials get unrelated runs.
    constexpr uint64_t kGolden = 0x9E3779B97F4A7C15u, kMix1 = 0xBF58476D1CE4E5B9u, kMix2 = 0x94D049BB133111EBu;
    // Going through uint32_t keeps a negative int from setting the upper 32 bits. The population
    // then sits in the high half, while the multiplication spreads the index over all 64 bits.
    const uint64_t pop = static_cast<uint32_t>(population), idx = static_cast<uint32_t>(index);
    uint64_t z = seed ^ (pop << 32) ^ (idx * kGolden);
    z = (z ^ (z >> 30)) * kMix1;
    z = (z ^ (z >> 27)) * kMix2;
    return z ^ (z >> 31);
}

// Uses process-wide state (the agent's network, the player list, the run clock), so one process
// can play only one trial at a time. The fitness is the run's clock at the end, whichever limit
// ended it.
float PlayTrial(const NeuralNetwork& network, int level, uint64_t seed, double seconds) {
    // The session starts a fresh process, which empties the trainer's
    // population (where `network` may live): take a copy first.
    auto mine = std::make_shared<NeuralNetwork>(network);
    RunOptions o;
    o.seed = seed;
    o.level = level;
    o.seconds = seconds;
    o.dataDir = kMemoryStore;
    o.pilot = Pilot::Kind::Network;
    HeadlessSession session(o);
    // Handed over after the session is made and before its first step, so the whole run is played
    // with this copy.
    NN_Agent::network = mine;
    while (session.Step()) {
        // With no player in the list the lives test is skipped, and the trial then ends only when
        // Step returns false.
        const PlayerScript* ball = WORLD::PlayersS.empty() ? nullptr : WORLD::PlayersS[0];
        if (ball && ball->MyLives <= MNN_Manager::TrialEndLives) break;
    }
    return static_cast<float>(Points_Manager::TotalTime);
}

namespace {
// Accepts digits only, so signs, spaces and an empty string fail. Nine digits at most (999999999)
// fit even a 32-bit long, so strtol cannot overflow. The range is checked after `out` is written:
// "25" with a range of 0 to 24 sets it to 25 and returns false.
bool ParseCount(const char* s, long lo, long hi, long& out) {
    if (!*s) return false;
    for (const char* c = s; *c; ++c)
        if (*c < '0' || *c > '9') return false;
    if (std::strlen(s) > 9) return false;
    out = std::strtol(s, nullptr, 10);
    return out >= lo && out <= hi;
}

// What the parent remembers of a running child, filed under its process id: the network it plays
// and the read end of its pipe.
struct Worker {
    int index = 0;
    int fd = -1;
};

// Plays every trial of the population on trial, `jobs` worker processes at
// a time; a worker that dies without an answer scores 0 (and says so).
std::vector<float> PlayPopulation(const TrainOptions& o, int jobs, int population,
                                  const std::function<void(int done)>& onTrial) {
    const int n = static_cast<int>(MNN_Manager::networks.size());
    std::vector<float> fitness(static_cast<size_t>(n), 0.0f);
    std::map<pid_t, Worker> running;
    int next = 0, done = 0;
    // Fills the free places, then waits for one worker to end. With 10 networks and 4 jobs, four
    // start at once and each one that ends makes room for the next.
    while (done < n) {
        while (next < n && static_cast<int>(running.size()) < jobs) {
            // A worker must not print what the trainer had buffered.
            std::fflush(stdout);
            std::fflush(stderr);
            int fds[2];
            if (pipe(fds) != 0) {
                Debug::LogError(std::string("trainer: no pipe for a worker: ") + std::strerror(errno));
                break;
            }
            // The child works on its own copy of the memory, so the run it plays leaves the
            // parent's population untouched.
            const pid_t pid = fork();
            if (pid == 0) {
                close(fds[0]);
                Debug::SetEcho(false);
                const float f = PlayTrial(MNN_Manager::networks[static_cast<size_t>(next)], o.level,
                                          TrialSeed(o.seed, population, next), o.trialSeconds);
                // One float fits into the empty pipe without a reader, so the child can exit
                // before the parent reads. That lets the parent wait first and read afterwards.
                const ssize_t w = write(fds[1], &f, sizeof f);
                // Leaves without the exit handlers and stream flushing inherited from the trainer;
                // the code is 0 only if the whole float was written.
                _exit(w == static_cast<ssize_t>(sizeof f) ? 0 : 1);
            }
            // Closed before the next fork, so no later worker inherits it. Were it left open,
            // reading from a worker that died silently would block instead of reporting the end.
            close(fds[1]);
            // `next` has not moved, so while other workers are running the same network is tried
            // again once one of them ends.
            if (pid < 0) {
                close(fds[0]);
                Debug::LogError(std::string("trainer: cannot start a worker: ") + std::strerror(errno));
                break;
            }
            running[pid] = {next, fds[0]};
            ++next;
        }
        if (running.empty()) {
            // Not one worker could start: what is left scores 0 rather than
            // being played here, where a run would reset the population.
            Debug::LogError("trainer: no worker process could start; the trials left score 0");
            // The scores are already 0 from the start; this only brings the count of finished
            // trials up to date.
            while (next < n) {
                ++next;
                onTrial(++done);
            }
            break;
        }
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0) {
            if (errno == EINTR) continue;
            Debug::LogError(std::string("trainer: waiting for workers failed: ") + std::strerror(errno));
            break;
        }
        auto it = running.find(pid);
        if (it == running.end()) continue;
        float f = 0;
        const ssize_t got = read(it->second.fd, &f, sizeof f);
        close(it->second.fd);
        // Both a whole float and a clean exit are required, so a crash after the write also scores
        // 0.
        if (got != static_cast<ssize_t>(sizeof f) || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            Debug::LogError("trainer: the worker of network " + std::to_string(it->second.index) + " gave no fitness; it scores 0");
            f = 0;
        }
        // Stored by network index, since workers may finish in any order.
        fitness[static_cast<size_t>(it->second.index)] = f;
        running.erase(it);
        onTrial(++done);
    }
    return fitness;
}

// Rounds to the nearest second before splitting, so 59.6 gives "1:00" and not "0:60".
std::string Clock(double seconds) {
    const long s = static_cast<long>(seconds + 0.5);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld:%02ld", s / 60, s % 60);
    return buf;
}
}  // namespace

// On success `i` rests on the last argument used: the option itself for --window, its value for
// the others. For an unknown option it is put back on the option.
bool ParseTrainOption(int argc, char** argv, int& i, TrainOptions& o, std::string& error) {
    const std::string a = argv[i];
    if (a == "--window") {
        o.window = true;
        return true;
    }
    if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
    }
    const char* v = argv[++i];
    long n = 0;
    if (a == "--generations") {
        if (!ParseCount(v, 1, 1000000, n)) return (error = "--generations takes a whole number from 1"), false;
        o.generations = static_cast<int>(n);
    } else if (a == "--population") {
        if (!ParseCount(v, 1, 10000, n)) return (error = "--population takes a whole number from 1 to 10000"), false;
        o.population = static_cast<int>(n);
    } else if (a == "--level") {
        if (!ParseCount(v, 0, 24, n)) return (error = "--level takes a skill level from 0 to 24"), false;
        o.level = static_cast<int>(n);
    } else if (a == "--jobs") {
        if (!ParseCount(v, 1, 1024, n)) return (error = "--jobs takes a whole number from 1 to 1024"), false;
        o.jobs = static_cast<int>(n);
    } else if (a == "--seed") {
        // Checked by hand because strtoull would also take leading spaces and a sign. Twenty
        // digits can still be too large, which the ERANGE test catches.
        if (!*v || std::strlen(v) > 20 || std::strspn(v, "0123456789") != std::strlen(v))
            return (error = "--seed takes a whole number from 0 to 18446744073709551615"), false;
        // strtoull sets errno on overflow but does not clear it on success, so an old value must
        // go first.
        errno = 0;
        o.seed = std::strtoull(v, nullptr, 10);
        if (errno == ERANGE) return (error = "--seed takes a whole number from 0 to 18446744073709551615"), false;
    } else if (a == "--out") {
        if (!*v) return (error = "--out needs a folder"), false;
        o.out = v;
    } else if (a == "--from") {
        if (!*v) return (error = "--from needs a file"), false;
        o.from = v;
    } else {
        --i;
        error = "unknown option " + a + " for --train";
        return false;
    }
    return true;
}

int RunTrainer(const TrainOptions& o) {
    const std::filesystem::path out = o.out.empty() ? ResolveDataFolder("") / "training" : std::filesystem::path(o.out);
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    // The folder's existence decides, not the error code of making it.
    if (!std::filesystem::is_directory(out, ec)) {
        std::fprintf(stderr, "torim: cannot make the output folder %s\n", out.string().c_str());
        return 1;
    }
    // hardware_concurrency may return 0 when the count is unknown; at least one worker is used
    // then.
    const int jobs = o.jobs > 0 ? o.jobs : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    MNN_Manager::OutFolder = out.string();
    MNN_Manager::FromFile = o.from.empty() ? ShippedNetworkPath() : o.from;
    // Folder, starting file and seed are all set before InitNetworks builds the first population.
    MNN_Manager::Rng.Seed(o.seed);
    MNN_Manager::InitNetworks(o.population, 0.01f);

    const auto start = std::chrono::steady_clock::now();
    const long total = static_cast<long>(o.generations) * o.population;
    long trialsDone = 0;
    for (int g = 0; g < o.generations; ++g) {
        // Read before this population is scored, because the last score finishes it; the number
        // goes into each trial's seed.
        const int population = MNN_Manager::populationNum();
        const std::vector<float> fitness = PlayPopulation(o, jobs, population, [&](int done) {
            ++trialsDone;
            if (!o.progress) return;
            const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // Average time per finished trial times the trials left: 20 done in 60 s with 80 to go
            // gives 240 s, shown as "4:00". trialsDone is at least 1 here.
            const double left = elapsed / static_cast<double>(trialsDone) * static_cast<double>(total - trialsDone);
            std::fprintf(stderr, "\rpopulation %d/%d  trials %d/%d  best %.2f s  current %.2f s  left %s   ", population + 1,
                         o.generations, done, o.population, static_cast<double>(MNN_Manager::BestFitness()),
                         static_cast<double>(MNN_Manager::CurrentFitness()), Clock(left).c_str());
            std::fflush(stderr);
        });
        // In index order, as the window's trainer scores them; the last one
        // finishes the population: sorted, saved, bred.
        for (float f : fitness) MNN_Manager::ScoreTrial(f, 0.01f);
        const std::vector<float>& played = fitness;
        nlohmann::ordered_json j;
        j["population"] = MNN_Manager::populationNum();
        j["best"] = MNN_Manager::BestFitness();
        j["current"] = MNN_Manager::CurrentFitness();
        double sum = 0;
        for (float f : played) sum += static_cast<double>(f);
        // Trials that failed count as 0 in the mean.
        j["mean"] = sum / static_cast<double>(played.size());
        j["mutation_strength"] = MNN_Manager::MutationStrength;
        j["fitness"] = played;
        j["best_file"] = MNN_Manager::BestPath();
        if (o.jsonLines) std::puts(j.dump().c_str());
        // Flushed per population, so a program reading through a pipe gets each line as it comes.
        std::fflush(stdout);
    }
    if (o.progress) std::fputc('\n', stderr);
    return 0;
}
