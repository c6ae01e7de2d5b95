#pragma once
#include <cstdint>
#include <string>

class NeuralNetwork;

// `torim --train`: evolves the autopilot's network headless. The trials of
// a population are independent runs, played J at a time in forked worker
// processes with in-memory stores; each trial's seed comes from the
// trainer's seed, the population number and the network's index, so the
// number of workers changes nothing in what is written.
struct TrainOptions {
    int generations = 10;
    int population = 10;
    int level = 5;
    uint64_t seed = 1;
    std::string out;   // empty: the data folder's training/
    std::string from;  // empty: the shipped network
    int jobs = 0;      // 0: the number of cores
    double trialSeconds = 600;  // a trial also ends when its clock reaches this
    bool progress = true;       // the progress line on standard error
    bool jsonLines = true;      // one JSON line per population on standard output
    bool window = false;        // play the trials one by one in a window, with the panel
};

// Parses one option of --train; false with a message in `error`.
bool ParseTrainOption(int argc, char** argv, int& i, TrainOptions& o, std::string& error);
// Runs the training; one JSON line per population on standard output. The exit code.
int RunTrainer(const TrainOptions& o);
// One trial in this process: a fresh run at `level` with `seed`, the player
// ball driven by `network`, until the ball is down to 2 lives (or the clock
// reaches `seconds`). The run time reached.
float PlayTrial(const NeuralNetwork& network, int level, uint64_t seed, double seconds);
uint64_t TrialSeed(uint64_t seed, int population, int index);
