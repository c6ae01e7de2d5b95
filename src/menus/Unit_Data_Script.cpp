#include "menus/Unit_Data_Script.h"

#include "platform/storage/KeyValueStore.h"
#include "world/WORLD.h"

void Unit_Data_Script::ResetTapForDescription() {
    AlreadyTapForDescription = false;
    TapForDescriptionFromSave = false;
    KeyValueStore::Global().SetInt(WORLD::MyPP::TapForDescription, 0);
}
