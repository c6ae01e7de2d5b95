#pragma once
#include "platform/core/ClassState.h"
#include "platform/scene/Component.h"
#include "platform/storage/KeyValueStore.h"

// Music and effects of the game. The mixer, the low-pass and pitch slides and
// the bit-crush filter come with the audio device; until then the flags are
// kept, the mute switch is stored and effect requests are counted.
class SoundLibrary : public Component {
private:
    // Class-wide values; ResetAllClassState() puts them back to these defaults.
    struct ClassWide {
        SoundLibrary* instance = nullptr;
    };
    static inline ClassState<ClassWide> state_;

public:
    static inline SoundLibrary*& instance = state_.value.instance;
    static constexpr float LowCutoff = 1500, HiCutoff = 22000;  // Hz: muffled (paused) and open

    bool GoLowPass = false;
    bool GoPitch = false;
    bool Mute = false;          // the music is off; stored as "MusicMute" (1 muted)
    float CurrCutoff = HiCutoff;  // Hz, the low-pass filter's cutoff
    int PlayerHitCount = 0;

    void Awake() override {
        instance = this;
        Mute = KeyValueStore::Global().GetInt("MusicMute", 0) == 1;
    }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
    void PlayerHit() { ++PlayerHitCount; }

    // Switches the music off or on, stores the choice and returns whether it is now off.
    bool DoMute() {
        Mute = !Mute;
        KeyValueStore::Global().SetInt("MusicMute", Mute ? 1 : 0);
        return Mute;
    }
    // The pause muffles the sound at once and the resume opens it again.
    void ChangeLowPassToLow() { CurrCutoff = LowCutoff; }
    void ChangeLowPassToHi() { CurrCutoff = HiCutoff; }
};
