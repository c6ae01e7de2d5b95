#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "scenes/Pilot.h"

// Options shared by the headless runner and off-screen pictures.
struct RunOptions {
    double seconds = 60;       // stop when the run clock reaches this, or the run ends
    uint64_t seed = 1;
    int level = -1;            // skill level for this run only; -1 keeps the stored one
    int players = 1;
    Pilot::Kind pilot = Pilot::Kind::Dodge;
    bool invincible = false;
    int width = 1280, height = 720;
    std::string dataDir;       // empty: the user's data folder; kMemoryStore: nothing is saved
};
inline const std::string kMemoryStore = ":memory:";

struct RunSummary {
    uint64_t seed = 0;
    int level = 0, players = 1;
    double seconds = 0;
    int64_t frames = 0;
    bool gameOver = false;
    int lives[2] = {0, 0};
    int thrown[3] = {0, 0, 0};
    int hits = 0;
    int walls = 0, mines = 0, pulsars = 0;  // plain walls, mines and pulsars the world placed
    int minesExploded = 0;
    int lavaPlaced = 0;  // 0, 1 or 2
    int bossesPlaced = 0, pickupsAsked = 0;
    std::string ToJson() const;
};

class Engine;

// One run of the game scene with no window and no sound, steered by the
// pilot, advanced a frame of 1/60 s at a time. Creating a session starts a
// fresh process as far as the game is concerned (engine and class-wide game
// state); tests, benchmarks and the runner share it.
class HeadlessSession {
public:
    explicit HeadlessSession(const RunOptions& o);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    // One frame; false once the run is finished (clock reached, run over,
    // or a tutorial run that never started).
    bool Step();
    // Frames until finished.
    void RunToEnd();
    // One frame of `dt` seconds whatever the run's state (pictures, the window).
    void StepFrame(float dt = 1.0f / 60.0f);
    RunSummary Summary() const;
    Engine& engine() { return *engine_; }
    int64_t frames() const { return frames_; }

private:
    RunOptions o_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Pilot> pilot_;
    int pilotSource_ = 0;
    int64_t frames_ = 0;
};

// Plays a whole run and returns what happened.
RunSummary RunHeadless(const RunOptions& o);

// Parses the command line options above; false with a message in `error`.
bool ParseRunOption(int argc, char** argv, int& i, RunOptions& o, std::string& error);
