/*
 * Keeps the best daily time of each day as one JSON object in the key-value store, and turns a
 * date into the seed of that day's run. NoteTime and BestOn both read the stored text afresh
 * through StoredBests, so no copy can go stale. BeginRun seeds from Today, which must therefore be
 * set before a daily run's scene is built.
 */
#include "progress/DailyRun.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/UtcClock.h"
#include "platform/storage/KeyValueStore.h"
#include "world/WORLD.h"

namespace {
// Day -> best seconds, as stored; values that are not a day and a time are left out.
std::map<int, double> StoredBests() {
    std::map<int, double> out;
    const std::string text = KeyValueStore::Global().GetString(WORLD::MyPP::DailyBest);
    if (text.empty()) return out;
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        Debug::LogWarning("DailyRun: the stored daily bests are not a table; they read as none");
        return out;
    }
    for (const auto& [day, seconds] : j.items()) {
        char* end = nullptr;
        const long d = std::strtol(day.c_str(), &end, 10);
        // A key with trailing characters leaves *end non-zero. The upper bound also catches
        // strtol's overflow result and keeps the cast to int lossless.
        if (day.empty() || *end || d < 0 || d > 99991231 || !seconds.is_number()) continue;
        const double s = seconds.get<double>();
        if (std::isfinite(s) && s >= 0) out[static_cast<int>(d)] = s;
    }
    return out;
}
}  // namespace

bool DailyRun::NoteTime(int date, double seconds) {
    std::map<int, double> bests = StoredBests();
    const auto it = bests.find(date);
    // An equal time is no new best, so nothing is written.
    if (it != bests.end() && it->second >= seconds) return false;
    // The map is sorted by day, so trimming from begin() drops the earliest dates first.
    bests[date] = seconds;
    while (bests.size() > static_cast<size_t>(kDaysKept)) bests.erase(bests.begin());
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [d, s] : bests) j[std::to_string(d)] = s;
    KeyValueStore::Global().SetString(WORLD::MyPP::DailyBest, j.dump());
    return true;
}

double DailyRun::BestOn(int date) {
    const std::map<int, double> bests = StoredBests();
    const auto it = bests.find(date);
    return it == bests.end() ? 0 : it->second;
}

int DailyRun::TodayUtc() {
    const std::tm utc = UtcNow();
    // tm_year counts from 1900 and tm_mon from 0: month 2, day 5 ends in 0305.
    return (utc.tm_year + 1900) * 10000 + (utc.tm_mon + 1) * 100 + utc.tm_mday;
}

uint64_t DailyRun::SeedFor(int date) {
    // splitmix64's finaliser over the day and a constant of the game's own.
    constexpr uint64_t kGame = 0x70A1D0A11ull, kGolden = 0x9E3779B97F4A7C15ull;
    uint64_t z = static_cast<uint64_t>(static_cast<uint32_t>(date)) * kGolden + kGame;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void DailyRun::BeginRun() {
    // A restart of the daily run is the daily run again, from its start.
    if (Asked || ThisRun) {
        // Asked is used up here, while ThisRun stays set so that a restart seeds again.
        Asked = false;
        ThisRun = true;
        Random::InitState(SeedFor(Today));
    }
}
