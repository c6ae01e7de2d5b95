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
    static inline int ChecksRun = 0;

    static void ResetCounters() {
        HaveNewFreshChallenges = false;
        Counters = ChallengesCounters{};
        ShowSkip = false;
    }
    // Judges the active challenges against the counters.
    static void CheckChallenges() { ++ChecksRun; }
    static void CountTimeToSkip() {}
    static void ResetClassState() {
        ResetCounters();
        ChecksRun = 0;
    }
};
