/*
 * Checks when the rating box and the survey box are due, and what their buttons leave behind. The
 * timing rules read static run results and, for the rating box, the stored RateState, so the tests
 * set these first and then ask. RateState links the two halves: Rate and Later write it, and the
 * timing check reads it back to decide whether to ask again. The button tests build a box
 * directly, press once and look at the store, the addresses opened, the due flag and whether the
 * box is closing.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "locale/Locally_Manager.h"
#include "menus/AppAddresses.h"
#include "menus/RateBox_script.h"
#include "menus/Survey_Box_Script.h"
#include "objects/PlayerScript.h"
#include "progress/Challenges_Manager.h"
#include "progress/Points_Manager.h"
#include "progress/ProgressFixture.h"
#include "support/OpenedAddresses.h"
#include "world/WORLD.h"

namespace {

struct RateCase {
    const char* name;
    // A state of 0 means not asked yet and 1 means rated. After a postponement it is the level
    // from which to ask again, so 11 is due at level 11 but not at 10.
    int state, level;
    float seconds;
    // Lava rules the box out even at level 8. A best time or a completed challenge makes level 5
    // enough, but a best time does not help at level 4.
    bool lava, bestTime, challenge;
    bool due;
};
// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }

class RateTiming : public ProgressTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateTiming, AsksOnlyAfterAGoodLongCleanRun) {
    const RateCase& c = GetParam();
    store().SetInt("RateState", c.state);
    Points_Manager::SkillPointLevel = c.level;
    Points_Manager::TotalTime = c.seconds;
    PlayerScript::HitByLava = c.lava;
    Points_Manager::NewMaxTime = c.bestTime;
    Challenges_Manager::ChallengeCompleted = c.challenge;
    EXPECT_EQ(RateBox_script::GetRightTimeToShowRateBox(), c.due);
    // The call above also leaves its answer in this flag, so the two checks have to stay in this
    // order.
    EXPECT_EQ(RateBox_script::IsRightTimeToShowRateBox, c.due);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RateTiming,
    ::testing::Values(RateCase{"never asked, level 8", 0, 8, 40, false, false, false, true},
                      RateCase{"level 5 with a best time", 0, 5, 40, false, true, false, true},
                      RateCase{"level 5 with a challenge", 0, 5, 40, false, false, true, true},
                      RateCase{"level 5, nothing special", 0, 5, 40, false, false, false, false},
                      RateCase{"level 4", 0, 4, 40, false, true, false, false},
                      RateCase{"35 s is not more than 35", 0, 8, 35, false, false, false, false},
                      RateCase{"lava", 0, 8, 40, true, false, false, false},
                      RateCase{"rated", 1, 20, 40, false, false, false, false},
                      RateCase{"rated in the settings", 100, 24, 40, false, false, false, false},
                      RateCase{"later, level reached", 11, 11, 40, false, false, false, true},
                      RateCase{"later, not yet", 11, 10, 40, false, false, false, false}));

// The first call finds state 0 and stores 6 + 5 = 11. The second finds the 11 left by the first
// and stores 11 + 15 = 26, so both calls must go through the same RateState.
TEST_F(ProgressTest, LaterPostponesByFiveLevelsThenByFifteen) {
    RateBox_script::RateState = 0;
    Points_Manager::SkillPointLevel = 6;
    RateBox_script box;
    box.Later();
    EXPECT_EQ(store().GetInt("RateState", -1), 11);
    Points_Manager::SkillPointLevel = 11;
    box.Later();
    EXPECT_EQ(store().GetInt("RateState", -1), 26) << "never, since no level reaches 26";
}

// Both conditions are needed: the level is exactly 10, and it was gained in this run.
struct SurveyCase {
    int level;
    bool newLevel, due;
};
class SurveyTiming : public ProgressTest, public ::testing::WithParamInterface<SurveyCase> {};

TEST_P(SurveyTiming, OnlyInTheRunThatReachesLevelTen) {
    Points_Manager::SkillPointLevel = GetParam().level;
    Points_Manager::HasNewSkillPoint = GetParam().newLevel;
    EXPECT_EQ(Survey_Box_Script::GetRightTimeToShowSurveyBox(), GetParam().due);
}

INSTANTIATE_TEST_SUITE_P(Cases, SurveyTiming,
                         ::testing::Values(SurveyCase{10, true, true}, SurveyCase{10, false, false},
                                           SurveyCase{9, true, false}, SurveyCase{11, true, false}));

// The addresses the game asks the browser to open, while a test runs.
class Browser : public ProgressTest {
protected:
    OpenedAddresses addresses;
    // Declared after addresses because members are initialised in order. Being a reference, it
    // also shows addresses opened later.
    const std::vector<std::string>& opened = addresses.list;
};

TEST_F(Browser, TheRateButtonOpensTheStorePageAndTheBoxNeverAsksAgain) {
    RateBox_script::IsRightTimeToShowRateBox = true;
    RateBox_script box;
    box.Rate();
    EXPECT_EQ(opened, std::vector<std::string>{AppAddresses::StorePage});
    EXPECT_EQ(store().GetInt("RateState", -1), 1);
    EXPECT_TRUE(box.closing());
    // Level 20, 60 seconds and a best time would be enough for a player not asked yet, so the
    // refusal below comes from the stored 1.
    Points_Manager::SkillPointLevel = 20;
    Points_Manager::TotalTime = 60;
    Points_Manager::NewMaxTime = true;
    EXPECT_FALSE(RateBox_script::GetRightTimeToShowRateBox());
}

TEST_F(Browser, TheSurveyButtonOpensTheSurveyInThePlayersLanguage) {
    // The language number is also the index into SurveyPages, so the two orders have to agree. The
    // list of opened addresses grows through the loop, which is why round k expects k + 1 entries.
    for (int k = 0; k < Locally_Manager::kLanguages; ++k) {
        Locally_Manager::current_language = static_cast<Locally_Manager::Languages>(k);
        Survey_Box_Script::IsRightTimeToShowSurveyBox = true;
        Survey_Box_Script box;
        box.Survey();
        ASSERT_EQ(opened.size(), static_cast<size_t>(k + 1));
        EXPECT_EQ(opened.back(), AppAddresses::SurveyPages[k]) << Locally_Manager::LanguageCode(Locally_Manager::current_language);
        for (int j = 0; j < k; ++j) EXPECT_NE(opened[static_cast<size_t>(j)], opened.back()) << "one survey per language";
        EXPECT_FALSE(Survey_Box_Script::IsRightTimeToShowSurveyBox);
        EXPECT_TRUE(box.closing());
    }
}

TEST_F(ProgressTest, WithoutABrowserTheSurveyBoxLogsTheAddressAndCloses) {
    Survey_Box_Script::IsRightTimeToShowSurveyBox = true;
    Survey_Box_Script box;
    box.Survey();
    // The test leaves the language as the fixture set it, and page 0 is the one that goes with it.
    EXPECT_TRUE(Logged(std::string("Open address: ") + AppAddresses::SurveyPages[0]));
    EXPECT_TRUE(box.closing());
    EXPECT_FALSE(Survey_Box_Script::IsRightTimeToShowSurveyBox);
}

}  // namespace
