#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "audio/AudioCrushFilter.h"

namespace {

// Frame i is (i / 1000, -i / 1000): every frame differs from its neighbours.
std::vector<float> Ramp(int frames) {
    std::vector<float> b(static_cast<size_t>(2 * frames));
    for (int i = 0; i < frames; ++i) {
        b[static_cast<size_t>(2 * i)] = static_cast<float>(i) / 1000.0f;
        b[static_cast<size_t>(2 * i + 1)] = -static_cast<float>(i) / 1000.0f;
    }
    return b;
}

// Every frame equals the frame at the start of its hold, at the given depth.
void ExpectHeld(const std::vector<float>& in, const std::vector<float>& out, int hold, float q) {
    for (size_t f = 0; f < out.size() / 2; ++f) {
        const size_t from = f - f % static_cast<size_t>(hold);
        for (size_t c = 0; c < 2; ++c)
            EXPECT_FLOAT_EQ(out[2 * f + c], std::nearbyint((in[2 * from + c] + 1) * q) / q - 1) << f;
    }
}

TEST(AudioCrushFilter, HoldFollowsTheCrush) {
    struct Case {
        float crush;
        int hold;
    };
    for (const Case c : {Case{0, 3}, Case{0.5f, 6}, Case{0.75f, 12}, Case{1, 48000}}) {
        AudioCrushFilter f;
        f.Crush = c.crush;
        const std::vector<float> in = Ramp(60);
        std::vector<float> out = in;
        f.OnAudioFilterRead(out.data(), static_cast<int>(out.size()), 2);
        EXPECT_EQ(f.hold(), c.hold) << c.crush;
        ExpectHeld(in, out, c.hold, 16777215.0f);
    }
}

TEST(AudioCrushFilter, HoldingRestartsWithEachBuffer) {
    AudioCrushFilter f;
    f.Crush = 0.5f;  // hold 6
    for (int buffer = 0; buffer < 2; ++buffer) {
        const std::vector<float> in = Ramp(8);  // the second hold is cut short at the buffer's end
        std::vector<float> out = in;
        f.OnAudioFilterRead(out.data(), 16, 2);
        ExpectHeld(in, out, 6, 16777215.0f);
    }
}

TEST(AudioCrushFilter, BitDepthZeroIsRaisedToOne) {
    AudioCrushFilter f;
    f.BitDepth = 0;
    // Held frames sit at 0, 3, 6, ...; halves go to the even neighbour: -0.5 -> -1, 0.5 -> 1.
    const float at[] = {-1.0f, -0.5f, -0.2f, 0.0f, 0.3f, 0.5f, 1.0f};
    const float expected[] = {-1, -1, 0, 0, 0, 1, 1};
    std::vector<float> b;
    for (float v : at)
        for (int k = 0; k < 3; ++k) b.insert(b.end(), {v, -v});
    f.OnAudioFilterRead(b.data(), static_cast<int>(b.size()), 2);
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(b[6 * i], expected[i]) << at[i];
        EXPECT_EQ(b[6 * i + 1], -expected[i]) << at[i];
    }
    for (float s : b) EXPECT_TRUE(s == -1 || s == 0 || s == 1) << s;
}

TEST(AudioCrushFilter, OddBufferStopsAtTheLastWholeFrame) {
    AudioCrushFilter f;
    // Exactly 7 values on the heap: a read of an eighth is caught by the sanitizer build.
    std::vector<float> b = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f};
    f.OnAudioFilterRead(b.data(), 7, 2);
    EXPECT_FLOAT_EQ(b[4], 0.1f);  // frames 0..2 hold frame 0
    EXPECT_FLOAT_EQ(b[5], 0.2f);
    EXPECT_FLOAT_EQ(b[6], 0.7f);  // the half frame is left alone
    std::vector<float> one = {0.25f};
    f.OnAudioFilterRead(one.data(), 1, 2);
    EXPECT_FLOAT_EQ(one[0], 0.25f);
}

TEST(AudioCrushFilter, CrushOutsideItsRangeOrNaNIsTakenAtItsEnds) {
    struct Case {
        float crush;
        int hold;
    };
    for (const Case c : {Case{-3, 3}, Case{std::numeric_limits<float>::quiet_NaN(), 3}, Case{7, 48000}}) {
        AudioCrushFilter f;
        f.Crush = c.crush;
        std::vector<float> b = Ramp(10);
        f.OnAudioFilterRead(b.data(), 20, 2);
        EXPECT_EQ(f.hold(), c.hold) << c.crush;
        for (float s : b) EXPECT_TRUE(std::isfinite(s));
    }
}

}  // namespace
