/*
 * Records usage events as one JSON object per line, in memory and, after a successful Open,
 * appended to a file. Each event method builds its object with Event and passes the text to Emit,
 * which keeps it and then writes it. The state is a single static object without locking. A file
 * error ends writing until the next Open, while the kept lines go on growing up to their limit.
 */
#include "platform/services/Analytics.h"

#include <cerrno>
#include <cmath>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace {
struct State {
    std::filesystem::path file;  // empty: memory only
    std::ofstream out;
    bool needsLineBreak = false;  // the file ended in the middle of a line (a crash while writing)
    bool failureLogged = false;
    std::vector<std::string> kept;
};
State& S() {
    static State s;
    return s;
}

std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t secs = std::chrono::system_clock::to_time_t(now);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return buf;
}

// Stops writing to the file for the rest of the session, saying why once.
void Fail(const std::string& why) {
    State& s = S();
    if (!s.failureLogged) {
        s.failureLogged = true;
        Debug::LogWarning("Analytics: " + why + "; usage events are kept in memory only");
    }
    s.out.close();
    s.file.clear();
}

nlohmann::ordered_json Event(const char* kind) {
    nlohmann::ordered_json j;
    j["time"] = UtcNow();
    j["event"] = kind;
    return j;
}
}  // namespace

// Starts a new session: lines kept from the last one are forgotten and a failure may be logged
// again. An empty folder means memory only.
void Analytics::Open(const std::filesystem::path& dataFolder) {
    Close();
    State& s = S();
    s.kept.clear();
    s.failureLogged = false;
    s.needsLineBreak = false;
    if (dataFolder.empty()) return;
    const std::filesystem::path file = dataFolder / FileName;
    std::error_code ec;
    // With the error code a missing file does not throw; it just skips the look at the last byte.
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec && size > 0) {
        std::ifstream in(file, std::ios::binary);
        in.seekg(-1, std::ios::end);
        char last = '\n';
        if (in.get(last)) s.needsLineBreak = last != '\n';
    }
    s.out.open(file, std::ios::out | std::ios::app | std::ios::binary);
    if (!s.out) {
        Fail("cannot open " + file.string() + " (" + std::strerror(errno) + ")");
        return;
    }
    // Set only once the stream is open, so a path in the state means that Emit may write.
    s.file = file;
}

// Kept lines stay readable through Recorded until the next Open.
void Analytics::Close() {
    State& s = S();
    if (s.out.is_open()) s.out.close();
    s.file.clear();
}

void Analytics::ScreenVisit(const std::string& screen) {
    nlohmann::ordered_json j = Event("screen");
    j["name"] = screen;
    Emit(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void Analytics::LevelStart(int level) {
    nlohmann::ordered_json j = Event("level_start");
    j["level"] = level;
    Emit(j.dump());
}

void Analytics::CustomEvent(const std::string& name, const std::map<std::string, AnalyticsValue>& values) {
    nlohmann::ordered_json j = Event("custom");
    j["name"] = name;
    if (!values.empty()) {
        nlohmann::ordered_json v = nlohmann::ordered_json::object();
        for (const auto& [key, value] : values) {
            switch (value.kind()) {
                case AnalyticsValue::Kind::Text: v[key] = value.text(); break;
                case AnalyticsValue::Kind::Integer: v[key] = value.integer(); break;
                // JSON has no NaN or infinity: such a number is written as null.
                case AnalyticsValue::Kind::Real:
                    if (std::isfinite(value.real()))
                        v[key] = value.real();
                    else
                        v[key] = nullptr;
                    break;
            }
        }
        j["values"] = std::move(v);
    }
    // A name or value that is not valid UTF-8 is written with replacement
    // characters rather than dropping the event.
    Emit(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

const std::vector<std::string>& Analytics::Recorded() { return S().kept; }

std::filesystem::path Analytics::FilePath() { return S().file; }

void Analytics::Emit(const std::string& line) {
    State& s = S();
    // Drops the oldest line once the limit is reached, so memory stays bounded.
    if (s.kept.size() >= MaxKeptLines) s.kept.erase(s.kept.begin());
    s.kept.push_back(line);
    if (s.file.empty()) return;
    // Ends the broken line first, so the new event does not get glued to it and stays readable.
    if (s.needsLineBreak) s.out << '\n';
    s.out << line << '\n';
    // Flushing each event limits what a crash can lose and brings write errors to light for the
    // check below.
    s.out.flush();
    if (!s.out) {
        Fail("cannot write to " + s.file.string());
        return;
    }
    // Cleared only after a successful write, when the file is known to end with a line break.
    s.needsLineBreak = false;
}
