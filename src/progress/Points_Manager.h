#pragma once

// Run clock and lifetime progression. Lifetime values are read from the
// store once per process and clamped to their ranges.
class Points_Manager {
public:
    static constexpr int MaxSkillPoints = 24;
    static constexpr int MaxTotalSCORE = 150000;

    static inline float TotalTime = 0;     // seconds of the current run
    static inline float MaxTotalTime = 0;  // best run time, seconds
    static inline int TotalSCORE = 0;
    static inline int SkillPointLevel = 0;
    static inline int Enemy_minePoints = 0;
    static inline int PowerUPsPoints[6] = {};

    // Reads the lifetime values from the store (once per process unless forced).
    static void LoadFromStore(bool force = false);
    static void PowerUPsPoints_Add(int type) {
        if (type >= 0 && type < 6) ++PowerUPsPoints[type];
    }
    // Clears the run's counters for a new run.
    static void StartRun();
    static void ResetClassState();

private:
    static inline bool AlreadyLoading = false;
};
