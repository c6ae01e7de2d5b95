/*
 * Turns elapsed real time into whole sample frames for the mixer's clocks and carries the fraction
 * over, so short updates lose no time.
 */
#include "platform/audio/NullAudioDevice.h"

#include <cmath>

#include "platform/audio/Mixer.h"

bool NullAudioDevice::Start(Mixer& mixer) {
    mixer_ = &mixer;
    owed_ = 0;
    return true;
}

void NullAudioDevice::Stop() {
    if (mixer_) mixer_->AudioThreadStopped();
    mixer_ = nullptr;
}

void NullAudioDevice::Update(float unscaledDt) {
    // Written as a negated test so that NaN is turned away too; it would otherwise stay in owed_.
    if (!mixer_ || !(unscaledDt > 0)) return;
    owed_ += static_cast<double>(unscaledDt) * Mixer::SampleRate;
    const double whole = std::floor(owed_);
    owed_ -= whole;
    mixer_->Advance(static_cast<int>(whole));
}
