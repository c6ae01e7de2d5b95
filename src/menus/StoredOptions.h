#pragma once
#include <string>

// The player's options as the game reads them from the store, checked: a
// slider value outside its range is held at the nearest end, one that is no
// number at all reads as the default, and every toggle counts only its "on"
// value as on. The settings screen writes them; the rest of the game (the
// world at a run's start, vibration, the mixer) reads them here.
namespace StoredOptions {
// Slider ranges of the settings screen and how a slider maps to the stored value.
inline constexpr float SensitivitySliderMax = 10;  // stored value = slider / 10, 0..1
inline constexpr float VibrationSliderMax = 2;     // stored value = slider × 0.5, 0..1
inline constexpr float VolumeSliderMax = 10;       // stored value = slider / 10, 0..1

float Sensitivity();    // "Sensitivity", 0..1, default 0.5
float Vibration();      // "Vibration", 0..1, default 0
float MusicVolume();    // "MusicVolume", 0..1, default 1
float EffectsVolume();  // "EffectsVolume", 0..1, default 1
bool MusicMuted();      // "MusicMute" not 0
bool PauseOnRight();    // "PausePosition" not 0
// The toggles that are on only when they hold 1 ("ShowJoystick",
// "ScreenFlashes", "PlayerTrail", "CameraShake"; each defaults to 1).
bool ToggleOn(const std::string& key);

// A float option held to [0, max]; a value that is not a number reads `def`.
float ReadClamped(const std::string& key, float def, float max);
}  // namespace StoredOptions
