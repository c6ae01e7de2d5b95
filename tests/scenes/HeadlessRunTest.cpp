/*
 * Plays whole runs without a window and compares their summaries. Equal options must give equal
 * JSON, while another seed, level or boss must show in the counts. Each run gets a fresh in-memory
 * store, so no run inherits progress from the one before. The last test covers only the parsing of
 * the boss option.
 */
#include <gtest/gtest.h>

#include <string>

#include "bosses/Boss_Script.h"
#include "platform/core/Log.h"
#include "scenes/HeadlessRun.h"

namespace {

RunOptions Options(uint64_t seed, int level, double seconds) {
    RunOptions o;
    o.seed = seed;
    o.level = level;
    o.seconds = seconds;
    o.dataDir = kMemoryStore;  // a fresh store that is never saved
    return o;
}

// The summary without its seed line, so that runs of different seeds compare
// by what happened in them.
std::string WhatHappened(RunSummary s) {
    // The summary is passed by value, so clearing the seed leaves the caller's copy as it was.
    s.seed = 0;
    return s.ToJson();
}

class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override { Debug::SetEcho(false); }
};

TEST_F(HeadlessRun, TheSameOptionsPlayTheSameRunTwice) {
    const RunOptions o = Options(7, 6, 30);
    const RunSummary a = RunHeadless(o);
    const RunSummary b = RunHeadless(o);
    EXPECT_EQ(a.ToJson(), b.ToJson());
    // Two empty runs would be equal too, so the run must have thrown something and lasted a while.
    EXPECT_GT(a.thrown[0], 0) << "something happened in the run";
    EXPECT_GT(a.frames, 100);
}

TEST_F(HeadlessRun, TwoPlayerRunsRepeatToo) {
    RunOptions o = Options(3, 8, 20);
    o.players = 2;
    o.pilot = Pilot::Kind::Random;
    EXPECT_EQ(RunHeadless(o).ToJson(), RunHeadless(o).ToJson());
}

// Two of three other seeds have to differ from the first, which leaves room for one chance match.
TEST_F(HeadlessRun, AnotherSeedPlaysAnotherRun) {
    RunOptions o = Options(1, 10, 30);
    o.pilot = Pilot::Kind::Random;
    const std::string first = WhatHappened(RunHeadless(o));
    int differ = 0;
    for (uint64_t seed : {2u, 3u, 4u}) {
        o.seed = seed;
        if (WhatHappened(RunHeadless(o)) != first) ++differ;
    }
    EXPECT_GE(differ, 2);
}

// The skill level of a run and whether the second and third kind of thrown object may appear in
// it.
struct KindsCase {
    int level;
    bool bombs, rr;
};

class ThrownKinds : public HeadlessRun, public ::testing::WithParamInterface<KindsCase> {};

TEST_P(ThrownKinds, FollowTheSkillLevel) {
    const KindsCase& c = GetParam();
    RunOptions o = Options(5, c.level, 60);
    // A lost ball would end the run early, and a kind could then be missing merely for lack of
    // time.
    o.invincible = true;  // the whole minute is played
    const RunSummary s = RunHeadless(o);
    EXPECT_FALSE(s.gameOver);
    EXPECT_GE(s.seconds, 60);
    EXPECT_GT(s.thrown[0], 20);
    EXPECT_EQ(s.thrown[1] > 0, c.bombs);
    EXPECT_EQ(s.thrown[2] > 0, c.rr);
}

// Levels 13 and 14 stand on either side of the step where the third kind sets in; the second is
// absent at 0 and present at 4.
INSTANTIATE_TEST_SUITE_P(Levels, ThrownKinds,
                         ::testing::Values(KindsCase{0, false, false}, KindsCase{4, true, false},
                                           KindsCase{13, true, false}, KindsCase{14, true, true}));

// At level 0, and within three seconds, the requested boss must be placed and shown once. It is
// not defeated in that time.
TEST_F(HeadlessRun, ABossAskedForIsShownBesideTheBallAtAnyLevel) {
    RunOptions o = Options(4, 0, 3);
    o.pilot = Pilot::Kind::Circle;  // a moving ball ends the first run's tutorial wait
    o.invincible = true;
    o.boss = static_cast<int>(Boss_Script::BossType::Cube);
    const RunSummary s = RunHeadless(o);
    EXPECT_EQ(s.bossesPlaced, 1);
    EXPECT_EQ(s.bossesShown, 1);
    EXPECT_EQ(s.bossesDefeated, 0);
    EXPECT_NE(s.ToJson().find("\"bosses_shown\":1"), std::string::npos);
}

TEST_F(HeadlessRun, TheBossOptionTakesABossName) {
    const char* args[] = {"torim", "--boss", "Snake", "--boss", "Dragon"};
    char** argv = const_cast<char**>(args);
    RunOptions o;
    std::string error;
    // The parser reads the option at this index and its value after it, so `i` is set by hand to
    // each "--boss" in turn.
    int i = 1;
    ASSERT_TRUE(ParseRunOption(5, argv, i, o, error)) << error;
    EXPECT_EQ(o.boss, static_cast<int>(Boss_Script::BossType::Snake));
    i = 3;
    // "Dragon" is not a known boss; the error has to name the option it belongs to.
    EXPECT_FALSE(ParseRunOption(5, argv, i, o, error));
    EXPECT_NE(error.find("--boss"), std::string::npos);
}

}  // namespace
