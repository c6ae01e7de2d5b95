/*
 * Lets a neural network steer the ball in headless runs. With the shipped network two runs must
 * match exactly; with an unreadable or absent file the run must still be played and the disk left
 * as it was.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <fstream>

#include "autopilot/NN_Agent.h"
#include "autopilot/ShippedNetwork.h"
#include "platform/core/Log.h"
#include "scenes/HeadlessRun.h"

namespace {
// The same short run for each test; only the seed and the network file vary.
RunOptions NetworkRun(uint64_t seed, const std::string& file) {
    RunOptions o;
    o.seed = seed;
    o.level = 5;
    o.seconds = 40;
    o.dataDir = kMemoryStore;
    o.pilot = Pilot::Kind::Network;
    o.network = file;
    return o;
}
}  // namespace

TEST(NetworkPilot, TheShippedNetworkSteersTheBallTheSameWayTwice) {
    Debug::SetEcho(false);
    // Checked first, so that a network missing from the disk is reported with its path and not as
    // a poor run.
    ASSERT_TRUE(std::filesystem::exists(ShippedNetworkPath())) << ShippedNetworkPath();
    const RunSummary a = RunHeadless(NetworkRun(4, ""));
    const RunSummary b = RunHeadless(NetworkRun(4, ""));
    EXPECT_EQ(a.ToJson(), b.ToJson());
    // The clock of a first run stands still until the ball moves away.
    EXPECT_GT(a.seconds, 1.0);
}

TEST(NetworkPilot, AnUnreadableNetworkFileLeavesARandomNetworkThatStillPlays) {
    Debug::SetEcho(false);
    // The process id keeps test runs going on at the same time from sharing a file. The text
    // written is 12 characters and a newline, the 13 bytes expected below.
    const auto bad = std::filesystem::temp_directory_path() / ("torim_bad_network_" + std::to_string(getpid()) + ".txt");
    std::ofstream(bad) << "not a number\n";
    const RunSummary s = RunHeadless(NetworkRun(4, bad.string()));
    EXPECT_GT(s.frames, 0);
    EXPECT_GT(s.seconds, 0.0);
    // Nothing written over the file, and no file made where none was.
    EXPECT_EQ(std::filesystem::file_size(bad), 13u);
    const auto none = std::filesystem::temp_directory_path() / ("torim_no_such_network_" + std::to_string(getpid()) + ".txt");
    // Removes a possible leftover, so that a file found afterwards can only come from the run.
    std::filesystem::remove(none);
    RunHeadless(NetworkRun(4, none.string()));
    EXPECT_FALSE(std::filesystem::exists(none));
    std::filesystem::remove(bad);
}
