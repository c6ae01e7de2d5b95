#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "audio/MusicScore.h"
#include "audio/SoundLibrary.h"
#include "platform/core/Background.h"

namespace {

// True when `t` is where a section of the track begins (or, for ends, finishes).
bool IsSectionStart(double t) {
    for (const MusicScore::Section& s : MusicScore::Sections())
        if (std::fabs(s.start - t) < 1e-4) return true;
    return false;
}
bool IsSectionEnd(double t) {
    for (const MusicScore::Section& s : MusicScore::Sections())
        if (std::fabs(s.end - t) < 1e-4) return true;
    return false;
}

TEST(MusicScore, EveryStartAndLoopPointIsASectionBoundary) {
    for (float p : SoundLibrary::StartPoints) EXPECT_TRUE(IsSectionStart(p)) << p;
    EXPECT_TRUE(IsSectionEnd(SoundLibrary::TutorialLoopEnd));
    EXPECT_TRUE(IsSectionEnd(SoundLibrary::LowLevelLoopEnd));
}

TEST(MusicScore, SectionsRunEndToEndAtOneSteadyTempo) {
    const auto& sections = MusicScore::Sections();
    EXPECT_DOUBLE_EQ(sections.front().start, 0.0);
    EXPECT_NEAR(MusicScore::Length(), 110, 1);
    for (size_t i = 1; i < sections.size(); ++i) EXPECT_DOUBLE_EQ(sections[i].start, sections[i - 1].end) << i;
    // Every section with drums keeps within half a percent of the others'
    // tempo; the opening (no drums) within two and a half.
    const double nominal = 60.0 / 0.36;
    for (const MusicScore::Section& s : sections) {
        if (s.beats == 0) continue;  // the breath of silence between the two parts
        const double bpm = 60.0 * s.beats / (s.end - s.start);
        EXPECT_NEAR(bpm / nominal, 1.0, s.start == 0 ? 0.025 : 0.005) << s.name;
        EXPECT_EQ(s.beats % 2, 0) << s.name << ": sections are whole half bars";
    }
}

// Made in order on one thread (as a page makes it between frames), each stretch going on
// with the sounds the one before left going and the mixdown made stretch by stretch, the
// track is the same to the bit as made at once on threads. Stretches of a few frames cut
// through every long sound, and through the echo's line, many times.
TEST(MusicScore, MadeInOrderInStretchesTheTrackIsTheSameToTheBit) {
    ASSERT_TRUE(BackgroundJob::Threaded());  // so Render below is the desktop's way
    const int rate = 8000;  // the same score and code at a sixth of the work
    const std::shared_ptr<const AudioClip> whole = MusicScore::Render(rate);
    ASSERT_EQ(whole->frames, MusicScore::Frames(rate));
    float peak = 0;
    for (float s : whole->samples) peak = std::max(peak, std::fabs(s));
    ASSERT_EQ(peak, 0.8f);
    for (int stretches : {1, 37, 4400}) {
        MusicScore::Rendering r(rate, stretches, true);
        for (std::function<void()>& piece : r.Pieces()) piece();
        r.Mixdown();
        ASSERT_EQ(r.clip()->samples.size(), whole->samples.size()) << stretches;
        EXPECT_EQ(std::memcmp(r.clip()->samples.data(), whole->samples.data(), whole->samples.size() * sizeof(float)),
                  0)
            << stretches << " stretches";
    }
}

}  // namespace
