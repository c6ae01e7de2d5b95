#include "progress/Points_Manager.h"

#include <algorithm>

#include "platform/storage/KeyValueStore.h"
#include "world/WORLD.h"

void Points_Manager::LoadFromStore(bool force) {
    if (AlreadyLoading && !force) return;
    AlreadyLoading = true;
    const KeyValueStore& kv = KeyValueStore::Global();
    TotalSCORE = std::clamp(kv.GetInt(WORLD::MyPP::TotalSCORE, 0), 0, MaxTotalSCORE);
    SkillPointLevel = std::clamp(kv.GetInt(WORLD::MyPP::SkillPointLevel, 0), 0, MaxSkillPoints);
    MaxTotalTime = static_cast<float>(std::max(kv.GetInt(WORLD::MyPP::MaxTotalTime, 0), 0));
}

void Points_Manager::StartRun() {
    TotalTime = 0;
    Enemy_minePoints = 0;
    for (int& p : PowerUPsPoints) p = 0;
}

void Points_Manager::ResetClassState() {
    TotalTime = MaxTotalTime = 0;
    TotalSCORE = SkillPointLevel = Enemy_minePoints = 0;
    for (int& p : PowerUPsPoints) p = 0;
    AlreadyLoading = false;
}
