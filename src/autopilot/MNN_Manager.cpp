/*
 * Evolves a population of networks across scene reloads. OnEnable hands the agent a copy of the
 * network on trial; FixedUpdate ends the run when lives run low, scores it by its time and reloads
 * the scene, whose OnEnable then takes the next network. After the last trial of a population,
 * SortNetworks saves the best and breeds the next one. The population and its counters are
 * class-wide and survive the reload, while trialScored_ belongs to one scene load.
 */
#include "autopilot/MNN_Manager.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "autopilot/NN_Agent.h"
#include "objects/PlayerScript.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/Points_Manager.h"
#include "world/WORLD.h"

namespace {
// Turns a chance into the upper bound of the draw in NeuralNetwork::Mutate: 0.01 becomes 100, and
// a draw from 0 to 100 hits at 5 or below, about 5% of the time.
int ChanceOf(float mutationChance) { return mutationChance > 0 ? static_cast<int>(1.0f / mutationChance) : 0; }

std::string Number(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
}  // namespace

std::string MNN_Manager::BestPath() { return (std::filesystem::path(OutFolder) / "Best.txt").string(); }

std::string MNN_Manager::SnapshotPath(int population) {
    return (std::filesystem::path(OutFolder) / ("Save" + std::to_string(population) + ".txt")).string();
}

void MNN_Manager::InitNetworks(int size, float mutationChance) {
    ClassWide& s = state_.value;
    s.AlreadyInit = true;
    networks.clear();
    const std::string from = FromFile.empty() && !OutFolder.empty() ? BestPath() : FromFile;
    std::error_code ec;
    // The folders are compared in canonical form, so two spellings of one folder match even if it
    // does not exist yet. Only then may Load create the missing file.
    const bool inOutFolder = !OutFolder.empty() &&
        std::filesystem::weakly_canonical(std::filesystem::path(from).parent_path(), ec) ==
        std::filesystem::weakly_canonical(std::filesystem::path(OutFolder), ec);
    for (int i = 0; i < std::max(size, 1); ++i) {
        // Each network starts out random, and Load changes it only when the whole file is good, so
        // any failure leaves a usable random network.
        networks.emplace_back(layers, Rng);
        std::string error;
        const NeuralNetwork::LoadResult r = networks.back().Load(from, error, inOutFolder);
        // All networks read the same file, so only the first one's result is reported.
        if (i > 0) continue;
        if (r == NeuralNetwork::LoadResult::Bad) Debug::LogError("MNN_Manager: " + error + "; the population starts from random networks");
        if (r == NeuralNetwork::LoadResult::Missing || r == NeuralNetwork::LoadResult::Empty)
            Debug::Log("MNN_Manager: no starting network in " + from + "; the population starts from random networks");
    }
    // Network 0 stays exactly as loaded, so the starting network itself also gets a trial.
    for (size_t i = 1; i < networks.size(); ++i) networks[i].Mutate(ChanceOf(mutationChance), MutationStrength, Rng);
    s.CurrentNetwork = 0;
}

// With ten networks, calls one to nine return false; the tenth wraps the index to 0, raises the
// population number and sorts. The number rises before the sort, so the first snapshot is that of
// population 5.
bool MNN_Manager::ScoreTrial(float fitness, float mutationChance) {
    ClassWide& s = state_.value;
    if (networks.empty()) return false;
    networks[static_cast<size_t>(s.CurrentNetwork)].fitness = fitness;
    s.CurrentNetwork += 1;
    if (s.CurrentNetwork < static_cast<int>(networks.size())) return false;
    s.CurrentNetwork = 0;
    s.populationNum += 1;
    SortNetworks(mutationChance);
    return true;
}

void MNN_Manager::SortNetworks(float mutationChance) {
    ClassWide& s = state_.value;
    if (networks.empty()) return;
    std::stable_sort(networks.begin(), networks.end(), NeuralNetwork::LessFit);
    // The reference stays valid because the vector is not resized here, and the last element is
    // neither replaced nor mutated below.
    const NeuralNetwork& best = networks.back();
    std::string error;
    const bool keep = !OutFolder.empty();
    if (keep && s.populationNum % SnapshotEvery == 0 && !best.Save(SnapshotPath(s.populationNum), error))
        Debug::LogError("MNN_Manager: " + error);
    s.CurrentFitness = best.fitness;
    if (keep && !best.Save(BestPath(), error)) Debug::LogError("MNN_Manager: " + error);
    if (s.CurrentFitness > s.BestFitness) s.BestFitness = s.CurrentFitness;
    const size_t size = networks.size(), half = size / 2;
    // Of ten networks, 0 to 4 become copies of 5 to 9. Copy writes from the better network into
    // the fresh one, which then takes the worse one's place.
    for (size_t i = 0; i < half; ++i) {
        NeuralNetwork fresh(layers, Rng);
        networks[i + half].Copy(fresh);
        networks[i] = std::move(fresh);
    }
    // The last two are left as they are: with ten networks, 0 to 7 mutate and 8 and 9 go on
    // unchanged.
    for (size_t i = 0; i + 2 < size; ++i) networks[i].Mutate(ChanceOf(mutationChance), MutationStrength, Rng);
    // Mutations shrink by about 1% per population. From 0.35 it takes 57 sorts to pass the floor,
    // and the value then rests just below 0.2.
    if (MutationStrength > MutationStrengthFloor) MutationStrength /= 1.01f;
}

void MNN_Manager::OnEnable() {
    if (!state_.value.AlreadyInit) InitNetworks(populationSize, MutationChance);
    trialScored_ = false;
    if (!networks.empty()) {
        // The agent holds its own copy: the population is reordered between trials.
        NN_Agent::network = std::make_shared<NeuralNetwork>(networks[static_cast<size_t>(state_.value.CurrentNetwork)]);
    }
    ShowCounters();
}

void MNN_Manager::ShowCounters() {
    const ClassWide& s = state_.value;
    if (CurrentNetwork_text) CurrentNetwork_text->SetText("CurrentNetwork: " + std::to_string(s.CurrentNetwork));
    if (Population_text) Population_text->SetText("PopulationNum: " + std::to_string(s.populationNum));
    if (Fitnes_text) Fitnes_text->SetText("BestFitness: " + Number(s.BestFitness));
    if (CurrentFitness_text) CurrentFitness_text->SetText("CurrentFitness: " + Number(s.CurrentFitness));
    if (MutationStrength_text) MutationStrength_text->SetText("MutationStrength: " + Number(s.MutationStrength));
}

// Maps -1 to 1 onto a width of 0 to 312, so 0 gives 156. The output list is empty until the
// agent's first step, hence the check against its size.
void MNN_Manager::ShowBars() {
    if (!NNA) return;
    for (size_t i = 0; i < InputsUI.size() && i < static_cast<size_t>(totalinput); ++i)
        if (InputsUI[i]) InputsUI[i]->sizeDelta = {(NNA->input[i] * 0.5f + 0.5f) * 312.0f, 18.0f};
    for (size_t j = 0; j < OutputsUI.size() && j < NNA->output.size(); ++j)
        if (OutputsUI[j]) OutputsUI[j]->sizeDelta = {(NNA->output[j] * 0.5f + 0.5f) * 312.0f, 18.0f};
}

void MNN_Manager::FixedUpdate() {
    ShowBars();
    // The reload waits for the end of the frame, and more physics steps may
    // come before it: the trial is scored once.
    if (WORLD::IsGameOver && !trialScored_) {
        trialScored_ = true;
        ScoreTrial(static_cast<float>(Points_Manager::TotalTime), MutationChance);
        SceneManager& sm = SceneManager::Get();
        sm.LoadScene(sm.activeSceneIndex());
        return;
    }
    // This only raises the flag; the scoring branch above picks it up on a later step. Once the
    // trial is scored the flag is not raised again while the reload is pending.
    if (!trialScored_ && NNA && NNA->Player && NNA->Player->MyLives <= TrialEndLives) WORLD::IsGameOver = true;
}
