#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

// A low-pass on the object's audio source, cutoff in Hz. The cutoff may be
// moved every frame while the source plays; the mixer glides between values
// so a jump does not click.
class AudioLowPassFilter : public Component {
public:
    AudioLowPassFilter() { UsesSteps(0); }
    float cutoffFrequency() const { return cutoff_; }  // Hz, = 22000
    // Clamped to [Mixer::MinCutoff, Mixer::MaxCutoff]; NaN opens the filter.
    void SetCutoffFrequency(float hz) {
        cutoff_ = Mixer::SanitizeCutoff(hz);
        Apply();
    }
    void OnEnable() override { Apply(); }
    void OnDisable() override {
        if (AudioSource* s = GetComponent<AudioSource>()) s->SetLowPass(false, cutoff_);
    }

private:
    void Apply() {
        if (AudioSource* s = GetComponent<AudioSource>()) s->SetLowPass(isActiveAndEnabled(), cutoff_);
    }
    float cutoff_ = Mixer::MaxCutoff;
};
