/*
 * Checks that training can be repeated and that its scene moves from one network to the next. The
 * fixture keeps an engine alive because new networks draw their weights from it. The tests compare
 * files written with different worker counts, the seeds given to trials, and two plays of the same
 * network. The last test uses a HeadlessSession in place of the fixture and steps it frame by
 * frame until the first trial ends.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "autopilot/MNN_Manager.h"
#include "autopilot/NN_Agent.h"
#include "autopilot/NeuralNetwork.h"
#include "autopilot/ShippedNetwork.h"
#include "platform/core/ClassState.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"
#include "scenes/GameScene.h"
#include "scenes/HeadlessRun.h"
#include "scenes/Trainer.h"
#include "world/WORLD.h"

namespace {
// Reads in binary so that files are compared byte for byte. A file that can't be opened gives an
// empty string.
std::string Read(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The networks are drawn from the running engine's generator; each trial plays on an engine of its own.
class TrainerRun : public ::testing::Test {
protected:
    Engine engine;
};
}  // namespace

TEST_F(TrainerRun, OneWorkerAndThreeWriteTheSameFiles) {
    Debug::SetEcho(false);
    const auto root = std::filesystem::temp_directory_path() / ("torim_trainer_jobs_" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    TrainOptions o;
    // Five generations are enough for Save5.txt, compared below, to be written.
    o.generations = 5;
    o.population = 4;
    o.level = 5;
    o.seed = 9;
    o.trialSeconds = 30;
    o.progress = false;
    for (int jobs : {1, 3}) {
        // Class-wide values left by the first training would otherwise carry over into the second,
        // and the outputs could differ for reasons unrelated to the worker count.
        ResetAllClassState();
        o.jobs = jobs;
        o.out = (root / ("jobs" + std::to_string(jobs))).string();
        ASSERT_EQ(RunTrainer(o), 0);
    }
    ResetAllClassState();
    for (const char* f : {"Best.txt", "Save5.txt"}) {
        const std::string one = Read(root / "jobs1" / f), three = Read(root / "jobs3" / f);
        // Two missing files would compare as equal, so presence is checked first.
        EXPECT_FALSE(one.empty()) << f;
        EXPECT_EQ(one, three) << f;
    }
    NeuralNetwork best({6, 5, 5, 2});
    std::string error;
    EXPECT_EQ(best.Load((root / "jobs1" / "Best.txt").string(), error), NeuralNetwork::LoadResult::Loaded) << error;
    std::filesystem::remove_all(root);
}

TEST_F(TrainerRun, TrialSeedsDifferByPopulationAndIndex) {
    EXPECT_NE(TrialSeed(1, 0, 0), TrialSeed(1, 0, 1));
    // Swapped numbers must not meet: a plain sum would give 2 for both 1, 0, 1 and 1, 1, 0.
    EXPECT_NE(TrialSeed(1, 0, 1), TrialSeed(1, 1, 0));
    EXPECT_NE(TrialSeed(1, 0, 0), TrialSeed(2, 0, 0));
    EXPECT_EQ(TrialSeed(3, 4, 5), TrialSeed(3, 4, 5));
}

TEST_F(TrainerRun, ATrialOfTheShippedNetworkRepeats) {
    Debug::SetEcho(false);
    NeuralNetwork shipped({6, 5, 5, 2});
    std::string error;
    ASSERT_EQ(shipped.Load(ShippedNetworkPath(), error), NeuralNetwork::LoadResult::Loaded) << error;
    const float a = PlayTrial(shipped, 5, 77, 60);
    // A positive score rules out two trials that agree because neither got anywhere.
    EXPECT_GT(a, 0.0f);
    // Exact equality of floats is intended: the same steps must give the same result, with no
    // tolerance.
    EXPECT_EQ(PlayTrial(shipped, 5, 77, 60), a);
}

TEST(TrainingScene, EachTrialIsScoredOnceAndTheNextNetworkTakesOver) {
    Debug::SetEcho(false);
    RunOptions o;
    o.seed = 5;
    o.level = 5;
    o.pilot = Pilot::Kind::None;
    o.scene = Scenes::Training;
    HeadlessSession session(o);
    SceneManager& sm = SceneManager::Get();
    // Taken after the session is built, so that loads made while starting up are not counted.
    const int loads = sm.sceneLoads();
    // Stops at the first reload, or after 18000 frames, which is five minutes at 60 a second.
    for (int f = 0; f < 60 * 300 && sm.sceneLoads() == loads; ++f) session.StepFrame();
    ASSERT_EQ(sm.sceneLoads(), loads + 1) << "the first trial ended and the scene was loaded again";
    // Networks count from 0, so 1 is the second one.
    EXPECT_EQ(MNN_Manager::CurrentNetwork(), 1);
    EXPECT_GT(MNN_Manager::networks[0].fitness, 0.0f);
    EXPECT_EQ(NN_Agent::network->Parameters(), MNN_Manager::networks[1].Parameters());
    session.StepFrame();
    EXPECT_FALSE(WORLD::IsGameOver) << "the next trial is a fresh run";
}
