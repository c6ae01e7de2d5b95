/*
 * Checks the three current challenges through their life: completed during a run, paid and counted
 * afterwards, replaced by a new set or a skip, and stored as text. The state is static, so most
 * tests write the level, counts and slots directly and then call one step of the manager.
 * CheckChallenges marks a slot as complete, and ReadyToChanges pays for it and moves on once the
 * whole set is done. Start reads the stored text, which has to be written beforehand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <ostream>
#include <string>

#include "progress/Challenges_Manager.h"
#include "progress/Points_Manager.h"
#include "progress/ProgressFixture.h"
#include "progress/Stats_Manager.h"
#include "world/WORLD.h"
#include "support/ChallengesTestAccess.h"

namespace {

using CM = Challenges_Manager;
using T = ChallengesType;

class Challenges : public ProgressTest {
protected:
    // Hands out a reference, so the same helper reads a kind's number of completions and sets it.
    static int& Count(T t) { return ChallengesTestAccess::Counts()[static_cast<int>(t)]; }
    // Writes the slots past the draw and the store, as fresh challenges that are neither complete
    // nor paid.
    static void Slots(T a, T b, T c) {
        CM::CurrentChallenges[0] = CChallenge{a};
        CM::CurrentChallenges[1] = CChallenge{b};
        CM::CurrentChallenges[2] = CChallenge{c};
    }
    static bool Holds(T t) {
        return std::any_of(std::begin(CM::CurrentChallenges), std::end(CM::CurrentChallenges),
                           [t](const CChallenge& c) { return c.Type == t; });
    }
    static void Stored(const std::string& counts, const std::string& slots) {
        store().SetString("Challenges", counts);
        store().SetString("CurrentChallenges", slots);
    }
    // Stands in for playing a run. The time and the game-over flag are set last, so that the
    // resets before them cannot wipe them.
    static void RunOf(float seconds, bool over) {
        Points_Manager::StartRun();
        CM::ResetCounters();
        Points_Manager::TotalTime = seconds;
        WORLD::IsGameOver = over;
    }
};

// ---- the checks ----------------------------------------------------------------------

struct CheckCase {
    // The level is the player's skill level, and the counters are the run's tallies at the moment
    // of the check.
    const char* name;
    T type;
    int level;
    float seconds;
    bool over;
    ChallengesCounters counters;
    bool complete;
};
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class Check : public Challenges, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(Check, CompletesOnlyWhenTheRunMeetsTheTarget) {
    const CheckCase& c = GetParam();
    Points_Manager::SkillPointLevel = c.level;
    RunOf(c.seconds, c.over);
    // Has to come after RunOf, which resets the counters.
    CM::Counters = c.counters;
    // The same kind fills all three slots, so the shared completion flag cannot be raised by a
    // different challenge.
    Slots(c.type, c.type, c.type);
    CM::CheckChallenges();
    EXPECT_EQ(CM::CurrentChallenges[0].Complete, c.complete);
    EXPECT_EQ(CM::ChallengeCompleted, c.complete);
}

ChallengesCounters Damage(int n) {
    ChallengesCounters k;
    k.PlayerDamage = n;
    return k;
}
ChallengesCounters PowerUps(int n) {
    ChallengesCounters k;
    k.PowerUpsCount = n;
    return k;
}
ChallengesCounters OneHealth(float s) {
    ChallengesCounters k;
    k.TimeWithOneHealth = s;
    return k;
}

// With no earlier completions the first targets apply. The cases sit on both sides of the limits:
// holdout is done at exactly 15 s, while a fast end must stay below 7 s and needs the run to be
// over. At level 0 even 500 s or 50 hits complete nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, Check,
    ::testing::Values(CheckCase{"level 0 never completes", T::holdout, 0, 500, true, Damage(50), false},
                      CheckCase{"level 0, hits", T::touch_enemy, 0, 1, false, Damage(50), false},
                      CheckCase{"holdout at 15 s", T::holdout, 1, 15, false, {}, true},
                      CheckCase{"holdout at 14.9 s", T::holdout, 1, 14.9f, false, {}, false},
                      CheckCase{"without damage, hit once", T::without_damage, 3, 20, false, Damage(1), false},
                      CheckCase{"without damage", T::without_damage, 3, 20, false, {}, true},
                      CheckCase{"fast end at 6.9 s", T::fast_end_run, 5, 6.9f, true, {}, true},
                      CheckCase{"fast end at 7.0 s", T::fast_end_run, 5, 7.0f, true, {}, false},
                      CheckCase{"fast end before the end", T::fast_end_run, 5, 2, false, {}, false},
                      CheckCase{"not collecting, collected", T::not_collect_powerups, 1, 30, false, PowerUps(1), false},
                      CheckCase{"not collecting", T::not_collect_powerups, 1, 15, false, {}, true},
                      CheckCase{"hit 4 times", T::touch_enemy, 1, 3, false, Damage(4), true},
                      CheckCase{"one health 5.9 s", T::survive_one_health, 3, 30, false, OneHealth(5.9f), false},
                      CheckCase{"one health 6 s", T::survive_one_health, 3, 30, false, OneHealth(6), true}));

TEST_F(Challenges, ACompletionIsNeverTakenBackInTheRun) {
    Points_Manager::SkillPointLevel = 3;
    RunOf(16, false);
    Slots(T::without_damage, T::collect_health, T::touch_mine);
    CM::CheckChallenges();
    ASSERT_TRUE(CM::CurrentChallenges[0].Complete);
    // The hit comes after 16 s without damage had already met the target. The second check must
    // neither clear the slot nor count it again, so the number for this run stays at 1.
    CM::Counters.PlayerDamage = 1;
    CM::CheckChallenges();
    EXPECT_TRUE(CM::CurrentChallenges[0].Complete);
    EXPECT_EQ(CM::CompletedThisRun, 1);
}

// ---- rewards and growth --------------------------------------------------------------

TEST_F(Challenges, TheThirdHoldoutPays300AndTheNextAsks60Seconds) {
    Points_Manager::SkillPointLevel = 10;
    // The target grows by 15 s with each completion: 45 s after two, 60 s after three.
    Count(T::holdout) = 2;
    Slots(T::holdout, T::collect_health, T::touch_mine);
    RunOf(45, true);
    // Marks the slots as done without a check. They are not yet marked as paid, which is what
    // makes them something to show.
    for (CChallenge& c : CM::CurrentChallenges) c.Complete = true;
    EXPECT_EQ(CM::GetCorrectChallengeValue(T::holdout), 45);
    ASSERT_TRUE(CM::HaveSomethingToShow());
    CM::ReadyToChanges();
    // The reward is taken at the count before this completion is added; the two other kinds pay
    // their first reward of 150.
    EXPECT_EQ(Points_Manager::ChallengesPoints, 300 + 150 + 150);
    EXPECT_EQ(Count(T::holdout), 3);
    EXPECT_EQ(CM::GetCorrectChallengeValue(T::holdout), 60);
    EXPECT_EQ(CM::GetChallengeLevel(T::holdout), 6);
    EXPECT_TRUE(CM::HaveNewFreshChallenges);
    EXPECT_FALSE(CM::HaveSomethingToShow());
    // The statistic is the sum over all kinds: 3 holdouts and 1 each for the two other kinds.
    EXPECT_EQ(Stats_Manager::Get().ChallC, 5);

    // Opening the screen again pays nothing more.
    const int paid = Points_Manager::ChallengesPoints;
    CM::ReadyToChanges();
    EXPECT_EQ(Points_Manager::ChallengesPoints, paid);
}

TEST_F(Challenges, FastEndRunAsksLessEachTime) {
    // Most targets grow, but this one is a time to stay under, so it shrinks to get harder. The
    // reward still rises, from 100 to 300.
    const int want[] = {7, 6, 5};
    for (int n = 0; n < 3; ++n) {
        Count(T::fast_end_run) = n;
        EXPECT_EQ(CM::GetCorrectChallengeValue(T::fast_end_run), want[n]);
        EXPECT_EQ(CM::GetReward(T::fast_end_run), 100 * (n + 1));
    }
}

TEST_F(Challenges, APartlyDoneSetIsPaidButKept) {
    Points_Manager::SkillPointLevel = 10;
    Slots(T::collect_powerups, T::touch_enemy, T::survive_one_health);
    CM::CurrentChallenges[1].Complete = true;
    CM::ReadyToChanges();
    EXPECT_EQ(Points_Manager::ChallengesPoints, 150);
    EXPECT_EQ(CM::CurrentChallenges[0].Type, T::collect_powerups);
    // This mark records the payment. Without it, the next visit would pay the same slot again
    // while the set waits for its other two.
    EXPECT_TRUE(CM::CurrentChallenges[1].OldComplete);
    EXPECT_EQ(Count(T::touch_enemy), 0) << "counted when the whole set is replaced";
    // Pairs of kind and done flag, slot by slot: kind 2 open, kind 7 done, kind 15 open.
    EXPECT_EQ(store().GetString("CurrentChallenges"), "2,0,7,1,15,0");
}

TEST_F(Challenges, ANewSetHasThreeGroupsAndNoRetiredKind) {
    Points_Manager::SkillPointLevel = 24;
    Count(T::meet_boss) = 1;  // retired
    // The draw is random, so one good set proves little; forty make a wrong one likely to show.
    for (int draw = 0; draw < 40; ++draw) {
        Slots(T::touch_laser, T::touch_bomb, T::touch_mine);
        // Slots that are both done and paid leave nothing but the replacement to test.
        for (CChallenge& c : CM::CurrentChallenges) c.Complete = c.OldComplete = true;
        // Replacing a set adds to the counts of its kinds. The cap keeps forty rounds from
        // retiring them one by one, yet leaves the 1 that retires meet_boss.
        for (int t = 0; t < CM::TotalChallenges; ++t) ChallengesTestAccess::Counts()[t] = std::min(ChallengesTestAccess::Counts()[t], 1);
        CM::GetNewChallenges();
        std::set<ChallengesGroupType> groups;
        for (const CChallenge& c : CM::CurrentChallenges) {
            EXPECT_FALSE(c.Complete);
            EXPECT_NE(c.Type, T::meet_boss);
            groups.insert(CM::ChallengesInfo[static_cast<int>(c.Type)].Group);
        }
        // Three different groups from three slots mean that no group is used twice, and so no kind
        // either.
        EXPECT_EQ(groups.size(), 3u);
    }
}

TEST_F(Challenges, TheFirstSetAfterAResetHoldsHoldoutOnce) {
    for (int i = 0; i < 30; ++i) {
        // Goes through the levels 0 to 24 and starts over at 0, since the level may change which
        // kinds can be drawn beside holdout.
        Points_Manager::SkillPointLevel = i % 25;
        CM::ResetChallenges();
        EXPECT_EQ(std::count_if(std::begin(CM::CurrentChallenges), std::end(CM::CurrentChallenges),
                                [](const CChallenge& c) { return c.Type == T::holdout; }),
                  1);
        EXPECT_EQ(store().GetString("Challenges"), "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    }
}

TEST_F(Challenges, WithTooFewKindsLeftTheFinishedSetIsCountedOnce) {
    Points_Manager::SkillPointLevel = 24;
    // Retires every kind first; the lines below then lower the counts of the three in the slots.
    // Completing the set brings holdout from 8 to its limit of 9 and leaves too little to draw
    // from.
    for (int t = 0; t < CM::TotalChallenges; ++t) ChallengesTestAccess::Counts()[t] = CM::ChallengesInfo[t].MaxCount;
    Count(T::holdout) = 8;
    Count(T::collect_health) = 6;
    Slots(T::holdout, T::collect_health, T::touch_mine);
    Count(T::touch_mine) = 5;
    for (CChallenge& c : CM::CurrentChallenges) c.Complete = true;
    CM::ReadyToChanges();
    EXPECT_EQ(Count(T::holdout), 9);
    EXPECT_EQ(Count(T::collect_health), 7);
    EXPECT_EQ(Count(T::touch_mine), 6);
    EXPECT_EQ(CM::CurrentChallenges[0].Type, T::holdout) << "no kinds left: the set stays";
    // The finished set stays in place, so every later call meets it again. It has to remember that
    // it was counted, or holdout would climb past 9.
    for (int again = 0; again < 3; ++again) CM::ReadyToChanges();
    EXPECT_EQ(Count(T::holdout), 9);
    EXPECT_EQ(Count(T::touch_mine), 6);

    // A later process reads the kept set and does not count it either.
    ResetAllClassState();
    // The reset cleared the static level as well, so it is set again before Start reads the kept
    // set from the store.
    Points_Manager::SkillPointLevel = 24;
    CM::Start();
    CM::ReadyToChanges();
    EXPECT_EQ(Count(T::holdout), 9);
}

// ---- the skip ------------------------------------------------------------------------

TEST_F(Challenges, ASkipWaitsLongerEachTimeAndCountsNothing) {
    Points_Manager::SkillPointLevel = 10;
    Slots(T::collect_powerups, T::touch_enemy, T::survive_one_health);
    // A time below zero means the wait is over, so the next visit offers the skip.
    ChallengesTestAccess::TimeToSkip() = -1;
    ASSERT_TRUE(CM::HaveSomethingToShow());
    CM::ReadyToChanges();
    EXPECT_TRUE(CM::ShowSkip);
    // The wait is set again when the offer is made: 240 s after the first, 360 s after the second,
    // 120 s more each time.
    EXPECT_FLOAT_EQ(CM::TimeToSkipLeft(), 240);
    ChallengesTestAccess::TimeToSkip() = -1;
    CM::ReadyToChanges();
    EXPECT_FLOAT_EQ(CM::TimeToSkipLeft(), 360);

    // Swaps the middle slot alone. Its old kind was not completed, so no count may rise, and the
    // wait drops back to 120 s.
    CM::GetOneNewChallenge(1);
    EXPECT_NE(CM::CurrentChallenges[1].Type, T::touch_enemy);
    EXPECT_FALSE(CM::CurrentChallenges[1].Complete);
    for (int t = 0; t < CM::TotalChallenges; ++t) EXPECT_EQ(ChallengesTestAccess::Counts()[t], 0);
    EXPECT_FLOAT_EQ(CM::TimeToSkipLeft(), 120);
    CM::GetOneNewChallenge(3);  // no such slot: logged, nothing changes
    EXPECT_TRUE(Logged("no slot 3"));
}

// ---- the store -----------------------------------------------------------------------

TEST_F(Challenges, TheStoredStateComesBack) {
    // The position in the first list is the kind: 2 for kind 0, 1 for kind 2 and 3 for kind 7,
    // together the 6 expected in the statistics. The second list holds three pairs of kind and
    // done flag.
    Stored("2,0,1,0,0,0,0,3,0,0,0,0,0,0,0,0", "2,1,7,0,15,0");
    CM::Start();
    EXPECT_EQ(Count(T::holdout), 2);
    EXPECT_EQ(Count(T::touch_enemy), 3);
    EXPECT_EQ(CM::CurrentChallenges[0].Type, T::collect_powerups);
    EXPECT_TRUE(CM::CurrentChallenges[0].Complete);
    EXPECT_TRUE(CM::CurrentChallenges[0].OldComplete) << "stored done means already paid";
    EXPECT_EQ(CM::CurrentChallenges[2].Type, T::survive_one_health);
    EXPECT_FALSE(CM::HaveSomethingToShow());
    EXPECT_EQ(Stats_Manager::Get().ChallC, 6);
    // Saving what was just read must give the same text, so loading and saving lose nothing.
    CM::SaveChallenges();
    EXPECT_EQ(store().GetString("Challenges"), "2,0,1,0,0,0,0,3,0,0,0,0,0,0,0,0");
    EXPECT_EQ(store().GetString("CurrentChallenges"), "2,1,7,0,15,0");
}

// The two stored texts, whether they must lead to a new draw, and a piece of the message expected
// in the log.
struct LoadCase {
    const char* name;
    const char* counts;
    const char* slots;
    bool newSet;
    int holdoutCount;  // as read (or kept)
    const char* log;
};
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class Load : public Challenges, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(Load, DamagedOrMissingStateDrawsANewSetAndPaysNothing) {
    const LoadCase& c = GetParam();
    Points_Manager::SkillPointLevel = 5;
    Stored(c.counts, c.slots);
    CM::Start();
    if (c.newSet) {
        EXPECT_TRUE(CM::HaveNewFreshChallenges);
        for (const CChallenge& s : CM::CurrentChallenges) {
            EXPECT_FALSE(s.Complete) << "an unproven slot is never done";
            EXPECT_GE(static_cast<int>(s.Type), 0);
            EXPECT_LT(static_cast<int>(s.Type), CM::TotalChallenges);
        }
        // The new set is saved as soon as it is drawn, so the damaged text does not come back at
        // the next start.
        EXPECT_NE(store().GetString("CurrentChallenges"), c.slots);
    } else {
        EXPECT_FALSE(CM::HaveNewFreshChallenges);
    }
    EXPECT_EQ(Count(T::holdout), c.holdoutCount);
    // Kind 7 stands in the first slot with its done flag set in the damaged cases. Believing it
    // would add a completion and pay a reward that nothing proves.
    EXPECT_EQ(Count(T::touch_enemy), 0) << "the type in a damaged slot is not counted as done";
    EXPECT_FALSE(CM::HaveSomethingToShow());
    // Called to show that even a visit to the screen finds nothing to pay after such a start.
    CM::ReadyToChanges();
    EXPECT_EQ(Points_Manager::ChallengesPoints, 0);
    if (*c.log) {
        EXPECT_TRUE(Logged(c.log)) << Debug::Captured();
    }
}

// Damage in the slots costs the set but not the counts, so the 4 holdouts survive. Damage in the
// counts drops all of them, even the readable 4, and the set too. A count that is merely out of
// range is clamped, 99 to 9 and -3 to 0, and keeps the set, as does a list that is too short.
INSTANTIATE_TEST_SUITE_P(
    Cases, Load,
    ::testing::Values(
        LoadCase{"nothing stored", "", "", true, 0, ""},
        // A set never drawn (or none left to draw) keeps the completions on record.
        LoadCase{"all zero slots", "4,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", "0,0,0,0,0,0", true, 4, ""},
        LoadCase{"type 16", "4,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", "7,1,16,0,3,0", true, 4, "is no kind"},
        LoadCase{"type -1", "4,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", "7,1,-1,0,3,0", true, 4, "is no kind"},
        LoadCase{"five numbers", "4,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", "7,1,2,0,3", true, 4, "str_arr.Length!=6"},
        LoadCase{"damaged slots", "4,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", "7,1,x,0,3,0", true, 4,
                 "CurrentChallenges FromJson Error: "},
        LoadCase{"damaged counts", "4,zero", "7,1,2,0,3,0", true, 0, "Challenges FromJson Error: "},
        LoadCase{"count beyond retirement", "99,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", "2,0,12,0,3,0", false, 9,
                 "out of 0..9"},
        LoadCase{"negative count", "-3,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", "2,0,12,0,3,0", false, 0, "clamped"},
        LoadCase{"short counts", "1,0,0", "2,0,12,0,3,0", false, 1, ""}));

TEST_F(Challenges, TheNameCarriesTheTarget) {
    Count(T::holdout) = 1;
    // One earlier completion makes the target 15 x 2 = 30. A name without a number, such as the
    // next one, comes back unchanged.
    EXPECT_EQ(CM::GetCorrectChallengeName(T::holdout), "Survive 30 seconds");
    EXPECT_EQ(CM::GetCorrectChallengeName(T::meet_boss), "Meet a boss");
    EXPECT_EQ(CM::GetCorrectChallengeName(T::survive_one_health), "Survive with one health for 6 sec");
}

}  // namespace
