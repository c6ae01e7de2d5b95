/*
 * Changes class-wide values held in one ClassState and checks that ResetAllClassState brings their
 * in-class defaults back. The first test resets too, so it does not depend on which tests ran
 * before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ClassState.h"

namespace {

// A class written the way every game class keeps its class-wide values; no
// list anywhere names it.
class Scoreboard {
    struct ClassWide {
        int Best = 7;
        std::vector<std::string> Names{"first"};
        float Times[3] = {1, 2, 3};
        Scoreboard* instance = nullptr;
    };
    static inline ClassState<ClassWide> state_;

public:
    // state_ must stay declared above these references, because each binds into it once, in
    // declaration order. A reset therefore has to restore the value in place for these names to
    // see it.
    static inline int& Best = state_.value.Best;
    static inline std::vector<std::string>& Names = state_.value.Names;
    static inline float (&Times)[3] = state_.value.Times;
    static inline Scoreboard*& instance = state_.value.instance;
};

TEST(ClassState, ReadsItsDefaultsBeforeAnyReset) {
    ResetAllClassState();
    EXPECT_EQ(Scoreboard::Best, 7);
    ASSERT_EQ(Scoreboard::Names.size(), 1u);
    EXPECT_EQ(Scoreboard::Times[2], 3);
}

TEST(ClassState, ANewClassIsPutBackToItsDefaultsByTheOneReset) {
    Scoreboard board;
    Scoreboard::Best = 99;
    Scoreboard::Names.push_back("second");
    Scoreboard::Times[0] = -5;
    Scoreboard::instance = &board;

    ResetAllClassState();

    EXPECT_EQ(Scoreboard::Best, 7);
    EXPECT_EQ(Scoreboard::Names, std::vector<std::string>{"first"});
    EXPECT_EQ(Scoreboard::Times[0], 1);
    EXPECT_EQ(Scoreboard::instance, nullptr);
}

}  // namespace
