/*
 * Holds the lifetime counters in memory and moves them to and from one JSON text in the key-value
 * store. Init must run before anything is counted, because a valid stored record replaces the
 * counters whole. Add and Set pick a counter by name and change memory only; SaveStats has to be
 * called for a change to reach the store. A name that a method does not handle is logged and
 * changes nothing.
 */
#include "progress/Stats_Manager.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "world/WORLD.h"

void Stats_Manager::Init() {
    if (AlreadyInit) return;
    AlreadyInit = true;
    const std::string text = KeyValueStore::Global().GetString(WORLD::MyPP::Stats, "");
    if (text.empty()) return;
    StatsS parsed;
    std::string error;
    if (FromJson(text, parsed, error)) {
        Stats = parsed;
    } else {
        // An unreadable record counts as all zeros. Its text stays in the store until the next
        // save or reset overwrites it.
        Stats = StatsS{};
        Debug::LogError("Stats FromJson Error: " + error);
    }
}

bool Stats_Manager::FromJson(const std::string& text, StatsS& out, std::string& error) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return false;
    }
    if (!j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    // Every field is checked before any is taken: a record is applied whole or not at all.
    StatsS s;
    std::string clamped;
    // A missing field returns true and leaves the default 0. A wrong type returns false, which
    // stops the && chain below, so `error` names the first bad field.
    auto field = [&](const char* name, int& v) {
        auto it = j.find(name);
        if (it == j.end()) return true;
        // Even 3.0 is refused, since the parser holds it as a floating-point number.
        if (!it->is_number_integer()) {
            error = std::string("\"") + name + "\" is not a whole number";
            return false;
        }
        // Counters are never negative and never beyond 32 bits.
        // Anything past 32 bits reads as one more than the top, so it is clamped (and said so).
        const int64_t n = it->is_number_unsigned()
                              ? static_cast<int64_t>(std::min<uint64_t>(it->get<uint64_t>(), uint64_t{INT32_MAX} + 1))
                              : it->get<int64_t>();
        // A stored -5 becomes 0. A stored 3000000000 is first cut to 2147483648 and then clamped
        // to 2147483647; the two differ, so the field is listed in the warning.
        v = static_cast<int>(std::clamp<int64_t>(n, 0, INT32_MAX));
        if (v != n) clamped += std::string(clamped.empty() ? "" : ", ") + name;
        return true;
    };
    if (!(field("PlayT", s.PlayT) && field("MRunT", s.MRunT) && field("TRuns", s.TRuns) &&
          field("PUColl", s.PUColl) && field("HColl", s.HColl) && field("HLost", s.HLost) &&
          field("BossD", s.BossD) && field("ChallC", s.ChallC)))
        return false;
    if (!clamped.empty()) Debug::LogWarning("Stats: out-of-range values clamped: " + clamped);
    out = s;
    return true;
}

std::string Stats_Manager::ToJson(const StatsS& s) {
    // The ordered type keeps the fields in the order written here; the plain json type would sort
    // them by name.
    nlohmann::ordered_json j;
    j["PlayT"] = s.PlayT;
    j["MRunT"] = s.MRunT;
    j["TRuns"] = s.TRuns;
    j["PUColl"] = s.PUColl;
    j["HColl"] = s.HColl;
    j["HLost"] = s.HLost;
    j["BossD"] = s.BossD;
    j["ChallC"] = s.ChallC;
    return j.dump();
}

namespace {
// Lifetime counters stop at the top of their range instead of wrapping.
void AddSaturating(int& counter, int v) {
    // The addition is done in 64 bits, so it cannot overflow before the clamp.
    counter = static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(counter) + v, INT32_MIN, INT32_MAX));
}
}  // namespace

void Stats_Manager::Add(const std::string& stat) {
    if (stat == "HLost") AddSaturating(Stats.HLost, 1);
    else if (stat == "PUColl") AddSaturating(Stats.PUColl, 1);
    else if (stat == "BossD") AddSaturating(Stats.BossD, 1);
    else if (stat == "TRuns") AddSaturating(Stats.TRuns, 1);
    else if (stat == "HColl") AddSaturating(Stats.HColl, 1);
    else Debug::Log("None Stat");
}

// `v` may be negative: MRunT is moved by a signed step. With a mean of 40, a run of 61 s passes 21
// / 2 = 10, and the mean becomes 50.
void Stats_Manager::Add(const std::string& stat, int v) {
    if (stat == "PlayT") AddSaturating(Stats.PlayT, v);
    else if (stat == "MRunT") AddSaturating(Stats.MRunT, v);
    else Debug::Log("None Stat");
}

void Stats_Manager::Set(const std::string& stat, int v) {
    // Replaces the count instead of adding to it, so the caller passes the full total.
    if (stat == "ChallC") Stats.ChallC = v;
    else Debug::Log("None Stat");
}

std::string Stats_Manager::ToString(const std::string& stat) {
    if (stat == "PlayT") return WORLD::TimeToString(Stats.PlayT);
    if (stat == "MRunT") return WORLD::TimeToString(Stats.MRunT);
    if (stat == "TRuns") return std::to_string(Stats.TRuns);
    if (stat == "BossD") return std::to_string(Stats.BossD);
    if (stat == "HColl") return std::to_string(Stats.HColl);
    if (stat == "PUColl") return std::to_string(Stats.PUColl);
    if (stat == "HLost") return std::to_string(Stats.HLost);
    if (stat == "ChallC") return std::to_string(Stats.ChallC);
    Debug::Log("None Stat");
    return "";
}

void Stats_Manager::SaveStats() {
    std::string text;
    try {
        text = ToJson(Stats);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Stats ToJson Error: ") + e.what());
        // Leaving here keeps the previously stored record.
        return;
    }
    KeyValueStore::Global().SetString(WORLD::MyPP::Stats, text);
}

void Stats_Manager::ResetStats() {
    KeyValueStore::Global().SetString(WORLD::MyPP::Stats, "");
    // Memory is cleared directly because AlreadyInit stays set, so a later Init would not read the
    // store again.
    Stats = StatsS{};
}
