/*
 * Plays headless runs one after another against a temporary data folder, then reopens that
 * folder's store and event log to compare what was saved with the summaries the runs returned. The
 * fixture gives each test its own folder and a captured log, Options builds the common settings,
 * and Play gathers one summary per finished run. Tests that need earlier progress write it to the
 * store before calling Play. The later tests leave the game out and feed argument lists to
 * ParseRunOption, checking which values are accepted and what reaches RunOptions.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "locale/Locally_Manager.h"
#include "platform/core/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "progress/Points_Manager.h"
#include "scenes/HeadlessRun.h"

namespace fs = std::filesystem;

namespace {

// Runs played in a row in one data folder, as `torim --headless --runs K` plays them.
class Runs : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::SetCapture(true);
        Debug::ClearCaptured();
        // Process id and test name together keep test processes running side by side out of each
        // other's folders.
        folder_ = fs::temp_directory_path() / ("torim-runs-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left behind under the same name would bring old progress into a test that
        // expects to start from nothing.
        fs::remove_all(folder_);
    }
    void TearDown() override {
        fs::remove_all(folder_);
        // The screens after every run led on to the next by themselves.
        EXPECT_EQ(Debug::Captured().find("loading the next run"), std::string::npos) << Debug::Captured();
        // Capture ends after the check above, which still needs the captured text.
        Debug::SetCapture(false);
    }

    // Seed and pilot are fixed so that a test repeats the same play. The time limit applies to
    // each run, not to the series: three runs at 60 may play 180 seconds in total.
    RunOptions Options(int runs, double seconds = 60) const {
        RunOptions o;
        o.seed = 2;
        o.pilot = Pilot::Kind::Dodge;
        o.runs = runs;
        o.seconds = seconds;
        o.dataDir = folder_.string();
        return o;
    }
    static std::vector<RunSummary> Play(const RunOptions& o) {
        std::vector<RunSummary> out;
        // The callback writes to a local by reference, so this relies on PlayRuns making its calls
        // before it returns.
        PlayRuns(o, [&](const RunSummary& s) { out.push_back(s); });
        return out;
    }
    // Points of one run over the whole table of sources, which is what that run should add to the
    // lifetime score.
    static int Sum(const RunSummary& s) {
        int n = 0;
        for (int p : s.points) n += p;
        return n;
    }
    // What a later process finds in the folder's store.
    int StoredInt(const std::string& key) const {
        // A new store is opened on each call, so the value comes from the folder and not from what
        // a session still holds in memory. A missing key reads as -1, which can't be mistaken for
        // a stored 0.
        KeyValueStore kv;
        kv.Open(folder_ / "torim.db");
        return kv.GetInt(key, -1);
    }
    std::string StoredString(const std::string& key) const {
        KeyValueStore kv;
        kv.Open(folder_ / "torim.db");
        return kv.GetString(key, "");
    }
    // The log holds one JSON object per line, so matching lines equal events. A log that doesn't
    // exist gives 0, as the first getline fails.
    int LevelStartEvents() const {
        std::ifstream in(folder_ / "usage-events.jsonl");
        int n = 0;
        for (std::string line; std::getline(in, line);)
            if (line.find("\"event\":\"level_start\"") != std::string::npos) ++n;
        return n;
    }
    fs::path folder_;
};

TEST_F(Runs, AddEachRunToTheLifetimeScoreOnce) {
    const std::vector<RunSummary> runs = Play(Options(6));
    ASSERT_EQ(runs.size(), 6u);
    // The folder starts empty, so the expected total starts at 0 and grows by each run's own
    // points. With runs of 120 and 80 points the totals must read 120 and 200; adding the second
    // run twice would give 280 and fail at that run.
    int total = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_GT(runs[i].points[0], 0) << "run " << i << " earned time points";
        EXPECT_EQ(runs[i].totalScore, total + Sum(runs[i])) << "run " << i << " is totalled exactly once";
        total = runs[i].totalScore;
    }
    EXPECT_GE(runs.back().skillLevel, 3);
    EXPECT_EQ(StoredInt("TotalSCORE"), total);
    EXPECT_EQ(StoredInt("SkillPointLevel"), runs.back().skillLevel);
    // The comma after the number makes the match exact: a count of 60 would not pass for 6.
    EXPECT_NE(StoredString("Stats").find("\"TRuns\":6,"), std::string::npos) << StoredString("Stats");
    // Ending at level 3 takes exactly three events, so both a missed level and one reported twice
    // show up.
    EXPECT_EQ(LevelStartEvents(), runs.back().skillLevel) << "one event per level reached";
}

TEST_F(Runs, ASecondSessionContinuesWhereTheFirstStopped) {
    const std::vector<RunSummary> first = Play(Options(3));
    const std::vector<RunSummary> second = Play(Options(2));
    ASSERT_EQ(second.size(), 2u);
    // In a summary, level is what the run was played at and skillLevel is what was reached once it
    // was totalled, so the second session's first level must equal the first session's last
    // skillLevel.
    EXPECT_EQ(second[0].level, first.back().skillLevel) << "the next run reads the level reached";
    EXPECT_EQ(second[0].totalScore, first.back().totalScore + Sum(second[0]));
    EXPECT_NE(StoredString("Stats").find("\"TRuns\":5,"), std::string::npos) << StoredString("Stats");
}

// A set the pilot cannot finish is offered a skip after two minutes of play,
// and the runner takes it through the skip box: one slot changes, nothing counts as done.
TEST_F(Runs, AChallengeStuckTooLongIsSkipped) {
    // Touch a laser 7 times, touch a boss 7 times, meet 6 bosses: far beyond
    // three minutes of a dodging ball, whatever the build's physics.
    const std::string stuck = "8,0,9,0,14,0";
    // Counts are indexed by challenge type from zero. The nonzero entries sit at 8, 9 and 14, the
    // same types that fill the three slots above.
    const std::string counts = "0,0,0,0,0,0,0,0,5,5,0,0,0,0,4,0";
    {
        fs::create_directories(folder_);
        // The inner block ends this store's lifetime before Play opens the same folder.
        KeyValueStore kv;
        kv.Open(folder_ / "torim.db");
        kv.SetInt("TotalSCORE", 30000);
        kv.SetInt("SkillPointLevel", 10);
        kv.SetString("Challenges", counts);
        kv.SetString("CurrentChallenges", stuck);
    }
    // Each run stops after 60 seconds at most, so the two minutes needed for the offer have to add
    // up across runs. Three runs leave room for that.
    Play(Options(3));
    // Slots are stored as pairs with the type first, so parts 0, 2 and 4 are the types:
    // "8,0,9,0,14,0" gives 8, 9 and 14. Anything but six parts gives an empty list, which the size
    // check below stops before the loop indexes it.
    auto types = [](const std::string& slots) {
        std::vector<std::string> parts;
        std::stringstream in(slots);
        for (std::string p; std::getline(in, p, ',');) parts.push_back(p);
        return parts.size() == 6 ? std::vector<std::string>{parts[0], parts[2], parts[4]} : std::vector<std::string>{};
    };
    const std::vector<std::string> before = types(stuck), after = types(StoredString("CurrentChallenges"));
    ASSERT_EQ(after.size(), 3u) << StoredString("CurrentChallenges");
    int changed = 0;
    // Slots are compared by position, each comparison adding 0 or 1, so two types merely trading
    // places would count as two changes.
    for (size_t k = 0; k < 3; ++k) changed += after[k] != before[k];
    EXPECT_EQ(changed, 1) << StoredString("CurrentChallenges");
    EXPECT_EQ(StoredString("Challenges"), counts) << "a skip completes nothing";
    std::ifstream in(folder_ / "usage-events.jsonl");
    int visits = 0;
    for (std::string line; std::getline(in, line);) visits += line.find("\"SkipBox\"") != std::string::npos;
    EXPECT_EQ(visits, 1) << "asked once, through the box";
}

TEST_F(Runs, ARunStoppedByTheClockIsStillTotalled) {
    const std::vector<RunSummary> runs = Play(Options(1, 30));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FALSE(runs[0].gameOver) << "the summary tells how the run stood when it was stopped";
    // The run is cut at 30 seconds, so its time points must match the formula for exactly that
    // time, with nothing lost because the game never ended.
    EXPECT_EQ(runs[0].points[0], Points_Manager::PointTimeFormula(30, 10));
    EXPECT_EQ(runs[0].totalScore, Sum(runs[0]));
}

TEST_F(Runs, ATutorialThatNeverStartsStillEnds) {
    RunOptions o = Options(2, 5);
    o.pilot = Pilot::Kind::Still;  // never leaves the start, so every run is a tutorial
    const std::vector<RunSummary> runs = Play(o);
    ASSERT_EQ(runs.size(), 2u);
    for (const RunSummary& r : runs) {
        EXPECT_EQ(r.totalScore, 0);
        // Five seconds at 60 frames each make 300 frames; two more are allowed around the start
        // and the stop. Without the time limit a ball that never moves would keep the run going.
        EXPECT_LE(r.frames, 5 * 60 + 2);
    }
}

TEST_F(Runs, AChosenLevelLeavesTheStoredProgressAlone) {
    {
        // Progress is written first, in a block of its own, so that there is something the two
        // runs at level 10 could wrongly overwrite.
        KeyValueStore kv;
        kv.Open(folder_ / "torim.db");
        kv.SetInt("TotalSCORE", 2000);
        kv.SetInt("SkillPointLevel", 2);
    }
    RunOptions o = Options(2, 30);
    o.level = 10;
    const std::vector<RunSummary> runs = Play(o);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].level, 10);
    EXPECT_EQ(StoredInt("TotalSCORE"), 2000);
    EXPECT_EQ(StoredInt("SkillPointLevel"), 2);
    EXPECT_EQ(StoredString("Stats"), "");
}

TEST_F(Runs, EverySecondReviveOfferIsTaken) {
    // The run count stays 0 because the loop below calls PlayRun itself.
    RunOptions o = Options(0, 400);
    o.dataDir = kMemoryStore;
    o.level = 5;
    HeadlessSession session(o);
    int revived = 0;
    // Ends after four offers or six runs, whichever comes first, so a seed with few offers can't
    // keep the test going.
    for (int r = 0; r < 6 && session.revivesOffered() < 4; ++r) revived += session.PlayRun().revived ? 1 : 0;
    ASSERT_GE(session.revivesOffered(), 2) << "runs at level 5 last long enough to be offered a revive";
    // Whole-number division rounds down: 2 or 3 offers must give 1 revived run and 4 must give 2,
    // so the first offer of each pair is the one declined.
    EXPECT_EQ(revived, session.revivesOffered() / 2);
}

TEST_F(Runs, PlayInTheChosenLanguage) {
    RunOptions o = Options(1, 5);
    o.lang = "tur";
    const std::vector<RunSummary> runs = Play(o);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].lang, "tur");
    EXPECT_NE(runs[0].ToJson().find(R"("lang":"tur")"), std::string::npos);
    EXPECT_EQ(StoredString("SLang"), "") << "the choice is for the session, not stored";
}

TEST_F(Runs, TheSummaryLineCarriesTheTotals) {
    const std::vector<RunSummary> runs = Play(Options(1, 20));
    const std::string line = runs.at(0).ToJson();
    // The punctuation in the keys is part of the check: Time must come first inside the points
    // object, and the others must follow a comma. The revived key is matched with its value.
    for (const char* key : {R"("points":{"Time":)", R"(,"Enemy_mine":)", R"(,"PowerUPsHealth":)", R"(,"BOSS":)",
                            R"(,"Challenges":)", R"("total_score":)", R"("skill_level":)", R"("revived":false)",
                            R"("lang":")"})
        EXPECT_NE(line.find(key), std::string::npos) << key << " in " << line;
}

// One command line and its expected outcome. For a rejected line runs and lang are not compared,
// so their values in those rows mean nothing.
struct OptionCase {
    std::vector<std::string> args;
    bool ok;
    int runs;
    const char* lang;
};
// GoogleTest finds this through the type's namespace and uses it to show the arguments when a case
// fails, in place of raw bytes.
void PrintTo(const OptionCase& c, std::ostream* os) {
    for (const std::string& a : c.args) *os << a << " ";
}

class RunOptionParsing : public ::testing::TestWithParam<OptionCase> {};

TEST_P(RunOptionParsing, AcceptsOnlySensibleValues) {
    const OptionCase& c = GetParam();
    std::vector<char*> argv;
    // The parser takes writable char pointers and the parameter is const, so the strings are
    // copied. argv points into the copies, which must stay unchanged until the call is over.
    std::vector<std::string> args = c.args;
    for (std::string& a : args) argv.push_back(a.data());
    RunOptions o;
    std::string error;
    int i = 0;
    const bool ok = ParseRunOption(static_cast<int>(argv.size()), argv.data(), i, o, error);
    EXPECT_EQ(ok, c.ok) << error;
    // An error text must be present exactly when the option is refused.
    EXPECT_EQ(ok, error.empty()) << error;
    if (ok) {
        EXPECT_EQ(o.runs, c.runs);
        EXPECT_EQ(o.lang, c.lang);
    }
}

// Rows with the option alone check that a missing value is refused rather than read past the end
// of argv. In the accepted language rows, runs is 1 because that is the default left untouched.
INSTANTIATE_TEST_SUITE_P(
    Values, RunOptionParsing,
    ::testing::Values(OptionCase{{"--runs", "30"}, true, 30, ""}, OptionCase{{"--runs", "1"}, true, 1, ""},
                      OptionCase{{"--runs", "0"}, false, 0, ""}, OptionCase{{"--runs", "-3"}, false, 0, ""},
                      OptionCase{{"--runs", "many"}, false, 0, ""}, OptionCase{{"--runs"}, false, 0, ""},
                      OptionCase{{"--lang", "ger"}, true, 1, "ger"}, OptionCase{{"--lang", "ind"}, true, 1, "ind"},
                      OptionCase{{"--lang", "de"}, false, 0, ""}, OptionCase{{"--lang", "GER"}, false, 0, ""},
                      OptionCase{{"--lang", ""}, false, 0, ""}, OptionCase{{"--lang"}, false, 0, ""}));


// Numbers that overflow or are spelled oddly are errors, never quietly another number.
struct NumberCase {
    std::vector<std::string> args;
    bool ok;
};
void PrintTo(const NumberCase& c, std::ostream* os) {
    for (const std::string& a : c.args) *os << a << " ";
}

class NumberOptionParsing : public ::testing::TestWithParam<NumberCase> {};

// Checks acceptance alone; that large values also arrive unchanged is tested separately below.
TEST_P(NumberOptionParsing, TakesOnlyNumbersThatFit) {
    std::vector<std::string> args = GetParam().args;
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    RunOptions o;
    std::string error;
    int i = 0;
    EXPECT_EQ(ParseRunOption(static_cast<int>(argv.size()), argv.data(), i, o, error), GetParam().ok) << error;
}

// 4294968576 is 2^32 + 1280, so cutting it to 32 bits would turn it into a believable 1280.
// 18446744073709551615 is the largest 64-bit seed and the next number must fail instead of
// wrapping. Leading spaces, signs, hex, inf and nan are forms the C library's number parsers
// accept, so the option parser has to refuse them itself.
INSTANTIATE_TEST_SUITE_P(
    Values, NumberOptionParsing,
    ::testing::Values(NumberCase{{"--size", "1280x720"}, true}, NumberCase{{"--size", "8192x8192"}, true},
                      NumberCase{{"--size", "4294968576x720"}, false}, NumberCase{{"--size", "8193x720"}, false},
                      NumberCase{{"--size", "1280x720x3"}, false}, NumberCase{{"--size", " 1280x720"}, false},
                      NumberCase{{"--size", "1280x"}, false},
                      NumberCase{{"--seed", "18446744073709551615"}, true},
                      NumberCase{{"--seed", "18446744073709551616"}, false},
                      NumberCase{{"--seed", "123456789012345678901234567890"}, false},
                      NumberCase{{"--seed", "-1"}, false}, NumberCase{{"--seed", "+5"}, false},
                      NumberCase{{"--seconds", "90.5"}, true}, NumberCase{{"--seconds", "1e7"}, true},
                      NumberCase{{"--seconds", "0x10"}, false}, NumberCase{{"--seconds", "inf"}, false},
                      NumberCase{{"--seconds", "nan"}, false}, NumberCase{{"--seconds", "1e8"}, false},
                      NumberCase{{"--runs", "99999999999999999999"}, false},
                      NumberCase{{"--level", " 3"}, false}));

TEST(RunOptionValues, LargeSeedAndSizeAreTakenAsWritten) {
    std::string seed = "--seed", seedValue = "18446744073709551615", size = "--size", sizeValue = "8192x64";
    char* argv[] = {seed.data(), seedValue.data(), size.data(), sizeValue.data()};
    RunOptions o;
    std::string error;
    int i = 0;
    ASSERT_TRUE(ParseRunOption(4, argv, i, o, error)) << error;
    // Parsing leaves i on the value it used, here 1, so one step brings it to the next option at
    // 2.
    ++i;
    ASSERT_TRUE(ParseRunOption(4, argv, i, o, error)) << error;
    EXPECT_EQ(o.seed, UINT64_MAX);
    EXPECT_EQ(o.width, 8192);
    EXPECT_EQ(o.height, 64);
}

TEST(RunOptionValues, ThePilotMessageNamesEveryPilot) {
    std::string pilot = "--pilot", value = "autopilot";
    char* argv[] = {pilot.data(), value.data()};
    RunOptions o;
    std::string error;
    int i = 0;
    ASSERT_FALSE(ParseRunOption(2, argv, i, o, error));
    using K = Pilot::Kind;
    // Written out by hand, so a new kind of pilot has to be added here to be covered.
    const std::pair<const char*, K> kPilots[] = {
        {"none", K::None}, {"still", K::Still}, {"circle", K::Circle}, {"random", K::Random}, {"dodge", K::Dodge}};
    for (const auto& [name, want] : kPilots) {
        // Starts from a kind other than the expected one, so a Parse that returns true without
        // setting anything is caught.
        Pilot::Kind kind = want == K::None ? K::Dodge : K::None;
        EXPECT_TRUE(Pilot::Parse(name, kind)) << name;
        EXPECT_EQ(kind, want) << name;
        EXPECT_NE(error.find(name), std::string::npos) << error;
    }
    Pilot::Kind kind = K::Still;
    EXPECT_FALSE(Pilot::Parse("Dodge", kind)) << "names are lower case";
    EXPECT_EQ(kind, K::Still) << "an unknown name leaves the choice alone";
}

}  // namespace
