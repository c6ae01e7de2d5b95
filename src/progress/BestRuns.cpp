/*
 * Keeps a short ranked table of runs as a JSON array in one store value. Nothing is cached: Offer
 * and Replays each call Load, which reads, checks and sorts the stored text, and Offer writes the
 * whole table back when a run earns a place. Better is the one ordering behind both the sort and
 * the insertion. Table and DateText only format what they are given.
 */
#include "progress/BestRuns.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "world/WORLD.h"

std::vector<BestRuns::Run> BestRuns::Load() {
    std::vector<Run> runs;
    const std::string text = KeyValueStore::Global().GetString(WORLD::MyPP::BestRuns);
    if (text.empty()) return runs;
    // With exceptions off, broken JSON gives a discarded value, which is no array and so ends in
    // the warning below.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_array()) {
        Debug::LogWarning("BestRuns: the stored table is not a list; it reads as empty");
        return runs;
    }
    for (const nlohmann::json& e : j) {
        if (!e.is_object() || !e.contains("seconds") || !e["seconds"].is_number()) continue;
        // Each field of the wrong type or out of range reads as its default.
        auto whole = [&](const char* key, long long lo, long long hi, int def) {
            const auto it = e.find(key);
            if (it == e.end() || !it->is_number_integer()) return def;
            // The range is checked before narrowing to int: 3000000000 points reads as 0 instead
            // of wrapping.
            const long long v = it->get<long long>();
            return v < lo || v > hi ? def : static_cast<int>(v);
        };
        Run r;
        r.seconds = e["seconds"].get<double>();
        if (!std::isfinite(r.seconds) || r.seconds < 0) continue;
        r.date = whole("date", 0, 99991231, 0);
        r.level = whole("level", 0, 24, 0);
        r.points = whole("points", 0, 2000000000, 0);
        r.run = whole("run", 1, 1000000, 1);
        if (const auto it = e.find("replay"); it != e.end() && it->is_string()) r.replay = it->get<std::string>();
        if (const auto it = e.find("daily"); it != e.end() && it->is_boolean()) r.daily = it->get<bool>();
        runs.push_back(std::move(r));
    }
    // Offer's binary search needs this order, so the stored order is not relied on.
    std::stable_sort(runs.begin(), runs.end(), Better);
    if (runs.size() > kKept) runs.resize(kKept);
    return runs;
}

bool BestRuns::Better(const Run& a, const Run& b) {
    if (a.seconds != b.seconds) return a.seconds > b.seconds;
    return a.points > b.points;
}

int BestRuns::Offer(const Run& r) {
    std::vector<Run> runs = Load();
    // After every run at least as good: an equal run never pushes an earlier one down.
    const auto at = std::upper_bound(runs.begin(), runs.end(), r, Better);
    // Taken before the insertion invalidates `at`. With stored times 90, 60, 60, a new 60 with
    // equal points lands at index 3, place 4.
    const int place = static_cast<int>(at - runs.begin()) + 1;
    if (place > kKept) return 0;
    runs.insert(at, r);
    if (runs.size() > kKept) runs.resize(kKept);
    nlohmann::json j = nlohmann::json::array();
    for (const Run& e : runs)
        j.push_back({{"seconds", e.seconds}, {"date", e.date}, {"level", e.level}, {"points", e.points},
                     {"replay", e.replay}, {"run", e.run}, {"daily", e.daily}});
    KeyValueStore::Global().SetString(WORLD::MyPP::BestRuns, j.dump());
    return place;
}

std::vector<std::string> BestRuns::Replays() {
    std::vector<std::string> out;
    for (const Run& r : Load())
        if (!r.replay.empty()) out.push_back(r.replay);
    return out;
}

std::string BestRuns::DateText(int date) {
    char text[16];
    // 20261224 / 10000 is 2026, 202612 % 100 is 12 and 20261224 % 100 is 24.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date / 10000, date / 100 % 100, date % 100);
    return text;
}

std::string BestRuns::Table(const std::vector<Run>& runs) {
    std::string out = " #  time      date        level  points  replay\n";
    int place = 0;
    for (const Run& r : runs) {
        // Rounded down to tenths: 125.37 s gives 1253, shown as 2:05.3.
        const int tenths = static_cast<int>(std::floor(r.seconds * 10));
        char line[96];
        std::snprintf(line, sizeof line, "%2d  %3d:%02d.%d  %s  %5d  %6d  ", ++place, tenths / 600, tenths / 10 % 60,
                      tenths % 10, DateText(r.date).c_str(), r.level, r.points);
        out += line;
        // The replay name can be of any length, so it is appended outside the fixed buffer.
        out += r.replay.empty() ? std::string("-") : r.replay + " (run " + std::to_string(r.run) + ")";
        if (r.daily) out += " daily";
        out += "\n";
    }
    if (runs.empty()) out += "    no runs yet\n";
    return out;
}
