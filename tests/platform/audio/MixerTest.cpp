/*
 * Drives a Mixer through its public calls and checks either the sound it makes or the clocks it
 * reports. Sound tests play a generated tone, take interleaved stereo from Render and measure it
 * with Rms and Frequency; clock tests use silent clips and move time with Advance, which is given
 * only a number of frames. Sources are handles that need a clip before Play, while one-shots take
 * a clip directly and show up in voicesPlaying. The last test renders on one thread while another
 * changes the same mixer.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

#include "platform/audio/Mixer.h"
#include "platform/audio/NullAudioDevice.h"
#include "AudioTestSignals.h"

using namespace AudioTestSignals;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A mixer playing `clip` on one source from the start.
struct Playing {
    Mixer mixer;
    int source = -1;
    // The clip is set before Play. Looping is the default so that a test may render past the
    // clip's end without running into silence.
    explicit Playing(std::shared_ptr<const AudioClip> clip, bool loop = true) {
        source = mixer.AcquireSource();
        mixer.SetClip(source, std::move(clip));
        mixer.SetLoop(source, loop);
        mixer.Play(source);
    }
};

struct LowPassCase {
    double toneHz, cutoffHz;
    // Linear ratios, not decibels: 1 leaves the tone as it was, and about 0.707 is the -3 dB
    // point.
    double minGain, maxGain;  // output RMS over input RMS
};

class MixerLowPass : public ::testing::TestWithParam<LowPassCase> {};

TEST_P(MixerLowPass, PassesBelowAndDampsAboveTheCutoff) {
    const LowPassCase c = GetParam();
    Playing p(Sine(c.toneHz, 1.0, 2));
    p.mixer.SetLowPass(p.source, true, static_cast<float>(c.cutoffHz));
    const std::vector<float> out = Render(p.mixer, 0.5);
    // After the first 0.1 s the filter has settled.
    const double gain = Rms(out, 0, 4800) / (0.5 / std::sqrt(2.0));
    // The clip's amplitude is 0.5, so its RMS is 0.354. At the cutoff an output RMS of about 0.25
    // gives a gain of 0.707, inside 0.66 to 0.75.
    EXPECT_GE(gain, c.minGain);
    EXPECT_LE(gain, c.maxGain);
}

INSTANTIATE_TEST_SUITE_P(Tones, MixerLowPass,
                         ::testing::Values(LowPassCase{200, 1500, 0.97, 1.03},    // well below passes
                                           LowPassCase{1500, 1500, 0.66, 0.75},   // -3 dB at the cutoff
                                           LowPassCase{12000, 1500, 0.0, 0.03},   // well above is damped
                                           LowPassCase{12000, 22000, 0.95, 1.05}  // the open filter keeps it
                                           ));

TEST(Mixer, CutoffMovedWhilePlayingTakesEffectWithoutAStep) {
    Playing p(Sine(6000, 2.0, 2));
    p.mixer.SetLowPass(p.source, true, 22000);
    const std::vector<float> open = Render(p.mixer, 0.2);
    p.mixer.SetLowPass(p.source, true, 1500);
    const std::vector<float> closed = Render(p.mixer, 0.2);
    // Both measurements skip 4800 frames, so the second one leaves out the glide and sees only the
    // settled filter.
    EXPECT_GT(Rms(open, 0, 4800), 0.3);
    EXPECT_LT(Rms(closed, 0, 4800), 0.05);
    // The glide: no sample of the switch jumps further than the tone itself swings.
    float worst = 0;
    // Steps by two floats to compare left samples with left samples, over the first 2400 frames
    // (0.05 s) after the switch.
    for (size_t i = 2; i < 2 * 2400; i += 2) worst = std::max(worst, std::fabs(closed[i] - closed[i - 2]));
    // At 48000 frames a second a 6000 Hz tone has 8 samples a period, so at amplitude 0.5
    // neighbours differ by at most 2 * 0.5 * sin(pi / 8) = 0.38. The limit sits a little above
    // that.
    EXPECT_LT(worst, 0.5f);
}

TEST(Mixer, PitchResamples) {
    for (float pitch : {0.95f, 1.0f, 1.5f}) {
        // At pitch 1.5 one second of output uses 1.5 s of the clip, so 2 s of tone keeps the loop
        // point out of the measurement.
        Playing p(Sine(1000, 2.0));
        p.mixer.SetPitch(p.source, pitch);
        EXPECT_NEAR(Frequency(Render(p.mixer, 1.0)), 1000.0 * pitch, 0.5) << pitch;
    }
}

TEST(Mixer, PanSetsTheChannelLevels) {
    struct Case {
        float pan;
        double left, right;
    };
    const double mono = 0.5 / std::sqrt(2.0);  // RMS of the clip
    // The expected gains are the cosine and sine of (pan + 1) * pi / 4, whose squares add up to 1,
    // so the total power stays the same across the pan. Pan 0.5 gives 3 * pi / 8: 0.383 left and
    // 0.924 right.
    for (const Case c : {Case{-1, 1, 0}, Case{0, std::sqrt(0.5), std::sqrt(0.5)}, Case{1, 0, 1},
                         Case{0.5f, std::cos(3 * M_PI / 8), std::sin(3 * M_PI / 8)}}) {
        Mixer m;
        m.PlayOneShot(Sine(1000, 1.0), 1, 1, c.pan);
        const std::vector<float> out = Render(m, 0.5);
        EXPECT_NEAR(Rms(out, 0), c.left * mono, 1e-3) << c.pan;
        EXPECT_NEAR(Rms(out, 1), c.right * mono, 1e-3) << c.pan;
    }
}

TEST(Mixer, BadPitchOrCutoffNeverSilencesForGoodNorMakesNaN) {
    for (float bad : {0.0f, -1.0f, kNaN, std::numeric_limits<float>::infinity()}) {
        // One second of 440 Hz holds whole periods, so the loop joins without a click that could
        // upset the frequency count.
        Playing p(Sine(440, 1.0, 2));
        p.mixer.SetLowPass(p.source, true, 5000);
        p.mixer.SetPitch(p.source, bad);
        p.mixer.SetLowPass(p.source, true, bad);
        // ASSERT ends the test at the first bad sample instead of reporting thousands of them.
        for (float s : Render(p.mixer, 0.2)) ASSERT_TRUE(std::isfinite(s)) << bad;
        p.mixer.SetPitch(p.source, 1);
        p.mixer.SetLowPass(p.source, true, 5000);
        Render(p.mixer, 0.1);  // the cutoff glides back up
        const std::vector<float> after = Render(p.mixer, 0.2);
        EXPECT_GT(Rms(after, 0), 0.3) << bad;
        EXPECT_NEAR(Frequency(after), 440, 1) << bad;
    }
}

TEST(Mixer, SeekReadsAsDoneBeforeTheAudioThreadTakesIt) {
    Playing p(AudioClip::Silent(Mixer::SampleRate, 2, 10 * Mixer::SampleRate));
    p.mixer.SetTime(p.source, 3.5);
    // No frame has passed since SetTime, so GetTime has to answer with the requested position and
    // not with the last one played.
    EXPECT_DOUBLE_EQ(p.mixer.GetTime(p.source), 3.5);
    p.mixer.Advance(Mixer::SampleRate / 2);
    EXPECT_DOUBLE_EQ(p.mixer.GetTime(p.source), 4.0);
    p.mixer.Stop(p.source);
    // Stop also rewinds, and this too must show before the clocks move again.
    EXPECT_DOUBLE_EQ(p.mixer.GetTime(p.source), 0.0);
    EXPECT_FALSE(p.mixer.IsPlaying(p.source));
}

TEST(Mixer, EverySourceShowsItsOwnChangesWhetherPlayingOrNot) {
    Mixer m;
    const auto clip = AudioClip::Silent(Mixer::SampleRate, 2, 10 * Mixer::SampleRate);
    const int playing = m.AcquireSource(), paused = m.AcquireSource(), idle = m.AcquireSource();
    for (int s : {playing, paused, idle}) m.SetClip(s, clip);
    m.Play(playing);
    m.Play(paused);
    m.Advance(Mixer::SampleRate);
    m.Stop(paused);
    m.SetTime(paused, 2.5);
    // The playing source reaches 1.0 + 3 * 0.5 = 2.5 s by moving, the same figure the stopped one
    // holds from its seek.
    for (int f = 0; f < 3; ++f) m.Advance(Mixer::SampleRate / 2);
    EXPECT_DOUBLE_EQ(m.GetTime(playing), 2.5);
    EXPECT_TRUE(m.IsPlaying(playing));
    EXPECT_DOUBLE_EQ(m.GetTime(paused), 2.5) << "sought while stopped, and still there";
    EXPECT_FALSE(m.IsPlaying(paused));
    EXPECT_DOUBLE_EQ(m.GetTime(idle), 0.0);
    m.SetTime(idle, 7.0);
    m.Advance(Mixer::SampleRate / 2);
    EXPECT_DOUBLE_EQ(m.GetTime(idle), 7.0);
    m.Reset();
    m.Advance(1);
    // Taken after the reset, so it must show none of the positions, such as 2.5 or 7.0, that
    // sources held before.
    const int again = m.AcquireSource();
    m.Advance(1);
    EXPECT_DOUBLE_EQ(m.GetTime(again), 0.0) << "a reset shows every source cleared";
    EXPECT_FALSE(m.IsPlaying(again));
}

TEST(Mixer, StaleHandleDoesNotReachTheSlotsNextOwner) {
    Mixer m;
    const int old = m.AcquireSource();
    m.ReleaseSource(old);
    const int now = m.AcquireSource();
    m.SetClip(now, AudioClip::Silent(Mixer::SampleRate, 1, Mixer::SampleRate));
    m.Play(now);
    // Both calls use the handle after its release, and neither may stop or free the source
    // acquired since.
    m.Stop(old);
    m.ReleaseSource(old);
    EXPECT_TRUE(m.IsPlaying(now));
}

TEST(Mixer, VoicePoolStealsTheVoiceNearestItsEnd) {
    Mixer m;
    const auto longClip = Sine(300, 2.0), shortClip = Sine(300, 0.1);
    for (int i = 0; i < Mixer::MaxVoices; ++i) m.PlayOneShot(longClip, 0.01f, 1, 0);
    m.Advance(Mixer::SampleRate / 2);
    EXPECT_EQ(m.voicesPlaying(), Mixer::MaxVoices);
    // The pool is full and each long voice has 1.5 s left, so this one can only play by taking a
    // voice over. Had it been turned away, the count below would still be MaxVoices.
    m.PlayOneShot(shortClip, 0.01f, 1, 0);
    m.Advance(Mixer::SampleRate / 5);  // the short one has ended; one long one was given up for it
    EXPECT_EQ(m.voicesPlaying(), Mixer::MaxVoices - 1);
}

// The voices shown to the game are published only when one starts or ends;
// each way of moving the clocks must still show every change.
class MixerVoiceCount : public ::testing::TestWithParam<bool> {
protected:
    // Moves the mixer's clocks by rendering sound or by advancing alone, as the case says.
    void Pass(Mixer& m, double seconds) const {
        // Render cuts the frame count down to a whole number while the other branch rounds it, so
        // the two may differ by a frame for some durations. Tests with tight time limits should
        // use lengths such as 0.125 s that make whole frames.
        if (GetParam())
            Render(m, seconds);
        else
            m.Advance(static_cast<int>(std::lround(seconds * Mixer::SampleRate)));
    }
};

TEST_P(MixerVoiceCount, FollowsVoicesStartingAndEnding) {
    Mixer m;
    const auto clip = Sine(300, 0.1);
    Pass(m, 0.01);
    EXPECT_EQ(m.voicesPlaying(), 0);
    m.PlayOneShot(clip, 0.01f, 1, 0);
    m.PlayOneShot(clip, 0.01f, 1, 0);
    Pass(m, 0.05);
    EXPECT_EQ(m.voicesPlaying(), 2);
    Pass(m, 0.1);
    EXPECT_EQ(m.voicesPlaying(), 0) << "both ended";
    m.PlayOneShot(clip, 0.01f, 1, 0);
    Pass(m, 0.01);
    EXPECT_EQ(m.voicesPlaying(), 1);
    m.Reset();
    Pass(m, 0.01);
    EXPECT_EQ(m.voicesPlaying(), 0) << "stopped by the reset";
    // The first voice ends before the second: the one left behind a free
    // voice still moves on, and a new one takes the free voice in front.
    m.PlayOneShot(Sine(300, 0.05), 0.01f, 1, 0);
    m.PlayOneShot(Sine(300, 0.2), 0.01f, 1, 0);
    // The 0.05 s voice is over and the 0.2 s one has 0.1 s left. After the next 0.02 s both it and
    // the new 0.1 s voice have 0.08 s to go, so the final 0.12 s ends both.
    Pass(m, 0.1);
    EXPECT_EQ(m.voicesPlaying(), 1);
    m.PlayOneShot(clip, 0.01f, 1, 0);
    Pass(m, 0.02);
    EXPECT_EQ(m.voicesPlaying(), 2);
    Pass(m, 0.12);
    EXPECT_EQ(m.voicesPlaying(), 0) << "the voice behind the free one ended too";
}

// A source that ran to its end, or was stopped, moves on again when played
// again, beside one that never stopped.
TEST_P(MixerVoiceCount, SourcesThatEndedPlayAgain) {
    Mixer m;
    const int shortOne = m.AcquireSource(), longOne = m.AcquireSource();
    m.SetClip(shortOne, AudioClip::Silent(Mixer::SampleRate, 2, Mixer::SampleRate / 4));
    m.SetClip(longOne, AudioClip::Silent(Mixer::SampleRate, 2, 10 * Mixer::SampleRate));
    m.Play(shortOne);
    m.Play(longOne);
    Pass(m, 0.5);
    EXPECT_FALSE(m.IsPlaying(shortOne)) << "ran to its end";
    // Running out leaves the position at the clip's end, unlike Stop, which returns it to 0; hence
    // the seek before playing again.
    EXPECT_NEAR(m.GetTime(shortOne), 0.25, 1e-6);
    m.SetTime(shortOne, 0);
    m.Play(shortOne);
    m.Stop(longOne);
    Pass(m, 0.125);
    EXPECT_TRUE(m.IsPlaying(shortOne));
    EXPECT_NEAR(m.GetTime(shortOne), 0.125, 1e-6);
    EXPECT_NEAR(m.GetTime(longOne), 0.0, 1e-6);
    m.Play(longOne);
    Pass(m, 0.25);
    EXPECT_NEAR(m.GetTime(longOne), 0.25, 1e-6);
    // It had played 0.125 s of its 0.25 s clip, and another 0.25 s takes it past the end.
    EXPECT_FALSE(m.IsPlaying(shortOne));
}

INSTANTIATE_TEST_SUITE_P(Clocks, MixerVoiceCount, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Rendered" : "Advanced"; });

struct ClockCase {
    float pitch;
    bool loop;
    double seconds;   // real time that passes
    // Counted in clip time: 4 s at pitch 0.95 gives 3.8, and 12 s of a looping 10 s clip gives 2.
    double expected;  // position afterwards
    bool playing;
};

class NullDeviceClock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(NullDeviceClock, AdvancesTheMusicClockWithRealTime) {
    const ClockCase c = GetParam();
    Playing p(AudioClip::Silent(Mixer::SampleRate, 2, 10 * Mixer::SampleRate), c.loop);
    p.mixer.SetPitch(p.source, c.pitch);
    // Declared after the mixer it is started with, so it is destroyed first.
    NullAudioDevice device;
    device.Start(p.mixer);
    const int frames = static_cast<int>(std::lround(c.seconds * 60));
    for (int f = 0; f < frames; ++f) device.Update(1.0f / 60.0f);
    EXPECT_NEAR(p.mixer.GetTime(p.source), c.expected, 1e-3);
    EXPECT_EQ(p.mixer.IsPlaying(p.source), c.playing);
    device.Stop();
}

INSTANTIATE_TEST_SUITE_P(Cases, NullDeviceClock,
                         ::testing::Values(ClockCase{1, true, 2.5, 2.5, true}, ClockCase{0.95f, true, 4, 3.8, true},
                                           ClockCase{1, true, 12, 2, true},     // loops at the clip's end
                                           ClockCase{1, false, 12, 10, false}   // or stops there
                                           ));

// A filter that counts its calls; it is kept alive until the audio thread is done with it.
struct CountingFilter : AudioStreamFilter {
    // Not owned: the counter has to outlive the last filter call, which the test ensures by
    // joining the audio thread before it returns.
    std::atomic<int>* calls;
    explicit CountingFilter(std::atomic<int>* c) : calls(c) {}
    // Works in place on n floats, halving each, so finite input stays finite.
    void OnAudioFilterRead(float* data, int n, int) override {
        calls->fetch_add(1);
        for (int i = 0; i < n; ++i) data[i] *= 0.5f;
    }
};

TEST(Mixer, GameAndAudioThreadsNeverWaitForEachOther) {
    Mixer m;
    const int src = m.AcquireSource();
    m.SetClip(src, Sine(440, 1.0, 2));
    m.SetLoop(src, true);
    m.Play(src);
    std::atomic<bool> stop{false};
    std::atomic<int> calls{0};
    std::atomic<bool> finite{true};
    std::thread audio([&] {
        std::vector<float> buf(1024);
        while (!stop.load()) {
            m.Render(buf.data(), 512);
            // The flag only ever goes from true to false, so one bad sample in any buffer is
            // remembered until the end.
            for (float s : buf)
                if (!std::isfinite(s)) finite = false;
        }
    });
    const auto clip = Sine(880, 0.05);
    for (int i = 0; i < 3000; ++i) {
        // The values sweep pitch from 0.5 to 1.4, cutoff from 500 to 20499 Hz and seeks from 0 to
        // 0.99 s, which stays inside the one-second clip.
        m.SetPitch(src, 0.5f + static_cast<float>(i % 10) * 0.1f);
        m.SetLowPass(src, true, static_cast<float>(500 + (i * 37) % 20000));
        if (i % 7 == 0) m.SetTime(src, (i % 100) * 0.01);
        if (i % 5 == 0) m.PlayOneShot(clip, 0.2f, 1, 0);
        if (i % 50 == 0) m.AddFilter(AudioBus::Music, std::make_shared<CountingFilter>(&calls));
        // src is not renewed here, so later turns go on using a handle from before the reset while
        // the audio thread renders.
        if (i % 50 == 25) m.Reset(), m.AcquireSource();
        (void)m.GetTime(src);
        m.CollectRetired();
    }
    stop = true;
    audio.join();
    // Must come after the join, when no Render call can still be running.
    m.AudioThreadStopped();
    EXPECT_TRUE(finite.load());
}

}  // namespace
