#pragma once
#include "platform/scene/Component.h"

// Music and effects of the game. The mixer, the low-pass and pitch slides and
// the bit-crush filter come with the audio device; until then the flags are
// kept and effect requests are counted.
class SoundLibrary : public Component {
public:
    static inline SoundLibrary* instance = nullptr;
    bool GoLowPass = false;
    bool GoPitch = false;
    int PlayerHitCount = 0;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
    void PlayerHit() { ++PlayerHitCount; }
};
