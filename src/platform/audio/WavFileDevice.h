#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

// Mixes on the frame loop's thread, at the frame's real time, and writes
// the result to a 16-bit stereo WAV file: the sound of a run, checkable
// without a sound card.
class WavFileDevice : public AudioDevice {
public:
    explicit WavFileDevice(std::string path) : path_(std::move(path)) {}
    ~WavFileDevice() override;
    bool Start(Mixer& mixer) override;
    void Stop() override;  // finishes the file
    void Update(float unscaledDt) override;
    bool audible() const override { return true; }

    int64_t framesWritten() const { return frames_; }
    bool failed() const { return failed_; }

private:
    void WriteHeader();
    std::string path_;
    std::FILE* file_ = nullptr;
    Mixer* mixer_ = nullptr;
    double owed_ = 0;
    int64_t frames_ = 0;
    bool failed_ = false;
    std::vector<float> mix_;
    std::vector<int16_t> pcm_;
};
