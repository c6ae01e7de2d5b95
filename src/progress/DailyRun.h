#pragma once
#include <cstdint>

#include "platform/core/ClassState.h"

// The daily run: one seed for everyone on a UTC day, played at each player's
// own skill level. The day is the session's (taken once as it starts, and
// kept in its replay), so a run that goes on past midnight keeps its seed.
class DailyRun {
private:
    // Class-wide values; ResetAllClassState() puts them back to these defaults.
    struct ClassWide {
        int Today = 0;           // the session's UTC day, yyyymmdd
        bool Asked = false;      // the next run loaded is the daily run
        bool ThisRun = false;    // the run being played is the daily run
    };
    static inline ClassState<ClassWide> state_;

public:
    static inline int& Today = state_.value.Today;
    static inline bool& Asked = state_.value.Asked;
    static inline bool& ThisRun = state_.value.ThisRun;

    // The UTC day now, yyyymmdd.
    static int TodayUtc();
    // The seed of the day `date` (yyyymmdd): mixed, so neighbouring days play nothing alike.
    static uint64_t SeedFor(int date);
    // As a run's scene is built: a daily run asked for (or restarted) reseeds
    // the game's generator with the day's seed; any other run is no daily run.
    static void BeginRun();
    // A run left for the main menu asks for no daily run any more.
    static void LeaveRuns() { Asked = ThisRun = false; }

    // The best daily time of each day is kept (the latest kDaysKept days).
    static constexpr int kDaysKept = 60;
    // A daily run of `date` lasted `seconds`: kept if it is that day's best; true when it is.
    static bool NoteTime(int date, double seconds);
    // That day's best daily time; 0 when none was played.
    static double BestOn(int date);
};
