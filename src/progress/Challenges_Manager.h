#pragma once
#include "platform/core/ClassState.h"

// Run counters the challenges are judged by. The challenge records, their
// checks and rewards live here too; a run only raises the counters.
struct ChallengesCounters {
    int PlayerDamage = 0, PowerUpsCount = 0, MeetBossCount = 0, HealthCount = 0, TouchLazerCount = 0,
        TouchBossCount = 0, TouchMineCount = 0, TouchBombCount = 0, AMineCount = 0;
    float TimeWithOneHealth = 0;  // seconds
};

class Challenges_Manager {
private:
    // Class-wide values; ResetAllClassState() puts them back to these defaults.
    struct ClassWide {
        ChallengesCounters Counters;
        bool HaveNewFreshChallenges = false;
        bool ShowSkip = false;
        bool ChallengeCompleted = false;
        int ChecksRun = 0;
    };
    static inline ClassState<ClassWide> state_;

public:
    static inline ChallengesCounters& Counters = state_.value.Counters;
    static inline bool& HaveNewFreshChallenges = state_.value.HaveNewFreshChallenges;
    static inline bool& ShowSkip = state_.value.ShowSkip;
    // A challenge was completed since the game scene last started.
    static inline bool& ChallengeCompleted = state_.value.ChallengeCompleted;
    static inline int& ChecksRun = state_.value.ChecksRun;

    static void ResetCounters() {
        HaveNewFreshChallenges = false;
        Counters = ChallengesCounters{};
        ShowSkip = false;
    }
    // Judges the active challenges against the counters.
    static void CheckChallenges() { ++ChecksRun; }
    static void CountTimeToSkip() {}
    // Whether the challenge screen has news after a run (a completion not yet
    // rewarded, or a skip on offer). Nothing to show until challenges are drawn.
    static bool HaveSomethingToShow() { return false; }
    // Part of the progress reset: no challenge done, none active.
    static void ResetChallenges();
};
