/*
 * Renders the sound of a headless run into a WAV file and reads it back. One test checks length
 * and loudness at both ends, the other a path that cannot be written. Both require the
 * process-wide audio device to be silent again afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "scenes/RenderAudio.h"

namespace {

// The file's 16-bit samples after its 44-byte header, or nothing when the header is not a 48 kHz stereo WAV.
std::vector<int16_t> ReadWav(const std::string& path) {
    // Stays empty when the file cannot be opened or the header does not match, so the caller's
    // size check fails.
    std::vector<int16_t> samples;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return samples;
    unsigned char h[44];
    // Byte 22 holds the channel count, and bytes 24 and 25 the low end of the sample rate: 0xBB80
    // is 48000.
    const bool header = std::fread(h, 1, 44, f) == 44 && std::memcmp(h, "RIFF", 4) == 0 &&
                        std::memcmp(h + 8, "WAVEfmt ", 8) == 0 && h[22] == 2 && h[24] == 0x80 && h[25] == 0xBB;
    // The size of the sample data, put together from four little-endian bytes.
    const uint32_t bytes = static_cast<uint32_t>(h[40] | h[41] << 8 | h[42] << 16 | h[43] << 24);
    if (header) {
        samples.resize(bytes / 2);
        // Cuts the vector to what was really read, so a header that promises too much does not
        // pass as silence at the end.
        samples.resize(std::fread(samples.data(), 2, samples.size(), f));
    }
    std::fclose(f);
    return samples;
}

// The root mean square of samples `from` up to but not including `to`, with 1 as full scale. Both
// channels are counted together; the range must not be empty, since its length is the divisor.
double Rms(const std::vector<int16_t>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(to - from)) / 32768.0;
}

TEST(RenderAudio, WritesTheRunsMusicFromTheFirstFrameAndLeavesTheNullDeviceBehind) {
    Debug::SetEcho(false);
    // A name of this process's own: other test runs may be writing theirs at the same time.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("torim-render-audio-" + std::to_string(getpid()) + ".wav")).string();
    RunOptions o;
    o.seconds = 2;
    o.level = 10;
    o.dataDir = kMemoryStore;
    RunSummary s;
    std::string error;
    ASSERT_TRUE(RenderAudio(o, path, s, error)) << error;
    const std::vector<int16_t> wav = ReadWav(path);
    // 2 seconds * 2 channels * 48000 = 192000 samples.
    ASSERT_EQ(wav.size(), 2u * 2 * 48000) << "two seconds of stereo";
    // 4800 samples per channel are a tenth of a second. Sound this early shows that the start of
    // the music was not cut off.
    EXPECT_GT(Rms(wav, 0, 2 * 4800), 0.01) << "music in the first tenth of a second";
    EXPECT_GT(Rms(wav, wav.size() - 2 * 4800, wav.size()), 0.01);
    EXPECT_FALSE(Audio::Get().audible()) << "the process is back on the null device";
    std::filesystem::remove(path);
}

TEST(RenderAudio, AFileThatCannotBeWrittenIsAnError) {
    Debug::SetEcho(false);
    RunOptions o;
    o.seconds = 1;
    o.dataDir = kMemoryStore;
    RunSummary s;
    std::string error;
    // The folder does not exist, so the file cannot be created; the error has to name the path.
    EXPECT_FALSE(RenderAudio(o, "/nonexistent-folder/out.wav", s, error));
    EXPECT_NE(error.find("/nonexistent-folder/out.wav"), std::string::npos);
    EXPECT_FALSE(Audio::Get().audible());
}

}  // namespace
