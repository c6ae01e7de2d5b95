#pragma once
#include <string>
#include <vector>

#include "autopilot/NeuralNetwork.h"
#include "platform/core/ClassState.h"
#include "platform/core/Random.h"
#include "platform/scene/Component.h"

class NN_Agent;
class Text;
class RectTransform;

// Trains the autopilot's network by evolution. Every network of a
// population plays one trial (a run that ends when the driven ball is down
// to 2 lives); its fitness is the run time reached. Then the population is
// sorted, the best saved (and every fifth population kept as a snapshot),
// the worse half replaced by copies of the better half, and all but the two
// best mutated. The population lives in class-wide fields, so it outlives
// the scene reload of every trial; the headless trainer uses the same
// bookkeeping with its trials played in worker processes.
class MNN_Manager : public Component {
public:
    static constexpr int totalinput = 6;
    static inline const std::vector<int> layers = {6, 5, 5, 2};
    static constexpr int SnapshotEvery = 5;
    static constexpr float MutationStrengthFloor = 0.2f;
    static constexpr int TrialEndLives = 2;  // a trial ends once the ball is down to this many

    int populationSize = 10;
    float MutationChance = 0.01f;  // each parameter mutates with about 5 x this chance
    NN_Agent* NNA = nullptr;
    // The panel (left empty when the scene has none).
    Text *Population_text = nullptr, *Fitnes_text = nullptr, *CurrentNetwork_text = nullptr,
         *MutationStrength_text = nullptr, *CurrentFitness_text = nullptr;
    std::vector<RectTransform*> InputsUI, OutputsUI;

private:
    // Class-wide values; ResetAllClassState() puts them back to these defaults.
    struct ClassWide {
        int populationNum = 0;
        float BestFitness = 0;
        float CurrentFitness = 0;
        float MutationStrength = 0.35f;
        std::vector<NeuralNetwork> networks;
        int CurrentNetwork = 0;
        bool AlreadyInit = false;
        std::string OutFolder;               // where Best.txt and the snapshots go; empty: nowhere (a picture)
        std::string FromFile;                // the starting network; empty: OutFolder's Best.txt
        Random Rng{1};                       // mutations and the first random networks
    };
    static inline ClassState<ClassWide> state_;

public:
    static inline float& MutationStrength = state_.value.MutationStrength;
    static inline std::vector<NeuralNetwork>& networks = state_.value.networks;
    static inline std::string& OutFolder = state_.value.OutFolder;
    static inline std::string& FromFile = state_.value.FromFile;
    static inline Random& Rng = state_.value.Rng;
    static int populationNum() { return state_.value.populationNum; }
    static float BestFitness() { return state_.value.BestFitness; }
    static float CurrentFitness() { return state_.value.CurrentFitness; }
    static int CurrentNetwork() { return state_.value.CurrentNetwork; }

    void OnEnable() override;
    void FixedUpdate() override;

    // A population of `size` networks loaded from the starting file, all but
    // the first mutated. A missing starting file inside the output folder is
    // left there empty; anywhere else it is only reported.
    static void InitNetworks(int size, float mutationChance);
    // Scores the network on trial and moves on; after the last one of a
    // population, sorts it. True when that finished a population.
    static bool ScoreTrial(float fitness, float mutationChance);
    // Sorts, saves, replaces and mutates (see the class comment).
    static void SortNetworks(float mutationChance);
    static std::string BestPath();
    static std::string SnapshotPath(int population);

private:
    void ShowCounters();
    void ShowBars();
    bool trialScored_ = false;  // this scene load's trial has been scored
};
