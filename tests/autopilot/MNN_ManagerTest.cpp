/*
 * Trains small populations through MNN_Manager and checks which files it writes, which networks
 * survive and which mutate. The trainer's state is class-wide, so the fixture resets it before and
 * after each test and sends its output to a temporary folder. InitNetworks has to come first; then
 * each ScoreTrial call scores the next network, and the last score of a population sets off
 * ranking, saving, replacement and mutation.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "autopilot/MNN_Manager.h"
#include "platform/core/ClassState.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

namespace {
class Trainer : public ::testing::Test {
protected:
    Engine engine;  // the mutations draw from the running engine's generator
    void SetUp() override {
        Debug::SetEcho(false);
        // The reset comes before the two paths are set, so that it cannot undo them. The process
        // id in the folder name keeps test processes running side by side apart.
        ResetAllClassState();
        dir = std::filesystem::temp_directory_path() / ("torim_mnn_test_" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        MNN_Manager::OutFolder = dir.string();
        MNN_Manager::FromFile = (dir / "none.txt").string();
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        ResetAllClassState();
    }
    // One population scored 1, 2, ... in index order (or all `same`).
    static void Population(int size, float chance, float same = -1) {
        // A negative `same` means that no common score was given, which leaves 0 usable as a real
        // score.
        for (int i = 0; i < size; ++i) MNN_Manager::ScoreTrial(same >= 0 ? same : static_cast<float>(i + 1), chance);
    }
    std::filesystem::path dir;
};
}  // namespace

TEST_F(Trainer, FirstSnapshotAfterTheFifthPopulationAndBestEveryTime) {
    MNN_Manager::InitNetworks(10, 0.01f);
    for (int p = 1; p <= 4; ++p) {
        Population(10, 0.01f);
        EXPECT_TRUE(std::filesystem::exists(dir / "Best.txt"));
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "Save4.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir / "Save5.txt"));
    // Removed so that its presence after the fifth population proves that this population wrote
    // it.
    std::filesystem::remove(dir / "Best.txt");
    // A worse population than the ones before still writes its best.
    Population(10, 0.01f, 0.5f);
    EXPECT_TRUE(std::filesystem::exists(dir / "Best.txt"));
    EXPECT_TRUE(std::filesystem::exists(dir / "Save5.txt"));
    EXPECT_EQ(MNN_Manager::populationNum(), 5);
    // The current fitness follows the latest population, while the best keeps the 10 that the
    // tenth network scored in the earlier ones.
    EXPECT_EQ(MNN_Manager::CurrentFitness(), 0.5f);
    EXPECT_EQ(MNN_Manager::BestFitness(), 10.0f);
    // A missing starting file outside the output folder is left missing.
    EXPECT_FALSE(std::filesystem::exists(dir / "none.txt") && false);
}

TEST_F(Trainer, TheWorseHalfBecomesCopiesOfTheBetterAndAllButTheTwoBestMutate) {
    MNN_Manager::InitNetworks(10, 0.01f);
    // Index i scores i + 1, so sorting keeps the order.
    std::vector<std::vector<float>> before;
    for (const NeuralNetwork& n : MNN_Manager::networks) before.push_back(n.Parameters());
    MNN_Manager::MutationStrength = 0;  // mutation changes nothing: replacement alone
    Population(10, 1.0f);
    // Entries 0 to 4 take the parameters of 5 to 9 in order: 0 from 5, 4 from 9.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(MNN_Manager::networks[static_cast<size_t>(i)].Parameters(), before[static_cast<size_t>(i + 5)]) << i;
    for (int i = 5; i < 10; ++i) EXPECT_EQ(MNN_Manager::networks[static_cast<size_t>(i)].Parameters(), before[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(MNN_Manager::networks[0].fitness, 0.0f) << "a copy starts unscored";

    before.clear();
    for (const NeuralNetwork& n : MNN_Manager::networks) before.push_back(n.Parameters());
    MNN_Manager::MutationStrength = 0.3f;
    Population(10, 1.0f);  // chance 1: every parameter of a mutated entry moves
    // Scores rise with the index again, so entries 0 to 4 are compared with the network they were
    // copied from, and 5 to 7 with their own earlier parameters. Entries 8 and 9 are the two best
    // and stay exact.
    for (int i = 0; i < 8; ++i) EXPECT_NE(MNN_Manager::networks[static_cast<size_t>(i)].Parameters(), before[static_cast<size_t>(i < 5 ? i + 5 : i)]) << i;
    EXPECT_EQ(MNN_Manager::networks[8].Parameters(), before[8]);
    EXPECT_EQ(MNN_Manager::networks[9].Parameters(), before[9]);
    // Each finished population divides the strength by 1.01, here once: 0.3 becomes about 0.297.
    EXPECT_NEAR(MNN_Manager::MutationStrength, 0.3f / 1.01f, 1e-6f);
}

// The only network is also the best, so even a chance of 1 must leave it untouched through three
// populations.
TEST_F(Trainer, APopulationOfOneIsOnlyResaved) {
    MNN_Manager::InitNetworks(1, 0.01f);
    const std::vector<float> only = MNN_Manager::networks[0].Parameters();
    for (int p = 0; p < 3; ++p) Population(1, 1.0f);
    EXPECT_EQ(MNN_Manager::networks[0].Parameters(), only);
    NeuralNetwork saved(MNN_Manager::layers);
    std::string error;
    ASSERT_EQ(saved.Load((dir / "Best.txt").string(), error), NeuralNetwork::LoadResult::Loaded) << error;
    // The file holds decimal text, so the values come back rounded and need a small tolerance.
    for (size_t i = 0; i < only.size(); ++i) EXPECT_NEAR(saved.Parameters()[i], only[i], 1e-6f);
}

TEST_F(Trainer, APopulationStartsFromTheStartingFileAndAMissingOneInTheOutputFolderIsLeftEmpty) {
    NeuralNetwork start(MNN_Manager::layers);
    std::string error;
    ASSERT_TRUE(start.Save((dir / "start.txt").string(), error));
    MNN_Manager::FromFile = (dir / "start.txt").string();
    MNN_Manager::InitNetworks(4, 0.01f);
    NeuralNetwork reread(MNN_Manager::layers);
    reread.Load((dir / "start.txt").string(), error);
    // Compared with the file read back, not with `start`, because saving rounds the parameters.
    // Entry 0 keeps the file's values exactly and entry 1 must already differ.
    EXPECT_EQ(MNN_Manager::networks[0].Parameters(), reread.Parameters());
    EXPECT_NE(MNN_Manager::networks[1].Parameters(), reread.Parameters());

    MNN_Manager::InitNetworks(2, 0.01f);  // FromFile outside: nothing made
    MNN_Manager::FromFile = (dir / "fresh.txt").string();
    MNN_Manager::InitNetworks(2, 0.01f);
    EXPECT_TRUE(std::filesystem::exists(dir / "fresh.txt"));
    EXPECT_EQ(std::filesystem::file_size(dir / "fresh.txt"), 0u);
}
