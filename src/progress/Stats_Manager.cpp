#include "progress/Stats_Manager.h"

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
    if (FromJson(text, parsed, error))
        Stats = parsed;
    else
        Debug::LogError("Stats FromJson Error: " + error);
}

bool Stats_Manager::FromJson(const std::string& text, StatsS& out, std::string& error) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = j.is_discarded() ? "not valid JSON" : "not a JSON object";
        return false;
    }
    StatsS s;
    auto field = [&](const char* name, int& v) {
        auto it = j.find(name);
        if (it != j.end() && it->is_number_integer()) {
            const auto n = it->get<int64_t>();
            v = n < 0 ? 0 : (n > INT32_MAX ? INT32_MAX : static_cast<int>(n));
        }
    };
    field("PlayT", s.PlayT);
    field("MRunT", s.MRunT);
    field("TRuns", s.TRuns);
    field("PUColl", s.PUColl);
    field("HColl", s.HColl);
    field("HLost", s.HLost);
    field("BossD", s.BossD);
    field("ChallC", s.ChallC);
    out = s;
    return true;
}

std::string Stats_Manager::ToJson(const StatsS& s) {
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

void Stats_Manager::Add(const std::string& stat) {
    if (stat == "HLost") ++Stats.HLost;
    else if (stat == "PUColl") ++Stats.PUColl;
    else if (stat == "BossD") ++Stats.BossD;
    else if (stat == "TRuns") ++Stats.TRuns;
    else if (stat == "HColl") ++Stats.HColl;
    else Debug::Log("None Stat");
}

void Stats_Manager::Add(const std::string& stat, int v) {
    if (stat == "PlayT") Stats.PlayT += v;
    else if (stat == "MRunT") Stats.MRunT += v;
    else Debug::Log("None Stat");
}

void Stats_Manager::Set(const std::string& stat, int v) {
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

void Stats_Manager::SaveStats() { KeyValueStore::Global().SetString(WORLD::MyPP::Stats, ToJson(Stats)); }

void Stats_Manager::ResetStats() {
    KeyValueStore::Global().SetString(WORLD::MyPP::Stats, "");
    Stats = StatsS{};
}
