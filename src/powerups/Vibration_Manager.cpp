#include "powerups/Vibration_Manager.h"

#include "platform/services/Vibration.h"
#include "platform/storage/KeyValueStore.h"

void Vibration_Manager::DoVibrate(Strength s) {
    ++Requests;
    const float setting = KeyValueStore::Global().GetFloat("Vibration", 0.0f);
    if (!(setting > 0.0f)) return;
    Vibration::Request(setting * (s == Strength::Hi ? 1.0f : 0.4f), s == Strength::Hi ? 0.25f : 0.1f);
}
