/*
 * Checks what happens when a finished run is added to the lifetime progress, and how that progress
 * is loaded, spent, shown and reset. GetTotalSCORE is the centre: on its first call after StartRun
 * it scores the run, raises score and skill level, updates statistics and best time, stores the
 * results and sends events; later calls return the same score. The tests set the static members of
 * Points_Manager as the state before the run, call it, then inspect members, store and recorded
 * events. StartRun clears the run's values, so a test sets time and counters after it.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <climits>
#include <ostream>
#include <string>

#include "platform/services/Analytics.h"
#include "powerups/PowerUp_Manager.h"
#include "progress/Points_Manager.h"
#include "progress/ProgressFixture.h"
#include "progress/Stats_Manager.h"
#include "world/WORLD.h"

namespace {

class Totalling : public ProgressTest {
protected:
    // A run that earns exactly `points` (paid as challenge rewards, which go in unchanged).
    static void RunWorth(int points) {
        // StartRun comes first because it clears the challenge points. It also zeroes TotalTime
        // and the counters, so callers set those after RunWorth, not before.
        Points_Manager::StartRun();
        Points_Manager::ChallengesPoints_Add(points);
    }
    // Sets the values in memory and leaves the store alone, so what a test later finds in the
    // store was written by the code under test.
    static void Lifetime(int score, int level) {
        Points_Manager::TotalSCORE = score;
        Points_Manager::SkillPointLevel = level;
    }
};

// One totalling from start to end. The score is capped at 150000, and one level-start event is
// expected for each level gained, not one per run.
struct ThresholdCase {
    int score, level;  // before the run
    int earned;
    int level_after, stored_score;
    int events;        // level-start events sent
};
void PrintTo(const ThresholdCase& c, std::ostream* os) {
    *os << "score " << c.score << " at level " << c.level << " + " << c.earned << " -> level " << c.level_after << ", "
        << c.stored_score;
}

class Thresholds : public Totalling, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(Thresholds, RaiseTheLevelOnlyWhenPassed) {
    const ThresholdCase& c = GetParam();
    Lifetime(c.score, c.level);
    RunWorth(c.earned);
    EXPECT_EQ(Points_Manager::GetTotalSCORE(), c.stored_score);
    EXPECT_EQ(Points_Manager::SkillPointLevel, c.level_after);
    EXPECT_EQ(Points_Manager::HasNewSkillPoint, c.level_after > c.level);
    EXPECT_EQ(Points_Manager::OldTotalSCORE, c.score);
    EXPECT_EQ(Points_Manager::OldSkillPointLevel, c.level);
    // The default of -1 tells a value that was not written from a stored 0.
    EXPECT_EQ(store().GetInt("TotalSCORE", -1), c.stored_score);
    EXPECT_EQ(store().GetInt("SkillPointLevel", -1), c.level_after);
    EXPECT_EQ(Events("level_start"), c.events);
    if (c.events > 0) {
        // With several levels gained, the last event carries the final level.
        EXPECT_NE(Analytics::Recorded().back().find("\"level\":" + std::to_string(c.level_after)), std::string::npos)
            << Analytics::Recorded().back();
    }
}

// The first thresholds are 500, 1500 and 3000, and a score must be above them. The level is judged
// on the sum before the cap: 149000 + 1001 = 150001 passes the last threshold and is then stored
// as 150000, while 149999 + 1 = 150000 does not pass. With INT_MAX earned on top of 150000 the sum
// no longer fits an int, so it must be formed without wrapping.
INSTANTIATE_TEST_SUITE_P(
    Cases, Thresholds,
    ::testing::Values(ThresholdCase{0, 0, 500, 0, 500, 0},                   // equal to a threshold does not pass it
                      ThresholdCase{0, 0, 501, 1, 501, 1},
                      ThresholdCase{500, 0, 1, 1, 501, 1},
                      ThresholdCase{0, 0, 3001, 3, 3001, 3},                 // several levels at once
                      ThresholdCase{1400, 1, 20000, 8, 21400, 7},
                      ThresholdCase{149000, 23, 1001, 24, 150000, 1},        // the top level, capped score
                      ThresholdCase{149999, 23, 1, 23, 150000, 0},           // 150000 is not above 150000
                      ThresholdCase{150000, 24, 5000, 24, 150000, 0},
                      ThresholdCase{0, 0, INT_MAX, 24, 150000, 24},          // no sum wraps around
                      ThresholdCase{150000, 24, INT_MAX, 24, 150000, 0}));

TEST_F(Totalling, HappensOncePerRun) {
    Lifetime(400, 0);
    RunWorth(0);
    Points_Manager::TotalTime = 60.6f;
    Points_Manager::PowerUPsPoints[1] = 2;
    const int first = Points_Manager::GetTotalSCORE();
    // 60.6 s is cut to 60 and gives 759, two power-ups of one kind give 114, and with the 400 from
    // before the score is 1273. That is above 500 but below 1500, hence one new level.
    ASSERT_EQ(first, 400 + 759 + 114);
    const std::string stats = store().GetString("Stats");
    const size_t events = Analytics::Recorded().size();

    // The result screen opened again, or a second caller: nothing changes.
    EXPECT_EQ(Points_Manager::GetTotalSCORE(), first);
    EXPECT_EQ(Points_Manager::TotalSCORE, first);
    EXPECT_EQ(Points_Manager::OldTotalSCORE, 400);
    EXPECT_TRUE(Points_Manager::HasNewSkillPoint);
    EXPECT_EQ(Points_Manager::SkillPointLevel, 1);
    EXPECT_EQ(Points_Manager::MyPointsArr.size(), 2u);
    EXPECT_EQ(store().GetString("Stats"), stats);
    EXPECT_EQ(Stats_Manager::Get().TRuns, 1);
    EXPECT_EQ(Analytics::Recorded().size(), events);
    EXPECT_TRUE(Points_Manager::RunTotalled());

    // The next run is totalled again.
    RunWorth(100);
    EXPECT_FALSE(Points_Manager::RunTotalled());
    EXPECT_EQ(Points_Manager::GetTotalSCORE(), first + 100);
    EXPECT_EQ(Stats_Manager::Get().TRuns, 2);
}

// A totalling cut off after some of its writes (a crash, here a rule in the file refusing the
// score) must leave the file as it was: no run counted whose points are not in the score.
TEST_F(Totalling, WritesAllItsValuesOrNone) {
    // The process id keeps test processes that run at the same time from sharing a file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("torim-totalling-" + std::to_string(getpid()) + ".db");
    std::filesystem::remove(file);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The table is created ahead of the store so that the trigger is in place before the first
    // write. RAISE(ABORT) undoes just the failing statement and leaves an open transaction with
    // its earlier writes, so the store itself has to roll back for the other keys to be missing.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                           "CREATE TRIGGER no_score BEFORE INSERT ON kv WHEN NEW.key = 'TotalSCORE'"
                           "  BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ASSERT_TRUE(store().Open(file));

    RunWorth(300);
    // Thirty seconds is a new best, so without the refusal MaxTotalTime would be written along
    // with the score and the statistics.
    Points_Manager::TotalTime = 30;
    Points_Manager::GetTotalSCORE();
    // Reopening makes the checks read what reached the file, not values still held in memory.
    store().Close();
    ASSERT_TRUE(store().Open(file));
    EXPECT_FALSE(store().HasKey("TotalSCORE"));
    EXPECT_FALSE(store().HasKey("Stats")) << store().GetString("Stats");
    EXPECT_FALSE(store().HasKey("MaxTotalTime"));
    store().Close();
    std::filesystem::remove(file);
    // SQLite keeps these side files next to a database in write-ahead mode.
    for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}

TEST_F(Totalling, ListsTheKindsThatEarnedInKindOrder) {
    RunWorth(250);
    Points_Manager::TotalTime = 60.5f;
    // The boss is set before the mines on purpose: the list must follow the order of the kinds,
    // not the order in which they were earned.
    Points_Manager::BOSSPoints[4] = 1;
    Points_Manager::Enemy_minePoints = 3;
    Points_Manager::GetTotalSCORE();
    using T = Points_Manager::TypeOfPoints;
    ASSERT_EQ(Points_Manager::MyPointsArr.size(), 4u) << "power-ups earned nothing and get no line";
    const T kinds[] = {T::Time, T::Enemy_mine, T::BOSS, T::Challenges};
    // 60.5 s counts as 60 and gives 759, three mines give 184, one boss gives 1070, and the
    // challenge reward is taken as it is.
    const int points[] = {759, 184, 1070, 250};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Points_Manager::MyPointsArr[i].Type, kinds[i]);
        EXPECT_EQ(Points_Manager::MyPointsArr[i].Points, points[i]);
    }
    EXPECT_EQ(Points_Manager::TotalSCORE, 759 + 184 + 1070 + 250);
}

TEST_F(Totalling, ARunUnderASecondEarnsNoTimeLine) {
    RunWorth(0);
    // The time is cut to 0 whole seconds, which gives 0 points, and a kind with 0 points is left
    // out of the list.
    Points_Manager::TotalTime = 0.9f;
    EXPECT_EQ(Points_Manager::GetTotalSCORE(), 0);
    EXPECT_TRUE(Points_Manager::MyPointsArr.empty());
    EXPECT_EQ(Stats_Manager::Get().TRuns, 1) << "the run still counts as played";
}

// The mean is not a true average over all runs: each run pulls it halfway toward its own length,
// so recent runs weigh most.
struct MeanCase {
    int mean;        // whole seconds before
    float run;       // this run, seconds
    int mean_after;
};
void PrintTo(const MeanCase& c, std::ostream* os) { *os << "mean " << c.mean << ", run " << c.run << " s"; }

class MeanRunTime : public Totalling, public ::testing::WithParamInterface<MeanCase> {};

TEST_P(MeanRunTime, MovesHalfwayTowardTheRun) {
    const MeanCase& c = GetParam();
    // The record starts at 0 in each test, so adding the mean sets it.
    Stats_Manager::Add("MRunT", c.mean);
    RunWorth(0);
    Points_Manager::TotalTime = c.run;
    Points_Manager::GetTotalSCORE();
    EXPECT_EQ(Stats_Manager::Get_MRunT(), c.mean_after);
}

// The examples fit this order: take run minus mean, round it to the nearest whole number with
// halves going to the even one, halve it as an int, and add it to the mean. For 41 and 50.6 the
// difference 9.6 becomes 10, half is 5, and the mean is 46. For 10 and 11 half of 1 is 0, so a
// difference of one second does not move the mean.
INSTANTIATE_TEST_SUITE_P(Cases, MeanRunTime,
                         ::testing::Values(MeanCase{41, 50.6f, 46}, MeanCase{0, 75, 37}, MeanCase{10, 11, 10},
                                           MeanCase{41, 0.4f, 21},   // -41 / 2 is -20, toward zero
                                           MeanCase{10, 8.5f, 9},    // nearest(-1.5) is -2
                                           MeanCase{10, 9.5f, 10},   // nearest(-0.5) is -0
                                           MeanCase{100, 100, 100}));

TEST_F(Totalling, SavesTheStatisticsRecord) {
    Stats_Manager::Add("HLost");
    Stats_Manager::Add("PUColl");
    RunWorth(0);
    Points_Manager::TotalTime = 50.6f;
    Points_Manager::GetTotalSCORE();
    EXPECT_EQ(store().GetString("Stats"),
              R"({"PlayT":50,"MRunT":25,"TRuns":1,"PUColl":1,"HColl":0,"HLost":1,"BossD":0,"ChallC":0})");
}

// Three precisions of one time meet here: memory keeps the exact float, the store gets whole
// seconds cut down, and the event gets the time rounded to tens.
struct BestCase {
    float best, run;
    int stored;             // "MaxTotalTime" afterwards; -1 not written
    bool announced;
    const char* eventValue; // the event's rounded value
};
void PrintTo(const BestCase& c, std::ostream* os) { *os << "best " << c.best << ", run " << c.run << " s"; }

class BestTime : public Totalling, public ::testing::WithParamInterface<BestCase> {};

TEST_P(BestTime, IsStoredAndAnnouncedAboveFifteenSeconds) {
    const BestCase& c = GetParam();
    Points_Manager::MaxTotalTime = c.best;
    RunWorth(0);
    Points_Manager::TotalTime = c.run;
    Points_Manager::GetTotalSCORE();
    EXPECT_EQ(store().GetInt("MaxTotalTime", -1), c.stored);
    EXPECT_EQ(Points_Manager::NewMaxTime, c.announced);
    // The exact time stays in memory, so a later run is compared with 64.6 and not with the stored
    // 64.
    EXPECT_FLOAT_EQ(Points_Manager::MaxTotalTime, std::max(c.best, c.run));
    ASSERT_EQ(Events("custom"), c.announced ? 1 : 0);
    if (c.announced) {
        // The event must be the last one recorded. A run of 65 s also earns more than 500 points
        // and so sends a level event, which therefore has to go out first.
        EXPECT_NE(Analytics::Recorded().back().find(std::string(R"("name":"MaxTotalTime","values":{"MaxTotalTime":)") +
                                                    c.eventValue + "}"),
                  std::string::npos)
            << Analytics::Recorded().back();
    }
}

// A best of 12 s is stored but not announced, and 15.5 s is just long enough. A run of 75 s below
// a best of 80 writes nothing. For the event 64.6 / 10 = 6.46 becomes 6 and is sent as 60, while
// 7.5 goes to the even 8 and is sent as 80.
INSTANTIATE_TEST_SUITE_P(Cases, BestTime,
                         ::testing::Values(BestCase{0, 12, 12, false, ""}, BestCase{10, 64.6f, 64, true, "60"},
                                           BestCase{10, 65, 65, true, "60"},  // 6.5 goes to the even 6
                                           BestCase{10, 75, 75, true, "80"}, BestCase{80, 75, -1, false, ""},
                                           BestCase{15, 15.5f, 15, true, "20"}));

struct FreeCase {
    int level;
    int upgrades[6];
    int free;
};
void PrintTo(const FreeCase& c, std::ostream* os) { *os << "level " << c.level << ", free " << c.free; }

class FreePoints : public Totalling, public ::testing::WithParamInterface<FreeCase> {};

TEST_P(FreePoints, AreTheLevelLessWhatWasSpentAndNeverNegative) {
    const FreeCase& c = GetParam();
    store().SetInt("SkillPointLevel", c.level);
    // The upgrade levels are stored one per kind, under PU0SP to PU5SP.
    for (int n = 0; n < 6; ++n) store().SetInt("PU" + std::to_string(n) + "SP", c.upgrades[n]);
    Points_Manager::LoadFromStore(true);
    EXPECT_EQ(Points_Manager::FreeSkillPoints, c.free);
    EXPECT_LE(Points_Manager::OldFreeSkillPoints, Points_Manager::FreeSkillPoints);
}

// Level 5 with two upgrades bought leaves 3. Level 3 with four bought would be -1 and reads as 0.
// Six kinds at level 4 use up the 24 points of the top level exactly.
INSTANTIATE_TEST_SUITE_P(Cases, FreePoints,
                         ::testing::Values(FreeCase{5, {1, 1, 0, 0, 0, 0}, 3}, FreeCase{0, {0, 0, 0, 0, 0, 0}, 0},
                                           FreeCase{3, {2, 2, 0, 0, 0, 0}, 0}, FreeCase{24, {4, 4, 4, 4, 4, 4}, 0},
                                           FreeCase{24, {4, 4, 4, 4, 4, 0}, 4}));

struct MaxLevelCase {
    int level, max;
};
void PrintTo(const MaxLevelCase& c, std::ostream* os) { *os << "level " << c.level; }

class UpgradeCeiling : public Totalling, public ::testing::WithParamInterface<MaxLevelCase> {};

TEST_P(UpgradeCeiling, FollowsTheSkillLevel) {
    Points_Manager::SkillPointLevel = GetParam().level;
    Points_Manager::WhatAboutMaxPowerUPsSkillPointsLevel();
    EXPECT_EQ(Points_Manager::MaxPowerUPsSkillPointsLevel, GetParam().max);
}

// The levels sit on both sides of each step: the ceiling is 2 up to level 4, 3 from level 5, and 4
// from level 10 up to the top level 24.
INSTANTIATE_TEST_SUITE_P(Levels, UpgradeCeiling,
                         ::testing::Values(MaxLevelCase{0, 2}, MaxLevelCase{4, 2}, MaxLevelCase{5, 3}, MaxLevelCase{9, 3},
                                           MaxLevelCase{10, 4}, MaxLevelCase{24, 4}));

TEST_F(Totalling, ATotallingThatReachesLevelFiveRaisesTheUpgradeCeiling) {
    // The score of 8000 gains two levels at once. The totalling itself must refresh the ceiling
    // and the free points, since the test calls nothing else; with no upgrades bought all 5 points
    // are free.
    Lifetime(7000, 3);
    RunWorth(1000);
    Points_Manager::GetTotalSCORE();
    EXPECT_EQ(Points_Manager::SkillPointLevel, 5);
    EXPECT_EQ(Points_Manager::MaxPowerUPsSkillPointsLevel, 3);
    EXPECT_EQ(Points_Manager::FreeSkillPoints, 5);
}

TEST_F(Totalling, UpgradesStopAtTheCeiling) {
    Lifetime(0, 3);
    // The level was set directly, so the free points have to be worked out before any can be
    // spent.
    Points_Manager::ChangeFreePoints();
    using P = PowerUp_Manager::PowerUPType;
    // Freeze is kind 2, hence the key PU2SP. The call returns the level after the attempt, so a
    // refusal shows as an unchanged number.
    EXPECT_EQ(Points_Manager::LevelUpThisSkillPoint(P::Freeze), 1);
    EXPECT_EQ(Points_Manager::LevelUpThisSkillPoint(P::Freeze), 2);
    EXPECT_EQ(store().GetInt("PU2SP", -1), 2);
    EXPECT_EQ(Points_Manager::FreeSkillPoints, 1);
    // Deleting the key makes even a repeated write of the same value visible. One point is still
    // free here, so it is the ceiling that stops the upgrade, not a lack of points.
    store().DeleteKey("PU2SP");
    EXPECT_EQ(Points_Manager::LevelUpThisSkillPoint(P::Freeze), 2) << "the ceiling at level 3 is 2";
    EXPECT_FALSE(store().HasKey("PU2SP")) << "nothing is stored when nothing changed";
    EXPECT_EQ(Points_Manager::FreeSkillPoints, 1);
    EXPECT_TRUE(Points_Manager::AtLeastOnePowerUpHasBeenUpgraded());
}

TEST_F(Totalling, MaySpendPointsOnlyOnDiscoveredKindsBelowTheCeiling) {
    Points_Manager::WhatAboutMaxPowerUPsSkillPointsLevel();  // ceiling 2
    PowerUp_Manager::PowerUpsAvailable = 0;
    EXPECT_FALSE(Points_Manager::MaySpendPoints());
    // Kinds are discovered in index order, so 2 means kinds 0 and 1. Kind 0 is already at the
    // ceiling, and kind 1 at level 1 is what makes spending possible.
    PowerUp_Manager::PowerUpsAvailable = 2;
    Points_Manager::PowerUPsSkillPoints[0] = 2;
    Points_Manager::PowerUPsSkillPoints[1] = 1;
    EXPECT_TRUE(Points_Manager::MaySpendPoints());
    Points_Manager::PowerUPsSkillPoints[1] = 2;
    EXPECT_FALSE(Points_Manager::MaySpendPoints()) << "kind 2 is below the ceiling but not discovered";
    // Taken as it is, this count would lead a loop past the six entries of PowerUPsSkillPoints, so
    // it has to be limited to the array.
    PowerUp_Manager::PowerUpsAvailable = 99;  // a value nobody clamped
    for (int& l : Points_Manager::PowerUPsSkillPoints) l = 2;
    EXPECT_FALSE(Points_Manager::MaySpendPoints());
}

TEST_F(Totalling, TextsReadTheLevelBeforeTheTotalling) {
    Lifetime(1400, 1);
    RunWorth(20000);
    Points_Manager::GetTotalSCORE();
    // The new score stands alone, but the progress text and its limits start from the old state,
    // score 1400 at level 1. The next threshold is then 1500 and the previous one 500, which makes
    // a window of 1000, although the level has meanwhile risen to 8.
    EXPECT_EQ(Points_Manager::GetNewSCORE_String(), "21 400");
    EXPECT_EQ(Points_Manager::GetOldAndNewSCORE_String(), "1 400 / 1 500");
    EXPECT_EQ(Points_Manager::GetTotalSCORE_MaxForNextSkillPoint(), 1500);
    EXPECT_EQ(Points_Manager::GetSCORE_Window(), 1000);

    RunWorth(200000);
    Points_Manager::GetTotalSCORE();
    // A second run is needed: the first one reaches level 24, but its old level is still 8. After
    // this one the old level is 24 too, where no next threshold exists and the last one, 150000,
    // is used.
    RunWorth(10);
    Points_Manager::GetTotalSCORE();
    ASSERT_EQ(Points_Manager::OldSkillPointLevel, 24);
    EXPECT_EQ(Points_Manager::GetTotalSCORE_MaxForNextSkillPoint(), 150000);
    EXPECT_EQ(Points_Manager::GetOldAndNewSCORE_String(), "150 000 / 150 000");
    EXPECT_EQ(Points_Manager::GetSCORE_Window(), 12000);
}

// Stored values out of their ranges are clamped as they are read, with a line in the log.
struct ClampCase {
    const char* key;
    int stored;
    int expected;
};
void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.key << " = " << c.stored; }

// Maps a store key to the member that is loaded from it, so one test body can check all the keys.
int ReadBack(const std::string& key) {
    if (key == "TotalSCORE") return Points_Manager::TotalSCORE;
    if (key == "SkillPointLevel") return Points_Manager::SkillPointLevel;
    if (key == "MaxTotalTime") return static_cast<int>(Points_Manager::MaxTotalTime);
    if (key == "PU3SP") return Points_Manager::PowerUPsSkillPoints[3];
    if (key == "PowerUpsAvailable") return PowerUp_Manager::PowerUpsAvailable;
    // No case expects this value, so a key missing from the list above fails its test instead of
    // passing by chance.
    return -12345;
}

class DamagedStore : public Totalling, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(DamagedStore, IsClampedOnRead) {
    const ClampCase& c = GetParam();
    store().SetInt(c.key, c.stored);
    Points_Manager::LoadFromStore(true);
    // The number of discovered power-ups belongs to PowerUp_Manager and has its own loader, so
    // both are run for every key.
    PowerUp_Manager::LoadPowerUpsAvailable();
    EXPECT_EQ(ReadBack(c.key), c.expected);
    EXPECT_TRUE(Logged(std::string("Stored ") + c.key + " " + std::to_string(c.stored))) << Debug::Captured();
}

// The ranges tested are 0 to 150000 for the score, 0 to 24 for the level, 0 to 4 for an upgrade
// and 0 to 6 for the discovered kinds. For the best time just the lower limit of 0 is tested.
INSTANTIATE_TEST_SUITE_P(Values, DamagedStore,
                         ::testing::Values(ClampCase{"TotalSCORE", 999999, 150000}, ClampCase{"TotalSCORE", -5, 0},
                                           ClampCase{"SkillPointLevel", 99, 24}, ClampCase{"SkillPointLevel", -1, 0},
                                           ClampCase{"MaxTotalTime", -7, 0}, ClampCase{"PU3SP", 9, 4},
                                           ClampCase{"PU3SP", -2, 0}, ClampCase{"PowerUpsAvailable", 17, 6},
                                           ClampCase{"PowerUpsAvailable", -3, 0}));

TEST_F(Totalling, ValuesOfTheWrongTypeReadAsTheirDefaults) {
    store().SetString("TotalSCORE", "lots");
    // A stored float is not cut to 3: a value of another type counts as absent.
    store().SetFloat("SkillPointLevel", 3.5f);
    Points_Manager::LoadFromStore(true);
    EXPECT_EQ(Points_Manager::TotalSCORE, 0);
    EXPECT_EQ(Points_Manager::SkillPointLevel, 0);
}

TEST_F(Totalling, ALevelSetOutOfRangeIsMendedBeforeItIsUsed) {
    // This goes past the clamping on load, so the totalling has to check the level itself. It
    // takes -3 as 0, and 600 points then raise it to 1; used as it stands, a negative level could
    // index before the start of a table.
    Lifetime(0, -3);
    RunWorth(600);
    EXPECT_EQ(Points_Manager::GetTotalSCORE(), 600);
    EXPECT_EQ(Points_Manager::SkillPointLevel, 1);
    EXPECT_TRUE(Logged("SkillPointLevel -3 is outside 0..24"));
}

TEST_F(Totalling, LifetimeValuesAreReadOncePerProcess) {
    store().SetInt("TotalSCORE", 2000);
    store().SetInt("SkillPointLevel", 2);
    Points_Manager::LoadFromStore();
    EXPECT_EQ(Points_Manager::TotalSCORE, 2000);
    // Changing the store behind the manager's back shows whether the second load reads it again.
    store().SetInt("TotalSCORE", 9000);
    Points_Manager::LoadFromStore();
    EXPECT_EQ(Points_Manager::TotalSCORE, 2000) << "kept in memory after the first read";
}

TEST_F(Totalling, ResetErasesTheProgressEverywhere) {
    Lifetime(5000, 4);
    RunWorth(100);
    Points_Manager::TotalTime = 30;
    Points_Manager::GetTotalSCORE();
    // Buys an upgrade first, so the reset has a spent point to clear as well as score, level and
    // best time.
    Points_Manager::LevelUpThisSkillPoint(PowerUp_Manager::PowerUPType::Exp);
    Points_Manager::ResetPoints();
    EXPECT_EQ(Points_Manager::TotalSCORE, 0);
    EXPECT_EQ(Points_Manager::SkillPointLevel, 0);
    EXPECT_EQ(Points_Manager::FreeSkillPoints, 0);
    EXPECT_EQ(Points_Manager::MaxTotalTime, 0);
    // The reset writes zeros and does not delete the keys: a missing key would read as -1 here.
    for (const char* key : {"TotalSCORE", "SkillPointLevel", "MaxTotalTime", "PU0SP", "PU5SP"})
        EXPECT_EQ(store().GetInt(key, -1), 0) << key;
    // A value planted in memory shows that the reset also ended the once-per-process rule. If the
    // next load were skipped, 77 would stay.
    Points_Manager::TotalSCORE = 77;
    Points_Manager::LoadFromStore();
    EXPECT_EQ(Points_Manager::TotalSCORE, 0) << "the next start reads the store again";
}

}  // namespace
