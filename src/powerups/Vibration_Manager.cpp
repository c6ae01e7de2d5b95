/*
 * Turns a request for a strong or weak shake into one backend call scaled by a strength fetched
 * lazily from the stored option.
 */
#include "powerups/Vibration_Manager.h"

#include "platform/services/Vibration.h"
#include "menus/StoredOptions.h"
#include "platform/core/Math.h"

void Vibration_Manager::DoVibrate(VibrateType s) {
    ++Requests;
    const float setting = VibrationMultiplier();
    // Negated so that a NaN strength is dropped together with zero.
    if (!(setting > 0.0f)) return;
    Vibration::Request(setting * (s == VibrateType::Hi ? 1.0f : 0.4f), s == VibrateType::Hi ? 0.25f : 0.1f);
}

void Vibration_Manager::ChangeVibrationMultiplier(float m) { state_.value.Multiplier = Mathf::Clamp01(m); }

float Vibration_Manager::VibrationMultiplier() {
    if (state_.value.Multiplier < 0) state_.value.Multiplier = StoredOptions::Vibration();
    return state_.value.Multiplier;
}
