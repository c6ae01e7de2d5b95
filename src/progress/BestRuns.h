#pragma once
#include <string>
#include <vector>

// The player's ten best runs (the longest; more points first among equal
// times), each with the replay that holds it, kept in the store as JSON.
// Only runs whose progress is kept count: a trial at a chosen level does not.
class BestRuns {
public:
    struct Run {
        double seconds = 0;  // the run's clock
        int date = 0;        // the UTC day, yyyymmdd
        int level = 0;       // the skill level it was played at
        int points = 0;      // the run's points
        std::string replay;  // the replay file holding it; empty: none
        int run = 1;         // which run of that replay's session (1 = the first)
        bool daily = false;
        bool operator==(const Run&) const = default;
    };
    static constexpr int kKept = 10;

    // The table as stored, best first; a damaged value reads as no runs (logged).
    static std::vector<Run> Load();
    // Puts `r` in its place if it is among the best; its place (1 = the best), or 0.
    static int Offer(const Run& r);
    // Whether `a` ranks above `b`; an equal run does not push an earlier one down.
    static bool Better(const Run& a, const Run& b);
    // The replays the table keeps (so that the replays folder keeps them).
    static std::vector<std::string> Replays();
    // The table as lines of text, a header first.
    static std::string Table(const std::vector<Run>& runs);
    // "2026-12-24" for 20261224.
    static std::string DateText(int date);
};
