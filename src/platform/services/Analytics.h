// The usage-statistics service: what the game reports about how it is used
// (screens visited, skill levels reached, named events with a few values),
// kept on the player's own machine as an append-only log, one JSON object a
// line, in "<data folder>/usage-events.jsonl". Nothing leaves the machine.
//
// A line looks like
//   {"time":"2025-01-31T18:04:05.123Z","event":"level_start","level":3}
//   {"time":"...","event":"screen","name":"<screen>"}
//   {"time":"...","event":"custom","name":"<name>","values":{"<key>":60,"<other>":"text"}}
// The time is UTC wall-clock time with milliseconds.
//
// Reporting never fails as far as the game is concerned: when the file cannot
// be opened or written, one line says so in the debug log, and events are kept
// in memory only for the rest of the session. Before Open, or after Open with
// an empty path, the service runs in memory only (tests, throwaway stores).
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

// One value of a custom event: a number is written as a JSON number, a text
// as a JSON string.
class AnalyticsValue {
public:
    enum class Kind { Text, Integer, Real };
    AnalyticsValue(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}  // NOLINT: a value from any text
    AnalyticsValue(const char* text) : AnalyticsValue(std::string(text ? text : "")) {}  // NOLINT
    AnalyticsValue(int n) : kind_(Kind::Integer), integer_(n) {}                       // NOLINT
    AnalyticsValue(int64_t n) : kind_(Kind::Integer), integer_(n) {}                   // NOLINT
    AnalyticsValue(double x) : kind_(Kind::Real), real_(x) {}                          // NOLINT
    Kind kind() const { return kind_; }
    const std::string& text() const { return text_; }
    int64_t integer() const { return integer_; }
    double real() const { return real_; }

private:
    Kind kind_;
    std::string text_;
    int64_t integer_ = 0;
    double real_ = 0;
};

class Analytics {
public:
    static constexpr const char* FileName = "usage-events.jsonl";
    static constexpr size_t MaxKeptLines = 1000;  // the in-memory tail of recent lines

    // Appends to <dataFolder>/usage-events.jsonl from now on (an empty path:
    // memory only). Forgets the lines kept from before.
    static void Open(const std::filesystem::path& dataFolder);
    // Stops writing; later events are kept in memory only.
    static void Close();

    static void ScreenVisit(const std::string& screen);
    static void LevelStart(int level);
    static void CustomEvent(const std::string& name, const std::map<std::string, AnalyticsValue>& values = {});

    // The most recent lines reported since Open (at most MaxKeptLines),
    // written to the file or not.
    static const std::vector<std::string>& Recorded();
    // The file being appended to; empty in memory-only mode or after a failure.
    static std::filesystem::path FilePath();

private:
    static void Emit(const std::string& line);
};
