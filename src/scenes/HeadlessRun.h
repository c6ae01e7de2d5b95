#pragma once
#include <cstdint>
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
    std::string dataDir;       // empty: the user's data folder
};

struct RunSummary {
    uint64_t seed = 0;
    int level = 0, players = 1;
    double seconds = 0;
    int64_t frames = 0;
    bool gameOver = false;
    int lives[2] = {0, 0};
    int thrown[3] = {0, 0, 0};
    int hits = 0;
    std::string ToJson() const;
};

// Plays the game scene with no window and no sound at 1/60 s per frame,
// steered by the pilot, and returns what happened. Each call is a fresh
// process as far as the game is concerned.
RunSummary RunHeadless(const RunOptions& o);

// Parses the command line options above; false with a message in `error`.
bool ParseRunOption(int argc, char** argv, int& i, RunOptions& o, std::string& error);
