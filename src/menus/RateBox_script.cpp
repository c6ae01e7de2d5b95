/*
 * Decides after a run whether to ask for a store rating, and keeps the answer as one number,
 * RateState, which can also be the skill level at which to ask again. GetRightTimeToShowRateBox
 * loads it once and leaves its verdict in a shared flag; rating, postponing and resetting each
 * clear that flag.
 */
#include "menus/RateBox_script.h"

#include "menus/AppAddresses.h"
#include "platform/services/Analytics.h"
#include "platform/services/OpenAddress.h"
#include "platform/storage/KeyValueStore.h"
#include "objects/PlayerScript.h"
#include "progress/Challenges_Manager.h"
#include "progress/Points_Manager.h"
#include "world/WORLD.h"

void RateBox_script::OnEnable() {
    FadingPanel::OnEnable();
    Analytics::ScreenVisit("RateBox");
}

bool RateBox_script::GetRightTimeToShowRateBox() {
    if (!state_.value.AlreadyLoadRateState) {
        state_.value.AlreadyLoadRateState = true;
        RateState = KeyValueStore::Global().GetInt(WORLD::MyPP::RateState, 0);
    }
    const int level = Points_Manager::SkillPointLevel;
    const float reviveTime = WORLD::instance ? WORLD::instance->TimeInRevive : 0;
    // A state of 1 fits neither half of the first test, so the box stays away after a rating. A
    // revive time of 0 passes just like one above 10.
    const bool due = (RateState == 0 || (RateState >= 2 && level >= RateState)) && !PlayerScript::HitByLava &&
                     Points_Manager::RunSeconds() > 35 && (reviveTime == 0 || reviveTime > 10) && level > 4 &&
                     (Points_Manager::NewMaxTime || level > 7 || WORLD::BossDefeated || WORLD::MeetBosses[2] ||
                      Challenges_Manager::ChallengeCompleted);
    return IsRightTimeToShowRateBox = due;
}

void RateBox_script::Later() {
    // Postponed at level 6 with state 0, the box waits for level 11; postponed again there, it
    // waits for level 26.
    RateState = Points_Manager::SkillPointLevel + (RateState < 2 ? 5 : 15);
    KeyValueStore::Global().SetInt(WORLD::MyPP::RateState, RateState);
    Analytics::CustomEvent("RateState", {{"RateState", "Later"}});
    Close();
}

void RateBox_script::ResetRate() {
    IsRightTimeToShowRateBox = false;
    RateState = 0;
    state_.value.AlreadyLoadRateState = false;
    KeyValueStore::Global().SetInt(WORLD::MyPP::RateState, 0);
}

void RateBox_script::DoRate(int toRate) {
    OpenAddress::Open(AppAddresses::StorePage);
    RateState = toRate;
    KeyValueStore::Global().SetInt(WORLD::MyPP::RateState, toRate);
    Analytics::CustomEvent("RateState", {{"RateState", "Rate"}});
    IsRightTimeToShowRateBox = false;
}
