#pragma once

// A hook on the audio thread that rewrites a bus's mixed samples in place,
// one buffer at a time. Implementations must not lock, allocate or wait:
// they own nothing but their fields and the buffer they are handed.
class AudioStreamFilter {
public:
    virtual ~AudioStreamFilter() = default;
    // `data` holds `sampleCount` interleaved values of `channels` channels.
    virtual void OnAudioFilterRead(float* data, int sampleCount, int channels) = 0;
};
