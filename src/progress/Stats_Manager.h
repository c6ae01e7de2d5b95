#pragma once
#include <string>

#include "platform/core/ClassState.h"

// The eight lifetime counters, kept as one JSON record under "Stats", for
// example {"PlayT":125,"MRunT":41,"TRuns":3,"PUColl":4,"HColl":2,"HLost":9,"BossD":0,"ChallC":1}.
// PlayT and MRunT are whole seconds.
struct StatsS {
    int PlayT = 0, MRunT = 0, TRuns = 0, PUColl = 0, HColl = 0, HLost = 0, BossD = 0, ChallC = 0;
};

class Stats_Manager {
public:
    // Reads the record once per process.
    static void Init();
    static void Add(const std::string& stat);
    static void Add(const std::string& stat, int v);
    static void Set(const std::string& stat, int v);
    static int Get_MRunT() { return Stats.MRunT; }
    static const StatsS& Get() { return Stats; }
    static std::string ToString(const std::string& stat);
    static std::string ToJson(const StatsS& s);
    // Parses a stored record. Missing fields read 0, unknown keys are ignored,
    // values are clamped to 0..2^31-1. False, with `out` untouched and the
    // reason in `error`, when the text is not a JSON object or a known field
    // is not a whole number.
    static bool FromJson(const std::string& text, StatsS& out, std::string& error);
    static void SaveStats();
    static void ResetStats();

private:
    // Class-wide values; ResetAllClassState() puts them back to these defaults.
    struct ClassWide {
        StatsS Stats;
        bool AlreadyInit = false;
    };
    static inline ClassState<ClassWide> state_;

    static inline StatsS& Stats = state_.value.Stats;
    static inline bool& AlreadyInit = state_.value.AlreadyInit;
};
