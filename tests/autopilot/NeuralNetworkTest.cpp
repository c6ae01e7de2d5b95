/*
 * Checks the network's arithmetic, mutation, ordering by fitness and text files. Parameters travel
 * as one flat list, all biases layer by layer and then the weights, and SetParameters, Parameters,
 * Save and Load share that order. Most tests draw their networks from a seeded generator, so runs
 * repeat. The file tests work in a folder of their own and check that a failed load leaves the
 * network as it was.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <locale>
#include <string>

#include "autopilot/NeuralNetwork.h"
#include "platform/engine/Engine.h"

namespace {
// Gives 83 parameters: 6 + 5 + 5 + 2 = 18 biases, and 30 + 25 + 10 = 65 weights between
// neighbouring layers.
const std::vector<int> kLayout = {6, 5, 5, 2};

// Deletes leftovers of the same name first, so the caller starts with an empty folder. Removing it
// afterwards is up to the caller.
std::filesystem::path TempDir(const std::string& name) {
    auto d = std::filesystem::temp_directory_path() / ("torim_nn_" + name + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
}

// A decimal comma, as many locales write numbers.
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

// A network drawn without a generator of its own draws from the running engine's.
class NeuralNetworks : public ::testing::Test {
protected:
    Engine engine;
};
}  // namespace

TEST_F(NeuralNetworks, LayoutHoldsEightyThreeParametersDrawnInHalfUnitRange) {
    Random rng(3);
    NeuralNetwork nn(kLayout, rng);
    const std::vector<float> p = nn.Parameters();
    ASSERT_EQ(p.size(), 83u);
    for (float v : p) {
        EXPECT_GE(v, -0.5f);
        EXPECT_LE(v, 0.5f);
    }
}

TEST_F(NeuralNetworks, AllZeroParametersGiveZeroOutputs) {
    NeuralNetwork nn(kLayout);
    nn.SetParameters(std::vector<float>(83, 0.0f));
    const float in[6] = {1, -1, 0.5f, 0.3f, -0.7f, 1};
    const std::vector<float>& out = nn.FeedForward(in, 6);
    ASSERT_EQ(out.size(), 2u);
    // Exact equality is right here: each sum is 0 whatever the inputs are, and tanh(0) is 0.
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(out[1], 0.0f);
}

// Traced by hand: the hidden unit gets 0.4 - 0.1 + 0.1 = 0.4 and gives about 0.38; the output gets
// 0.76 - 0.2 = 0.56 and gives about 0.51. The input biases of 9 would upset this if they were
// applied.
TEST_F(NeuralNetworks, OneHiddenUnitMatchesHandComputedValues) {
    NeuralNetwork nn({2, 1, 1});
    // Biases: inputs (unused) 9, 9; hidden 0.1; output -0.2. Weights: 0.5, -0.25 into the hidden unit, 2 into the output.
    nn.SetParameters({9, 9, 0.1f, -0.2f, 0.5f, -0.25f, 2});
    const float in[2] = {0.8f, 0.4f};
    const float hidden = static_cast<float>(std::tanh(0.5 * 0.8 - 0.25 * 0.4 + 0.1));
    const float expected = static_cast<float>(std::tanh(2.0 * hidden - 0.2));
    const std::vector<float>& out = nn.FeedForward(in, 2);
    EXPECT_NEAR(out[0], expected, 1e-6f);
    // Fewer inputs than the layer: the rest keep their last values, so the same output again.
    const float first[1] = {0.8f};
    // The second input still holds 0.4 from the call before; a reset to 0 would change the result.
    EXPECT_NEAR(nn.FeedForward(first, 1)[0], expected, 1e-6f);
}

TEST_F(NeuralNetworks, MutateChangesEveryParameterWhenChanceIsFiveAndNoneWithZeroStep) {
    Random rng(5);
    NeuralNetwork nn(kLayout, rng);
    const std::vector<float> before = nn.Parameters();
    nn.Mutate(5, 0.35f, rng);
    const std::vector<float> after = nn.Parameters();
    int changed = 0;
    for (size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i] ? 1 : 0;
    EXPECT_GE(changed, 80);  // a draw of exactly 0 is possible but rare
    // With a step of 0 every parameter is still picked, but nothing is added, so the values must
    // match exactly.
    nn.Mutate(5, 0.0f, rng);
    EXPECT_EQ(nn.Parameters(), after);
}

TEST_F(NeuralNetworks, CopyTakesParametersOnlyAndCompareToOrdersNaNLowest) {
    Random rng(9);
    NeuralNetwork a(kLayout, rng), b(kLayout, rng);
    a.fitness = 4;
    b.fitness = 7;
    // The copy goes from `a` into `b`, the argument. Only parameters move: `b` keeps its fitness
    // of 7, on which the comparisons below rely.
    a.Copy(b);
    EXPECT_EQ(b.Parameters(), a.Parameters());
    EXPECT_EQ(b.fitness, 7);
    EXPECT_EQ(a.CompareTo(nullptr), 1);
    EXPECT_EQ(a.CompareTo(&b), -1);
    EXPECT_EQ(b.CompareTo(&a), 1);

    std::vector<NeuralNetwork> pop;
    for (float f : {3.0f, std::numeric_limits<float>::quiet_NaN(), 1.0f, std::numeric_limits<float>::quiet_NaN(), 2.0f}) {
        pop.emplace_back(kLayout, rng);
        pop.back().fitness = f;
    }
    // std::sort needs a consistent ordering, which a plain < does not give once NaN is among the
    // values. LessFit places both NaN entries first, so 1, 2 and 3 follow at indices 2 to 4.
    std::sort(pop.begin(), pop.end(), NeuralNetwork::LessFit);
    EXPECT_TRUE(std::isnan(pop[0].fitness));
    EXPECT_TRUE(std::isnan(pop[1].fitness));
    EXPECT_EQ(pop[2].fitness, 1);
    EXPECT_EQ(pop[4].fitness, 3);
}

TEST_F(NeuralNetworks, FileRoundTripKeepsSevenDigitsUnderAnotherLocale) {
    const auto dir = TempDir("roundtrip");
    // The new locale takes ownership of the facet. It stays global through both Save and Load, so
    // either one would trip over the decimal comma if it followed the global locale.
    const std::locale old = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    Random rng(11);
    NeuralNetwork a(kLayout, rng);
    std::vector<float> p = a.Parameters();
    // Small enough to need an exponent, with seven significant digits; the text check below fixes
    // the capital E and the two-digit exponent.
    p[0] = 1.234567e-05f;
    p[1] = -0.25f;
    a.SetParameters(p);
    std::string error;
    ASSERT_TRUE(a.Save((dir / "Best.txt").string(), error)) << error;
    NeuralNetwork b(kLayout, rng);
    EXPECT_EQ(b.Load((dir / "Best.txt").string(), error), NeuralNetwork::LoadResult::Loaded) << error;
    std::locale::global(old);

    std::ifstream f(dir / "Best.txt");
    std::string first, second;
    std::getline(f, first);
    std::getline(f, second);
    EXPECT_EQ(first, "1.234567E-05");
    EXPECT_EQ(second, "-0.25");
    const std::vector<float> q = b.Parameters();
    // The tolerance grows with the value, matching seven digits, and the tiny constant keeps it
    // above 0 for a parameter of 0.
    for (size_t i = 0; i < p.size(); ++i) EXPECT_NEAR(q[i], p[i], std::abs(p[i]) * 1e-6f + 1e-12f) << "line " << i + 1;
    EXPECT_FALSE(std::filesystem::exists(dir / "Best.txt.tmp"));
    std::filesystem::remove_all(dir);
}

TEST_F(NeuralNetworks, BadOrShortFileChangesNothing) {
    const auto dir = TempDir("bad");
    Random rng(13);
    NeuralNetwork good(kLayout, rng);
    std::string error;
    ASSERT_TRUE(good.Save((dir / "good.txt").string(), error));
    // Line 40 spoiled; and a file cut short after 50 lines.
    std::vector<std::string> lines;
    {
        std::ifstream f(dir / "good.txt");
        for (std::string l; std::getline(f, l);) lines.push_back(l);
    }
    ASSERT_EQ(lines.size(), 83u);
    {
        std::ofstream f(dir / "spoiled.txt");
        for (size_t i = 0; i < lines.size(); ++i) f << (i == 39 ? "0.1x" : lines[i]) << '\n';
    }
    {
        std::ofstream f(dir / "short.txt");
        for (size_t i = 0; i < 50; ++i) f << lines[i] << '\n';
    }
    for (const char* name : {"spoiled.txt", "short.txt"}) {
        NeuralNetwork nn(kLayout, rng);
        const std::vector<float> before = nn.Parameters();
        // Cleared so that a message left by the first file cannot satisfy the check for the
        // second.
        error.clear();
        EXPECT_EQ(nn.Load((dir / name).string(), error), NeuralNetwork::LoadResult::Bad) << name;
        EXPECT_NE(error.find(name == std::string("spoiled.txt") ? "line 40" : "line 51"), std::string::npos) << error;
        // The spoiled file has 39 readable lines and the short one 50, yet none of them may reach
        // the network: a load applies either the whole file or nothing.
        EXPECT_EQ(nn.Parameters(), before) << name;
    }
    std::filesystem::remove_all(dir);
}

TEST_F(NeuralNetworks, MissingFileIsCreatedEmptyOnlyWhenAsked) {
    const auto dir = TempDir("missing");
    Random rng(17);
    NeuralNetwork nn(kLayout, rng);
    const std::vector<float> before = nn.Parameters();
    std::string error;
    EXPECT_EQ(nn.Load((dir / "none.txt").string(), error), NeuralNetwork::LoadResult::Missing);
    EXPECT_FALSE(std::filesystem::exists(dir / "none.txt"));
    // The last argument asks for the file to be created. The result is still Missing, and only the
    // next load finds the file and reports Empty.
    EXPECT_EQ(nn.Load((dir / "made.txt").string(), error, true), NeuralNetwork::LoadResult::Missing);
    ASSERT_TRUE(std::filesystem::exists(dir / "made.txt"));
    EXPECT_EQ(std::filesystem::file_size(dir / "made.txt"), 0u);
    EXPECT_EQ(nn.Load((dir / "made.txt").string(), error), NeuralNetwork::LoadResult::Empty);
    EXPECT_EQ(nn.Parameters(), before);
    std::filesystem::remove_all(dir);
}

TEST_F(NeuralNetworks, SaveIntoMissingFolderFailsAndKeepsNothingHalfWritten) {
    NeuralNetwork nn(kLayout);
    std::string error;
    // Save does not create missing parent folders; it returns false and describes the failure in
    // `error`.
    EXPECT_FALSE(nn.Save("/nonexistent-folder-for-torim/Best.txt", error));
    EXPECT_FALSE(error.empty());
}
