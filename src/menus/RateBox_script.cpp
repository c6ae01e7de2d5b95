#include "menus/RateBox_script.h"

#include "menus/AppAddresses.h"
#include "platform/services/Analytics.h"
#include "platform/services/OpenAddress.h"
#include "platform/storage/KeyValueStore.h"
#include "world/WORLD.h"

void RateBox_script::ResetRate() {
    IsRightTimeToShowRateBox = false;
    KeyValueStore::Global().SetInt(WORLD::MyPP::RateState, 0);
}

void RateBox_script::DoRate(int toRate) {
    OpenAddress::Open(AppAddresses::StorePage);
    KeyValueStore::Global().SetInt(WORLD::MyPP::RateState, toRate);
    Analytics::CustomEvent("RateState", {{"RateState", "Rate"}});
    IsRightTimeToShowRateBox = false;
}
