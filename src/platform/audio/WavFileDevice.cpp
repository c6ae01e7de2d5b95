/*
 * Renders the mixer in step with the frame loop and appends the result to a WAV file as 16-bit
 * samples. Start writes a header for zero frames to reserve its place, Update adds samples and
 * counts frames, and Stop rewrites the header with the final length. A write error sets failed_,
 * which Stop logs.
 */
#include "platform/audio/WavFileDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"

namespace {
// Shifting puts the low byte first whatever the machine's own byte order.
void PutU32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void PutU16(unsigned char* p, uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}
}  // namespace

// Harmless after an explicit Stop or a failed Start, as file_ is null then.
WavFileDevice::~WavFileDevice() { Stop(); }

bool WavFileDevice::Start(Mixer& mixer) {
    file_ = std::fopen(path_.c_str(), "wb");
    if (!file_) {
        Debug::LogError("audio: cannot write " + path_ + ": " + std::strerror(errno));
        failed_ = true;
        return false;
    }
    mixer_ = &mixer;
    frames_ = 0;
    owed_ = 0;
    WriteHeader();
    return true;
}

void WavFileDevice::WriteHeader() {
    // A frame is two channels of two bytes, so 1000 frames give 4000 data bytes and a RIFF size of
    // 4036. The cap keeps that sum within 32 bits.
    const uint32_t dataBytes = static_cast<uint32_t>(std::min<int64_t>(frames_ * 4, 0xFFFFFFF0LL - 36));
    unsigned char h[44];
    std::memcpy(h, "RIFF", 4);
    PutU32(h + 4, 36 + dataBytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    PutU32(h + 16, 16);
    PutU16(h + 20, 1);  // PCM
    PutU16(h + 22, 2);
    PutU32(h + 24, Mixer::SampleRate);
    PutU32(h + 28, Mixer::SampleRate * 4);
    PutU16(h + 32, 4);
    PutU16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    PutU32(h + 40, dataBytes);
    std::fseek(file_, 0, SEEK_SET);
    if (std::fwrite(h, 1, sizeof h, file_) != sizeof h) failed_ = true;
    // Back to the end, so the next samples follow the existing data.
    std::fseek(file_, 0, SEEK_END);
}

void WavFileDevice::Update(float unscaledDt) {
    if (!file_ || !mixer_ || !(unscaledDt > 0)) return;
    owed_ += static_cast<double>(unscaledDt) * Mixer::SampleRate;
    const int n = static_cast<int>(std::floor(owed_));
    owed_ -= n;
    // Too little time for a whole frame; the fraction waits in owed_.
    if (n <= 0) return;
    mix_.resize(static_cast<size_t>(2 * n));
    pcm_.resize(mix_.size());
    mixer_->Render(mix_.data(), n);
    // Full scale, -1 to 1, maps to -32767 to 32767.
    for (size_t i = 0; i < mix_.size(); ++i) pcm_[i] = static_cast<int16_t>(std::lrint(mix_[i] * 32767.0f));
    // WAV data is little-endian, as is every machine the game builds on.
    if (std::fwrite(pcm_.data(), sizeof(int16_t), pcm_.size(), file_) != pcm_.size()) failed_ = true;
    frames_ += n;
}

void WavFileDevice::Stop() {
    if (!file_) return;
    WriteHeader();
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    if (failed_) Debug::LogError("audio: writing " + path_ + " failed");
    if (mixer_) mixer_->AudioThreadStopped();
    mixer_ = nullptr;
}
