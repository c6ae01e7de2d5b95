/*
 * Swaps in a capturing contract handler and checks both outcomes of a check: silence when it
 * holds, one report plus a fallback value when it fails. The last test installs an empty handler
 * instead, where a failure must end the process. The handler is shared state, so whoever changes
 * it puts the previous one back.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Assert.h"

namespace {

struct Broken {
    std::string expr, message;
    int calls = 0;
};

// Installs a capturing handler for the test's lifetime.
class CapturedContracts : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda captures this, so it must be uninstalled before the fixture is destroyed.
        previous_ = Contracts::SetHandler([this](const char* expr, const std::string& message, const char*, int) {
            broken_.expr = expr;
            broken_.message = message;
            ++broken_.calls;
        });
    }
    void TearDown() override { Contracts::SetHandler(std::move(previous_)); }

    Broken broken_;
    Contracts::Handler previous_;
};

// What the engine's contracts look like: check, then fall back.
int LayerBit(int layer) {
    if (!TORIM_ASSERT(layer >= 0 && layer < 32, "layer out of range")) return 0;
    return 1 << layer;
}

TEST_F(CapturedContracts, AKeptContractReportsNothing) {
    EXPECT_EQ(LayerBit(3), 8);
    EXPECT_EQ(broken_.calls, 0);
}

TEST_F(CapturedContracts, ABrokenContractReachesTheHandlerAndTheCallerFallsBack) {
    EXPECT_EQ(LayerBit(40), 0);
    EXPECT_EQ(broken_.calls, 1);
    EXPECT_EQ(broken_.message, "layer out of range");
    EXPECT_EQ(broken_.expr, "layer >= 0 && layer < 32");
}

TEST(Contracts, AreEnforcedInTheBuildsTestsRun) { EXPECT_TRUE(Contracts::kEnforced); }

TEST(ContractsDeathTest, WithoutAHandlerABrokenContractStopsTheProgram) {
    const Contracts::Handler previous = Contracts::SetHandler({});
    // The statement dies in a child process, so the parent lives on to restore the handler.
    EXPECT_DEATH(LayerBit(-1), "contract broken: layer out of range");
    Contracts::SetHandler(previous);
}

}  // namespace
