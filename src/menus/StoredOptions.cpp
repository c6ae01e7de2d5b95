/*
 * Reads the player's options from the key-value store through two rules: floats pass ReadClamped,
 * which logs and replaces a bad value, and switches are compared as integers.
 */
#include "menus/StoredOptions.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "world/WORLD.h"

namespace StoredOptions {

float ReadClamped(const std::string& key, float def, float max) {
    const float v = KeyValueStore::Global().GetFloat(key, def);
    // Has to come before the range check: NaN is neither below 0 nor above max and would pass it.
    // Infinity also ends here and gives the default, not the nearest end.
    if (!std::isfinite(v)) {
        Debug::LogWarning("Stored option " + key + " is not a number; using " + std::to_string(def));
        return def;
    }
    if (v < 0 || v > max) {
        const float held = v < 0 ? 0.0f : max;
        Debug::LogWarning("Stored option " + key + " " + std::to_string(v) + " is outside 0.." + std::to_string(max) +
                          "; using " + std::to_string(held));
        return held;
    }
    return v;
}

float Sensitivity() { return ReadClamped(WORLD::MyPP::Sensitivity, 0.5f, 1.0f); }
float Vibration() { return ReadClamped(WORLD::MyPP::Vibration, 0.0f, 1.0f); }
float MusicVolume() { return ReadClamped(WORLD::MyPP::MusicVolume, 1.0f, 1.0f); }
float EffectsVolume() { return ReadClamped(WORLD::MyPP::EffectsVolume, 1.0f, 1.0f); }
bool MusicMuted() { return KeyValueStore::Global().GetInt(WORLD::MyPP::MusicMute, 0) != 0; }
bool PauseOnRight() { return KeyValueStore::Global().GetInt(WORLD::MyPP::PausePosition, 0) != 0; }
// Stricter than the two flags above: a stored 2 mutes the music but leaves a toggle off.
bool ToggleOn(const std::string& key) { return KeyValueStore::Global().GetInt(key, 1) == 1; }

}  // namespace StoredOptions
