/*
 * Builds clips with a positive rate, one or two channels and a frame count that matches the
 * samples, if there are any.
 */
#include "platform/audio/AudioClip.h"

std::shared_ptr<const AudioClip> AudioClip::Make(int sampleRate, int channels, std::vector<float> samples) {
    auto c = std::make_shared<AudioClip>();
    c->sampleRate = sampleRate > 0 ? sampleRate : 48000;
    c->channels = channels == 2 ? 2 : 1;
    c->frames = static_cast<int64_t>(samples.size()) / c->channels;
    // Drops an incomplete last frame: 5 stereo samples make 2 frames, so 4 are kept.
    samples.resize(static_cast<size_t>(c->frames * c->channels));
    c->samples = std::move(samples);
    return c;
}

std::shared_ptr<const AudioClip> AudioClip::Silent(int sampleRate, int channels, int64_t frames) {
    auto c = std::make_shared<AudioClip>();
    c->sampleRate = sampleRate > 0 ? sampleRate : 48000;
    c->channels = channels == 2 ? 2 : 1;
    c->frames = frames > 0 ? frames : 0;
    return c;
}
