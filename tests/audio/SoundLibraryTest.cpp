/*
 * Drives the sound library through real game runs and checks where its music starts, loops and
 * resumes, and how mute, cutoff, pitch, pan and volumes respond. Most tests start a run, set a
 * flag, a position or a stored value, let frames or physics steps pass, and then read the result
 * from the library, its music source or the mixer. The library, the mixer and the key-value store
 * are reached through global access points, so settings that must hold from the start are stored
 * before the run begins.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "audio/SoundLibrary.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/KeyValueStore.h"
#include "progress/Points_Manager.h"
#include "scenes/GameScene.h"
#include "support/GameFixture.h"
#include "world/WORLD.h"

namespace {

class SoundLibraryTest : public GameTest {
protected:
    // Looked up at each call, so a test sees the current library even after a scene load; the
    // instance must exist by then, as nothing here checks for null.
    SoundLibrary& lib() const { return *SoundLibrary::instance; }
    AudioSource& music() const { return *SoundLibrary::instance->Music; }
    // A running count: tests take a reading first and compare against it, never against an
    // absolute number.
    int64_t oneShots() const { return Audio::Get().mixer().oneShotsPlayed(); }
};

// Levels 5 and 6 sit on either side of the change. Comparing whole sets catches both a point that
// should not be drawn and one that never is; the values must match the library's floats exactly.
TEST(SoundLibraryStart, PointsOpenByLevel) {
    struct Case {
        int level;
        std::set<float> points;
    };
    const std::set<float> early = {0, 26, 41.168f, 54.888f};
    std::set<float> all = early;
    all.insert({82.3f, 94.5f});
    for (const Case& c : {Case{0, early}, Case{5, early}, Case{6, all}, Case{24, all}}) {
        // A fixed seed keeps the 400 draws the same from run to run.
        Random r(3);
        std::set<float> seen;
        for (int i = 0; i < 400; ++i) seen.insert(SoundLibrary::StartPoint(c.level, r));
        EXPECT_EQ(seen, c.points) << "level " << c.level;
    }
}

TEST_F(SoundLibraryTest, MusicStartsAtAStartPointAndItsClockRunsWithoutADevice) {
    RunSetup s;
    s.level = 12;
    StartRun(s);
    ASSERT_NE(SoundLibrary::instance, nullptr);
    // Read before any frame passes, so the exact comparison with the start points below can hold.
    const float start = music().time();
    bool known = false;
    for (float p : SoundLibrary::StartPoints) known = known || p == start;
    EXPECT_TRUE(known) << start;
    EXPECT_TRUE(music().isPlaying());
    Frames(120);
    EXPECT_NEAR(music().time(), start + 2.0f, 0.01f) << "two seconds of real time on the null device";
}

struct LoopCase {
    int level;
    bool tutorial;
    float at;     // position put before one physics step
    bool rewound; // the step sends it back to 0
};

// Takes the run helpers from the fixture and GetParam from the interface, which adds no second
// Test base.
class SoundLibraryLoops : public SoundLibraryTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(SoundLibraryLoops, LoopRulesByLevelAndTutorial) {
    const LoopCase c = GetParam();
    RunSetup s;
    s.level = c.level;
    // A total score of 0 brings the tutorial on and 1000 keeps it off; the assertion after the
    // start confirms it before the loop rule is tried.
    s.totalScore = c.tutorial ? 0 : 1000;
    StartRun(s);
    ASSERT_EQ(WORLD::Tutorial, c.tutorial);
    music().SetTime(c.at);
    Steps(1);
    // A rewound track may already have moved on a little within the step, hence below 0.1 rather
    // than exactly 0.
    if (c.rewound)
        EXPECT_LT(music().time(), 0.1f);
    else
        EXPECT_GT(music().time(), c.at);
}

INSTANTIATE_TEST_SUITE_P(Cases, SoundLibraryLoops,
                         ::testing::Values(LoopCase{4, false, 82.25f, true},   // low levels hear the first part only
                                           LoopCase{4, false, 82.1f, false},
                                           LoopCase{5, false, 82.25f, false},  // level 5 runs past, without the late starts
                                           LoopCase{0, true, 6.7f, true},      // the tutorial loops its opening phrase
                                           LoopCase{0, true, 6.5f, false},
                                           LoopCase{10, true, 6.7f, true}));

// A hit takes 0.125 s off: 5 becomes 4.875, while 0.1 would become -0.025 and is held at 0. No
// frame passes in between, so the clock adds nothing.
TEST_F(SoundLibraryTest, HitJumpsBackButNotBelowZero) {
    StartRun();
    music().SetTime(5);
    lib().PlayerHit();
    EXPECT_FLOAT_EQ(music().time(), 4.875f);
    music().SetTime(0.1f);
    lib().PlayerHit();
    EXPECT_FLOAT_EQ(music().time(), 0);
}

TEST_F(SoundLibraryTest, MuteStopsAndStoresAndUnmuteGoesOnWhereItWas) {
    StartRun();
    music().SetTime(30);
    Frames(30);
    const float at = music().time();
    EXPECT_TRUE(lib().DoMute());
    // The fallback is the opposite of the expected value, here and after unmuting, so a key that
    // was never stored fails the check.
    EXPECT_EQ(KeyValueStore::Global().GetInt(WORLD::MyPP::MusicMute, 0), 1);
    EXPECT_FALSE(music().isPlaying());
    const int64_t shots = oneShots();
    lib().PlaySound(SoundLibrary::SoundType::PlayerHitSound, {0, 0});
    lib().PlaySoundSimpleEnemy({0, 0});
    EXPECT_EQ(oneShots(), shots) << "muted effects stay silent";
    // A second of muted frames must not move the position that unmuting returns to.
    Frames(60);
    EXPECT_FALSE(lib().DoMute());
    EXPECT_EQ(KeyValueStore::Global().GetInt(WORLD::MyPP::MusicMute, 1), 0);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_FLOAT_EQ(music().time(), at);
}

TEST_F(SoundLibraryTest, StartingMutedLeavesTheMusicOffUntilUnmutedAtZero) {
    // Stored before the run starts, so that the library comes up muted.
    KeyValueStore::Global().SetInt(WORLD::MyPP::MusicMute, 1);
    StartRun();
    EXPECT_TRUE(lib().Mute);
    EXPECT_FALSE(music().isPlaying());
    Frames(30);
    EXPECT_FALSE(lib().DoMute());
    EXPECT_TRUE(music().isPlaying());
    EXPECT_FLOAT_EQ(music().time(), 0);
}

TEST_F(SoundLibraryTest, OneLibrarySurvivesSceneLoadsAndTheMusicGoesOn) {
    StartRun();
    SoundLibrary* first = SoundLibrary::instance;
    // 10 lies well away from the start points, so a restarted track could not pass for one that
    // went on to about 10.5.
    music().SetTime(10);
    Frames(30);
    Restart();
    EXPECT_EQ(SoundLibrary::instance, first);
    EXPECT_NEAR(music().time(), 10.5f + kFrame, 0.02f) << "no restart of the track";
    EXPECT_TRUE(music().isPlaying());
}

TEST_F(SoundLibraryTest, TheTitlesMusicPlaysOnIntoTheRun) {
    Scenes::RegisterAll();
    SceneManager::Get().LoadSceneNow(Scenes::MainMenu);
    SoundLibrary* first = SoundLibrary::instance;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(music().isPlaying());
    Frames(30);
    const float at = music().time();
    StartRun();
    EXPECT_EQ(SoundLibrary::instance, first);
    EXPECT_NEAR(music().time(), at, 0.01f);
    EXPECT_TRUE(music().isPlaying());
}

// The flag sets the direction and the frames do the sliding. Over 180 frames the cutoff may pause
// but not rise, and it ends close to 1500 without passing below it; the way back is likewise
// checked for coming near 22000, not for reaching it.
TEST_F(SoundLibraryTest, GameOverSlidesTheCutoffDownAndARevivesBackUp) {
    StartRun();
    EXPECT_EQ(lib().currCutoff(), 22000);
    lib().GoLowPass = true;
    int last = lib().currCutoff();
    for (int f = 0; f < 180; ++f) {
        Frames(1);
        ASSERT_LE(lib().currCutoff(), last);
        last = lib().currCutoff();
    }
    EXPECT_LT(lib().currCutoff(), 1600);
    EXPECT_GE(lib().currCutoff(), 1500);
    lib().GoLowPass = false;
    RunFor(3);
    EXPECT_GT(lib().currCutoff(), 21900);
}

// No frame runs between call and check, unlike the gradual slide at game over.
TEST_F(SoundLibraryTest, PauseMuffleIsAtOnce) {
    StartRun();
    lib().ChangeLowPassToLow();
    EXPECT_EQ(lib().currCutoff(), 1500);
    lib().ChangeLowPassToHi();
    EXPECT_EQ(lib().currCutoff(), 22000);
}

TEST_F(SoundLibraryTest, SlowTimeLowersTheMusicPitchAndBack) {
    StartRun();
    lib().GoPitch = true;
    RunFor(4);
    EXPECT_NEAR(lib().currPitch(), 0.95f, 0.002f);
    EXPECT_FLOAT_EQ(music().pitch(), lib().currPitch());
    const float before = music().time();
    Frames(60);
    EXPECT_NEAR(music().time() - before, lib().currPitch(), 0.01f) << "a second of real time plays 0.95 s of the track";
    lib().GoPitch = false;
    RunFor(4);
    EXPECT_NEAR(lib().currPitch(), 1.0f, 0.002f);
}

// Pan is the viewport x less one half: the edges at 0 and 1 give -0.5 and 0.5, and x = 5 would
// give 4.5 but is held at 1.
TEST_F(SoundLibraryTest, PanFollowsTheFirstCamerasView) {
    StartRun();
    Frames(1);
    const Camera& cam = camera(0);
    const Vector3 left = cam.ViewportToWorldPoint({0, 0.5f, 0});
    const Vector3 right = cam.ViewportToWorldPoint({1, 0.5f, 0});
    const Vector3 far = cam.ViewportToWorldPoint({5, 0.5f, 0});
    EXPECT_NEAR(SoundLibrary::GetPan(left.xy()), -0.5f, 1e-4f);
    EXPECT_NEAR(SoundLibrary::GetPan(right.xy()), 0.5f, 1e-4f);
    EXPECT_NEAR(SoundLibrary::GetPan(cam.transform()->position().xy()), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(SoundLibrary::GetPan(far.xy()), 1.0f);
}

TEST_F(SoundLibraryTest, EffectsPlayByKindAndNothingForAnUnknownKind) {
    StartRun();
    const int64_t shots = oneShots();
    lib().PlaySound(SoundLibrary::SoundType::PlayerHitSound, {0, 0});
    lib().PlaySound(SoundLibrary::SoundType::EnemyBombSound, {0, 0});
    lib().PlaySoundSimpleEnemy({0, 0});
    EXPECT_EQ(oneShots(), shots + 3);
    // 7 names no known kind, so the count must stay where the three effects left it.
    lib().PlaySound(static_cast<SoundLibrary::SoundType>(7), {0, 0});
    EXPECT_EQ(oneShots(), shots + 3);
}

TEST_F(SoundLibraryTest, TheSettingsVolumesScaleTheMixer) {
    StartRun();
    KeyValueStore::Global().SetFloat(WORLD::MyPP::MusicVolume, 0.3f);
    KeyValueStore::Global().SetFloat(WORLD::MyPP::EffectsVolume, 0.6f);
    Frames(1);
    EXPECT_FLOAT_EQ(Audio::Get().mixer().busVolume(AudioBus::Music), 0.3f);
    EXPECT_FLOAT_EQ(Audio::Get().mixer().busVolume(AudioBus::Effects), 0.6f);
    KeyValueStore::Global().SetString(WORLD::MyPP::MusicVolume, "loud");
    Frames(1);
    EXPECT_FLOAT_EQ(Audio::Get().mixer().busVolume(AudioBus::Music), 1.0f) << "a damaged value reads as the default";

    // A volume out of range is held to it and reported once, not on every frame it stays.
    Debug::SetCapture(true);
    // Drops earlier messages, so that the count covers just the five frames with the volume at 7.
    Debug::ClearCaptured();
    KeyValueStore::Global().SetFloat(WORLD::MyPP::MusicVolume, 7.0f);
    Frames(5);
    const std::string said = Debug::Captured();
    Debug::SetCapture(false);
    EXPECT_FLOAT_EQ(Audio::Get().mixer().busVolume(AudioBus::Music), 1.0f);
    size_t reports = 0;
    for (size_t at = said.find("outside"); at != std::string::npos; at = said.find("outside", at + 1)) ++reports;
    EXPECT_EQ(reports, 1u) << said;

    // Forgetting every value is a change too: both go back to their defaults.
    KeyValueStore::Global().DeleteAll();
    // The effects volume shows the change, going from 0.6 to 1; the music was already held at 1.
    Frames(1);
    EXPECT_FLOAT_EQ(Audio::Get().mixer().busVolume(AudioBus::Effects), 1.0f);
}

}  // namespace
