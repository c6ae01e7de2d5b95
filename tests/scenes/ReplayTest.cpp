/*
 * Records runs to a file, plays them back and requires the same summaries, and the same world hash
 * at each second. The tests go from whole sessions, with pilots, a revive or a person's input,
 * down to the file format with its version, damage and cut ends. Recording and playing share
 * nothing but the file, so whatever a run depends on has to be in it. The fixture gives each test
 * its own folder and the helpers to record, load and play.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "objects/PlayerScript.h"
#include "platform/core/BuildIdentity.h"
#include "platform/core/Log.h"
#include "platform/engine/ReplayFile.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "scenes/HeadlessRun.h"
#include "scenes/Replay.h"
#include "world/WORLD.h"

namespace fs = std::filesystem;

namespace {

class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEcho(false);
        // Process id and test name together keep tests that run at the same time apart. The name
        // of a parameterised test contains a slash, so several folder levels may have to be
        // created.
        folder_ = fs::temp_directory_path() / ("torim-replay-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a broken-off run with the same process id may have left.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string File(const std::string& name) const { return (folder_ / name).string(); }

    // Opened as binary, so that no byte is translated on the way in.
    static std::string Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Write(const std::string& path, const std::string& bytes) {
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete when the function returns.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    // Records the runs the runner plays with `o`; their summaries.
    static std::vector<std::string> Record(RunOptions o, const std::string& path) {
        // The options are a copy; the caller's own stay without a recording path.
        o.record = path;
        std::vector<std::string> out;
        PlayRuns(o, [&](const RunSummary& s) { out.push_back(s.ToJson()); });
        return out;
    }
    // A trial run at a chosen level that keeps nothing.
    static RunOptions Trial(uint64_t seed, int level, double seconds, bool invincible = false) {
        RunOptions o;
        o.seed = seed;
        o.level = level;
        o.seconds = seconds;
        o.invincible = invincible;
        o.dataDir = kMemoryStore;
        return o;
    }
    // Starts from empty options, so everything about the run comes from the file. A failed load is
    // reported as a test failure, and the summaries of an earlier call are dropped.
    static ReplayCheck Play(const std::string& path, std::vector<std::string>& summaries) {
        RunOptions o;
        std::string error;
        EXPECT_TRUE(Replay::Load(path, o, error)) << error;
        summaries.clear();
        return Replay::PlayHeadless(o, [&](const RunSummary& s) { summaries.push_back(s.ToJson()); });
    }
    fs::path folder_;
};

// One kind of run to record and replay. The name becomes part of the test's name, so it must be
// unique and made of letters and digits.
struct RoundTrip {
    const char* name;
    uint64_t seed;
    int level, players;
    Pilot::Kind pilot;
    double seconds;
    int runs;
    bool invincible;
    bool store;  // at the player's own progress (a data folder), not a trial level
};

class ReplayRoundTrip : public ReplayTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(ReplayRoundTrip, PlaysBackToTheSameSummariesAndHashes) {
    const RoundTrip& c = GetParam();
    RunOptions o;
    o.seed = c.seed;
    // -1 stands for the player's own progress; a trial level would leave the stored progress out
    // of the test.
    o.level = c.store ? -1 : c.level;
    o.players = c.players;
    o.pilot = c.pilot;
    o.seconds = c.seconds;
    o.runs = c.runs;
    o.invincible = c.invincible;
    o.dataDir = c.store ? (folder_ / "data").string() : kMemoryStore;
    if (c.store) {
        // Progress from an earlier session, which the replay must start from.
        RunOptions before = o;
        // Two unrecorded runs fill the data folder, so the recorded ones do not begin with an
        // empty store. The recording moves that progress on again, and the replay still has to
        // match.
        before.runs = 2;
        PlayRuns(before, [](const RunSummary&) {});
    }
    const std::vector<std::string> recorded = Record(o, File("r.bin"));
    // One summary for each run asked for; fewer would make the comparison below weaker than
    // intended.
    ASSERT_EQ(recorded.size(), static_cast<size_t>(c.runs));
    std::vector<std::string> played;
    const ReplayCheck check = Play(File("r.bin"), played);
    EXPECT_TRUE(check.exact()) << check.Report();
    // 0 means that no second differed; otherwise it is the number of the first one that did.
    EXPECT_EQ(check.divergedAt, 0);
    EXPECT_FALSE(check.cutShort);
    EXPECT_EQ(played, recorded);
    // Guards against a playback that matches because it hardly played anything.
    EXPECT_GT(check.seconds, 1.0);
}

// Between them the rows cover four pilots, two players, an invincible ball and stored progress.
// The last row's level is not used, since `store` sets it to -1.
INSTANTIATE_TEST_SUITE_P(
    Runs, ReplayRoundTrip,
    ::testing::Values(RoundTrip{"Seed4Level14", 4, 14, 1, Pilot::Kind::Dodge, 60, 1, false, false},
                      RoundTrip{"TwoPlayers", 3, 8, 2, Pilot::Kind::Random, 25, 1, false, false},
                      RoundTrip{"Invincible", 9, 20, 1, Pilot::Kind::Circle, 30, 1, true, false},
                      RoundTrip{"NetworkPilot", 2, 5, 1, Pilot::Kind::Network, 20, 1, false, false},
                      RoundTrip{"OwnProgress", 6, -1, 1, Pilot::Kind::Dodge, 30, 2, false, true}),
    [](const ::testing::TestParamInfo<RoundTrip>& i) { return std::string(i.param.name); });

TEST_F(ReplayTest, ARunWithARevivePlaysBackWithIt) {
    // Runs at level 5 last long enough to be offered a revive; the second offer is taken.
    RunOptions o = Trial(2, 5, 400);
    // One recording holds several runs, since the revive comes only after an earlier offer.
    o.runs = 4;
    const std::vector<std::string> recorded = Record(o, File("r.bin"));
    bool revived = false;
    for (const std::string& s : recorded) revived = revived || s.find("\"revived\":true") != std::string::npos;
    // Without a revive in the recording the rest would pass and prove nothing about it.
    ASSERT_TRUE(revived) << "the case must hold a revive";
    std::vector<std::string> played;
    EXPECT_TRUE(Play(File("r.bin"), played).exact());
    EXPECT_EQ(played, recorded);
}

// A person's session: keys, axes and taps between frames, a pause and its end,
// the screens after a lost run led on by key presses into the next run.
TEST_F(ReplayTest, APersonsInputPlaysBackExactly) {
    // A time limit this long cannot end the session; the loop below decides how long it lasts.
    RunOptions o = Trial(11, 7, 1e12);
    o.pilot = Pilot::Kind::None;
    o.personDriven = true;
    o.record = File("person.bin");
    std::vector<std::string> recorded;
    {
        // The session lives in its own block, so it is destroyed before the recording is read.
        HeadlessSession session(o);
        session.WatchRuns([&](const RunSummary& s) { recorded.push_back(s.ToJson()); });
        const StickAxes axes = PlayerScript::AxesOf(0);
        bool paused = false;
        // 3600 frames are one minute at 60 frames to the second.
        for (int f = 0; f < 3600; ++f) {
            // Steers as a keyboard would (its own source), turning every 40 frames.
            Input::SetAxis(axes.horizontal, (f / 40) % 2 ? 1.0f : -0.5f, 1);
            Input::SetAxis(axes.vertical, (f / 60) % 3 == 0 ? 1.0f : 0.0f, 1);
            // Escape is pressed at frame 200 to pause and at 260 to go on, and let go a frame
            // later each time. Frame 230 lies between the two, where the pause is sampled.
            if (f == 200 || f == 260) Input::SetKey(KeyCode::Escape, true);
            if (f == 201 || f == 261) Input::SetKey(KeyCode::Escape, false);
            if (f == 230) paused = WORLD::IsPause;
            // After a lost run, Return leads through the screens twice a second.
            if (WORLD::IsGameOver) Input::SetKey(KeyCode::Return, f % 30 == 0);
            // A tap every 97 frames, held for three; the odd interval keeps it from falling into
            // step with the turns of the stick.
            if (f % 97 == 0) Input::PushPointer({0, {640, 200}, PointerEvent::Down});
            if (f % 97 == 3) Input::PushPointer({0, {640, 200}, PointerEvent::Up});
            session.StepFrame();
        }
        session.FinishRuns();
        EXPECT_TRUE(paused) << "Escape paused the run";
    }
    ASSERT_GE(recorded.size(), 2u) << "the screens led on into another run";
    std::vector<std::string> played;
    const ReplayCheck check = Play(File("person.bin"), played);
    EXPECT_TRUE(check.exact()) << check.Report();
    EXPECT_EQ(played, recorded);
}

// Replays a recording but disturbs the world during playback, and expects the hash comparison to
// name the second in which that happened.
TEST_F(ReplayTest, AChangedWorldTripsTheGuardAtItsSecond) {
    // An invincible ball, so that it is still in play when it gets its push.
    Record(Trial(4, 10, 8, true), File("r.bin"));
    RunOptions p;
    std::string error;
    ASSERT_TRUE(Replay::Load(File("r.bin"), p, error)) << error;
    HeadlessSession session(p);
    for (int f = 1; f <= 300; ++f) {
        session.StepFrame();
        // In the third second the ball is given a push it never had.
        if (f == 150) WORLD::PlayersS[0]->gameObject()->GetComponent<Rigidbody2D>()->SetVelocity({3, 0});
        // Frames 121 to 180 make up the third second. Its hash is compared at its end, so the push
        // at frame 150 shows up here.
        if (f == 180) {
            EXPECT_EQ(session.player()->divergedAt(), 3);
        }
    }
    // Two more seconds have been played and the ball is still off its recorded course, yet the
    // number must not move on to 4 or 5.
    EXPECT_EQ(session.player()->divergedAt(), 3) << "the first second that differs is kept";
}

TEST_F(ReplayTest, PlaysNothingOfAnotherVersionOrBuild) {
    Record(Trial(1, 2, 3), File("r.bin"));
    std::string bytes = Bytes(File("r.bin"));
    // The version follows the eight bytes of the mark.
    std::string other = bytes;
    // Index 8 is the first byte after the mark, so the reader sees version 2 and must refuse
    // before reading on.
    other[8] = 2;
    ReplayData data;
    std::string error;
    EXPECT_FALSE(ReplayFormat::Read(other, data, error));
    EXPECT_NE(error.find("format version 2"), std::string::npos) << error;

    ASSERT_TRUE(ReplayFormat::Read(bytes, data, error)) << error;
    RunOptions back;
    // The file itself reads well; it is the build name in its header that OptionsFrom has to turn
    // down. With this build's own name the same header is accepted.
    data.header.build = "exe-0000000000000000";
    EXPECT_FALSE(Replay::OptionsFrom(data.header, back, error));
    EXPECT_NE(error.find("another build"), std::string::npos) << error;
    data.header.build = BuildIdentity::Get();
    EXPECT_TRUE(Replay::OptionsFrom(data.header, back, error)) << error;
    EXPECT_EQ(back.level, 2);
}

// A game that dies mid-session leaves a file cut anywhere: it plays up to its
// last whole second. A byte changed inside is damage: nothing is played.
TEST_F(ReplayTest, ACutFilePlaysItsWholeSecondsAndADamagedOneNothing) {
    Record(Trial(8, 12, 10, true), File("r.bin"));
    const std::string bytes = Bytes(File("r.bin"));
    ReplayData whole;
    std::string error;
    ASSERT_TRUE(ReplayFormat::Read(bytes, whole, error)) << error;
    ASSERT_TRUE(whole.complete);
    // Enough whole seconds for each of the cuts below to keep some and lose some.
    ASSERT_GE(whole.seconds.size(), 10u);

    for (double share : {0.3, 0.55, 0.9}) {
        // The cut falls at a share of the bytes, without regard to where a second ends.
        const std::string cut = bytes.substr(0, static_cast<size_t>(static_cast<double>(bytes.size()) * share));
        ReplayData part;
        ASSERT_TRUE(ReplayFormat::Read(cut, part, error)) << share << ": " << error;
        EXPECT_FALSE(part.complete);
        EXPECT_LT(part.seconds.size(), whole.seconds.size());
        Write(File("cut.bin"), cut);
        std::vector<std::string> played;
        const ReplayCheck check = Play(File("cut.bin"), played);
        // A cut recording is still exact in what it holds; the missing end is reported separately.
        EXPECT_TRUE(check.cutShort);
        EXPECT_EQ(check.divergedAt, 0) << "what there is plays as recorded";
        EXPECT_TRUE(check.exact()) << check.Report();
        // Playback must stop with the last whole second and not run on into the part that was
        // lost.
        EXPECT_NEAR(check.seconds, static_cast<double>(part.seconds.size()), 0.05);
    }
    for (const char* what : {"header", "middle"}) {
        std::string damaged = bytes;
        // An exclusive or with a value other than zero is sure to change the byte. One falls into
        // the header and one into the middle of the file, so both need a check of their own.
        damaged[std::string(what) == "header" ? 20 : bytes.size() / 2] ^= 0x5a;
        ReplayData d;
        EXPECT_FALSE(ReplayFormat::Read(damaged, d, error)) << what;
        EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    }
    // Nothing, fewer bytes than the mark, and long enough but with the wrong mark.
    for (const std::string& junk : {std::string(), std::string("TORIM"), std::string("not a replay at all")}) {
        ReplayData d;
        EXPECT_FALSE(ReplayFormat::Read(junk, d, error));
    }
    RunOptions none;
    EXPECT_FALSE(Replay::Load(File("missing.bin"), none, error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

// Frames of every kind of change go through the file and come back alike.
TEST_F(ReplayTest, FramesRoundTripThroughTheFile) {
    // Frame 0 keeps its default values, so a frame in which nothing changed is covered too.
    std::vector<ReplayFrame> frames(7);
    // 0.01667 s is 1667 steps of 10 us. The next one falls between two steps and still has to come
    // back unchanged.
    frames[1].dt = 0.01667f;  // a whole number of 10 us steps
    frames[2].dt = 0.0171234f;  // not one
    frames[2].input.keysChanged = true;
    frames[2].input.keysHeld = 0b101;
    frames[2].input.keysPressed = 0b100;
    frames[3].input.buttonsChanged = true;
    frames[3].input.buttonsPressed = 1u << 7;
    // The same axis appears twice with different sources, 1 and 2; both entries and their order
    // must survive.
    frames[3].input.axes = {{"HorizontalPL1", 1, -0.75f}, {"VerticalPL2", 2, 0.5f}, {"HorizontalPL1", 2, 1.0f}};
    frames[4].input.pointers = {{0, {10.5f, 700}, PointerEvent::Down}, {3, {1, 2}, PointerEvent::Move}};
    frames[4].input.scroll = -2;
    frames[5].focusChanged = true;
    frames[5].focused = false;
    frames[6].screenChanged = true;
    frames[6].width = 800;
    frames[6].height = 1280;
    // Repeats an uneven frame time from earlier in the same second.
    frames[6].dt = frames[2].dt;
    ReplayHeader h;
    h.build = "test";
    h.options = {{"seed", "42"}, {"lang", "fr"}};
    // One whole number, one fraction and one text with a comma in it, so the type of each stored
    // value must come back as well.
    h.store = {{"A", 3}, {"B", 0.25f}, {"C", std::string("x,y")}};
    ReplayWriter w;
    std::string error;
    ASSERT_TRUE(w.Open(File("f.bin"), h, error)) << error;
    // Writes the seven frames as three seconds that differ only in their hash: 100, 101 and 102.
    for (int copy = 0; copy < 3; ++copy) {
        for (const ReplayFrame& f : frames) w.AddFrame(f);
        w.EndSecond(100u + static_cast<uint64_t>(copy));
    }
    w.AddSummary("{\"run\":1}");
    w.Close(7);
    ReplayData d;
    ASSERT_TRUE(ReplayFormat::ReadFile(File("f.bin"), d, error)) << error;
    EXPECT_TRUE(d.complete);
    EXPECT_EQ(d.header.build, "test");
    EXPECT_EQ(d.header.options, h.options);
    EXPECT_EQ(d.header.store, h.store);
    EXPECT_EQ(d.summaries, std::vector<std::string>{"{\"run\":1}"});
    ASSERT_EQ(d.seconds.size(), 3u);
    // 7 frames * 3 seconds.
    EXPECT_EQ(d.frames, 21);
    // One decoder reads the three seconds in their order, so whatever it keeps from one of them
    // must not change the next.
    ReplayDecoder decoder;
    for (int copy = 0; copy < 3; ++copy) {
        std::vector<ReplayFrame> back;
        uint64_t hash = 0;
        ASSERT_TRUE(decoder.Second(d.seconds[static_cast<size_t>(copy)], back, hash));
        EXPECT_EQ(hash, 100u + static_cast<uint64_t>(copy));
        ASSERT_EQ(back.size(), frames.size());
        for (size_t i = 0; i < frames.size(); ++i) {
            const ReplayFrame& a = frames[i];
            const ReplayFrame& b = back[i];
            // Compared for equality and not nearness: a frame time that is off by the last bit
            // could lead a replay away from its recording.
            EXPECT_EQ(a.dt, b.dt) << i;
            EXPECT_EQ(a.input.keysChanged, b.input.keysChanged) << i;
            EXPECT_EQ(a.input.keysHeld, b.input.keysHeld) << i;
            EXPECT_EQ(a.input.keysPressed, b.input.keysPressed) << i;
            EXPECT_EQ(a.input.buttonsPressed, b.input.buttonsPressed) << i;
            EXPECT_EQ(a.input.axes, b.input.axes) << i;
            // An assertion, because the loop below indexes both lists by the length of the first.
            ASSERT_EQ(a.input.pointers.size(), b.input.pointers.size()) << i;
            for (size_t k = 0; k < a.input.pointers.size(); ++k) {
                EXPECT_EQ(a.input.pointers[k].id, b.input.pointers[k].id);
                EXPECT_EQ(a.input.pointers[k].type, b.input.pointers[k].type);
                EXPECT_EQ(a.input.pointers[k].position.x, b.input.pointers[k].position.x);
                EXPECT_EQ(a.input.pointers[k].position.y, b.input.pointers[k].position.y);
            }
            EXPECT_EQ(a.input.scroll, b.input.scroll) << i;
            EXPECT_EQ(a.focusChanged, b.focusChanged) << i;
            EXPECT_EQ(a.focused, b.focused) << i;
            EXPECT_EQ(a.screenChanged, b.screenChanged) << i;
            EXPECT_EQ(a.width, b.width) << i;
            EXPECT_EQ(a.height, b.height) << i;
        }
    }
}

}  // namespace
