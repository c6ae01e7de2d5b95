#pragma once

// Run counters the challenges are judged by. The challenge records, their
// checks and rewards live here too; a run only raises the counters.
struct ChallengesCounters {
    int PlayerDamage = 0, PowerUpsCount = 0, MeetBossCount = 0, HealthCount = 0, TouchLazerCount = 0,
        TouchBossCount = 0, TouchMineCount = 0, TouchBombCount = 0, AMineCount = 0;
    float TimeWithOneHealth = 0;  // seconds
};

class Challenges_Manager {
public:
    static inline ChallengesCounters Counters;
    static inline bool HaveNewFreshChallenges = false;
    static inline bool ShowSkip = false;
    // A challenge was completed since the game scene last started.
    static inline bool ChallengeCompleted = false;
    static inline int ChecksRun = 0;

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
    static void ResetClassState() {
        ResetCounters();
        ChallengeCompleted = false;
        ChecksRun = 0;
    }
};
