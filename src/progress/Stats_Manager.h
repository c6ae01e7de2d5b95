#pragma once
#include <string>

// The eight lifetime counters, kept as one JSON record under "Stats".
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
    // Parses a stored record; false (and the record untouched) when it does not parse.
    static bool FromJson(const std::string& text, StatsS& out, std::string& error);
    static void SaveStats();
    static void ResetStats();
    static void ResetClassState() {
        Stats = StatsS{};
        AlreadyInit = false;
    }

private:
    static inline StatsS Stats;
    static inline bool AlreadyInit = false;
};
