// The game as a person starts it: the built binary, its exit status, what it says and what it
// leaves on disk.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameOutput.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/KeyValueStore.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status = -1;  // the exit status; 124 when it had to be stopped
    std::string output;  // standard output and error together
};

// `env` is put before the command as NAME=value words (or "-u NAME" to unset).
Outcome RunGame(const std::string& args, const std::string& env = "", int seconds = 60) {
    // The whole line goes through the shell, so quotes inside `args` are resolved there:
    // --screenshot "" passes an empty argument. A game that hangs is ended by timeout, which then
    // exits with 124.
    const std::string command =
        "env " + env + " timeout " + std::to_string(seconds) + " " + TORIM_BINARY + " " + args + " 2>&1";
    Outcome o;
    FILE* pipe = popen(command.c_str(), "r");
    // The status stays -1, which no test expects, so a failed start cannot pass for a result.
    if (!pipe) return o;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) o.output.append(buffer.data(), n);
    // Called once the output is read to its end, since a game blocked on a full pipe would never
    // exit. A process ended by a signal has no exit status and gives -1.
    const int raw = pclose(pipe);
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return o;
}

// Gives each test a folder of its own, named after the test and the process, so that tests running
// side by side do not share saves.
class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("torim-app-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                 std::to_string(getpid()));
        // Process numbers come round again, so a folder left by an aborted run could have the same
        // name.
        fs::remove_all(root_);
        fs::create_directories(root_ / "home");
    }
    void TearDown() override { fs::remove_all(root_); }
    // A home of its own, so nothing lands in the real one.
    std::string Home() const {
        // Both variables are unset so that a setting on the developer's machine cannot lead the
        // data folder away from this HOME.
        return "-u TORIM_DATA_DIR -u XDG_DATA_HOME HOME=" + (root_ / "home").string();
    }
    fs::path root_;
};

struct BadArgs {
    const char* args;
    const char* said;
};

TEST_F(CommandLine, OptionsThatCannotWorkAreErrors) {
    // The large numbers sit just past integer limits: 4294968576 is 2^32 + 1280 and would pass as
    // a width of 1280 if cut to 32 bits, and 18446744073709551616 is 2^64, one more than a 64-bit
    // seed can hold.
    const BadArgs cases[] = {
        {"--headless --screenshot shot.png", "do not go together"},
        {"--screenshot \"\"", "--screenshot needs a file name"},
        {"--headless --size 4294968576x720", "--size"},
        {"--headless --size 9000x9000", "--size"},
        {"--headless --seed 18446744073709551616", "--seed"},
        {"--headless --seed 123456789012345678901234567890", "--seed"},
        {"--headless --seconds 0x10", "--seconds"},
        {"--headless --pilot autopilot", "none, still, circle, random, dodge, network or path"},
        {"--headless --boss Dragon", "--boss takes Triangle"},
        {"--screenshot shot.png --powerup Laser", "--powerup takes Exp"},
        {"--headless --daily --seed 3", "goes without --seed"},
        {"--headless --daily --level 4", "your own level"},
        {"--replay \"\"", "--replay needs a file name"},
        {"--replay r.bin --screenshot shot.png", "--replay goes with neither"},
        {"--headless --measure-latency", "--measure-latency needs the window"},
    };
    for (const BadArgs& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome o = RunGame(c.args, Home());
        EXPECT_EQ(o.status, 2) << o.output;
        EXPECT_NE(o.output.find(c.said), std::string::npos) << o.output;
    }
    // A refused command line must not even create the data folder.
    EXPECT_FALSE(fs::exists(root_ / "home" / ".local"));
}

TEST_F(CommandLine, ARecordedRunPlaysBackToTheSameLinesAndADamagedOneToNone) {
    const std::string file = (root_ / "r.bin").string();
    // The second set covers two players and several runs in one recording; it also replaces the
    // first set's file.
    for (const char* run : {"--seed 4 --level 14 --seconds 30", "--seed 2 --level 9 --players 2 --runs 2 --seconds 20"}) {
        SCOPED_TRACE(run);
        const Outcome recorded = RunGame(std::string("--headless ") + run + " --record " + file, Home());
        ASSERT_EQ(recorded.status, 0) << recorded.output;
        const Outcome played = RunGame("--headless --replay " + file, Home());
        EXPECT_EQ(played.status, 0) << played.output;
        // Without this, two outputs that both lack result lines would compare as equal.
        EXPECT_FALSE(JsonLines(recorded.output).empty());
        EXPECT_EQ(JsonLines(played.output), JsonLines(recorded.output));
    }
    {
        FILE* f = std::fopen(file.c_str(), "r+b");
        ASSERT_TRUE(f);
        std::fseek(f, 200, SEEK_SET);
        std::fputc(0x7f ^ std::fgetc(f), f);
        std::fclose(f);
    }
    const Outcome damaged = RunGame("--headless --replay " + file, Home());
    // A bad recording exits with 1, apart from the 2 of a wrong command line, and must be refused
    // before any result line is printed.
    EXPECT_EQ(damaged.status, 1) << damaged.output;
    EXPECT_NE(damaged.output.find("damaged"), std::string::npos) << damaged.output;
    EXPECT_EQ(JsonLines(damaged.output), "") << "nothing was played";
}

TEST_F(CommandLine, TheDailyRunIsTheSameTwiceAndTheBestRunsAreListed) {
    // With the data in memory neither run sees progress saved by the other, so the two start
    // alike.
    const Outcome a = RunGame("--headless --daily --seconds 10 --data-dir :memory:", Home());
    const Outcome b = RunGame("--headless --daily --seconds 10 --data-dir :memory:", Home());
    ASSERT_EQ(a.status, 0) << a.output;
    EXPECT_EQ(JsonLines(a.output), JsonLines(b.output));
    const std::string dir = (root_ / "data").string();
    const std::string replay = (root_ / "best.bin").string();
    // The ordinary runs and the daily one share a folder, which gives the listing below both kinds
    // to show.
    ASSERT_EQ(RunGame("--headless --runs 2 --seconds 10 --data-dir " + dir + " --record " + replay, Home()).status, 0);
    ASSERT_EQ(RunGame("--headless --daily --seconds 12 --data-dir " + dir, Home()).status, 0);
    const Outcome best = RunGame("--best --data-dir " + dir, Home());
    EXPECT_EQ(best.status, 0) << best.output;
    // The listing has to name the recording as well as the run inside it, since one file holds
    // both runs.
    EXPECT_NE(best.output.find(replay + " (run 2)"), std::string::npos) << best.output;
    EXPECT_NE(best.output.find(" daily"), std::string::npos) << best.output;
    EXPECT_NE(best.output.find("daily run "), std::string::npos) << "today's daily best" << best.output;
}

TEST_F(CommandLine, APictureCanShowABossAndAPowerUp) {
    const fs::path shot = root_ / "shot.png";
    const Outcome o = RunGame("--screenshot " + shot.string() +
                                  " --frames 60 --size 320x180 --level 3 --pilot still --boss Cube --powerup HoloShield",
                              Home());
    ASSERT_EQ(o.status, 0) << o.output;
    EXPECT_TRUE(fs::exists(shot));
    // The picture alone cannot be judged here, so the printed run summary shows that the boss and
    // the power-up really appeared.
    EXPECT_NE(o.output.find("\"bosses_shown\":1"), std::string::npos) << o.output;
    EXPECT_NE(o.output.find("\"HoloShield\":1"), std::string::npos) << o.output;
}

TEST_F(CommandLine, WindowWithoutADisplayFailsAtOnce) {
    // The -u words stand before Home() because env stops reading options at the first NAME=value.
    // A game that waited for a display would come back as 124 after 30 seconds.
    const Outcome o = RunGame("", "-u DISPLAY -u WAYLAND_DISPLAY " + Home(), 30);
    EXPECT_EQ(o.status, 1) << o.output;
    EXPECT_NE(o.output.find("no display"), std::string::npos) << o.output;
}

TEST_F(CommandLine, PicturesKeepNothingUnlessTold) {
    const fs::path shot = root_ / "shot.png";
    Outcome o = RunGame("--screenshot " + shot.string() + " --state statistics --frames 60 --size 320x180", Home());
    ASSERT_EQ(o.status, 0) << o.output;
    EXPECT_TRUE(fs::exists(shot));
    // Taking a picture leaves no save by default; the second half of the test shows that naming a
    // data folder turns saving on.
    EXPECT_FALSE(fs::exists(root_ / "home" / ".local" / "share" / "torim" / "torim.db")) << "the player's save";

    const fs::path dir = root_ / "pictures";
    o = RunGame("--screenshot " + shot.string() + " --state statistics --frames 60 --size 320x180 --data-dir " + dir.string(), Home());
    ASSERT_EQ(o.status, 0) << o.output;
    EXPECT_TRUE(fs::exists(dir / "torim.db"));
}

TEST_F(CommandLine, AMemoryDataFolderFromTheEnvironmentKeepsNothing) {
    fs::create_directories(root_ / "cwd");
    // The variables end in a small shell script that receives the rest of the command as $0 and
    // $@. It moves into an empty folder first, so a relative path named :memory: would show up
    // there.
    const Outcome o = RunGame("--headless --seconds 5", "-u XDG_DATA_HOME HOME=" + (root_ / "home").string() +
                                                        " TORIM_DATA_DIR=:memory: sh -c 'cd " +
                                                        (root_ / "cwd").string() + " && exec \"$0\" \"$@\"'");
    ASSERT_EQ(o.status, 0) << o.output;
    EXPECT_TRUE(fs::is_empty(root_ / "cwd")) << "a folder named :memory:";
    EXPECT_FALSE(fs::exists(root_ / "home" / ".local"));
}

TEST_F(CommandLine, PictureReplacesASymlinkInsteadOfWritingThroughIt) {
    const fs::path target = root_ / "precious.txt", link = root_ / "shot.png";
    {
        FILE* f = std::fopen(target.c_str(), "w");
        ASSERT_TRUE(f);
        std::fputs("keep me", f);
        std::fclose(f);
    }
    fs::create_symlink(target, link);
    const Outcome o = RunGame("--screenshot " + link.string() + " --frames 10 --size 320x180", Home());
    ASSERT_EQ(o.status, 0) << o.output;
    // Checked on its own because is_regular_file follows links and would also accept a link to the
    // old target.
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_regular_file(link));
    // The 7 bytes of "keep me" are still there, so nothing was written through the link.
    EXPECT_EQ(fs::file_size(target), 7u);
}

// A second game on a folder another game holds says so and leaves the first game's save alone.
TEST_F(CommandLine, ASecondGameOnATakenFolderSavesNothing) {
    const fs::path dir = root_ / "data";
    // Earns a real score first, so that there is a save to protect.
    Outcome o = RunGame("--headless --seconds 20 --data-dir " + dir.string(), Home());
    ASSERT_EQ(o.status, 0) << o.output;
    int score = 0;
    {
        // The store lives in a scope of its own, so it is gone before the second game starts.
        KeyValueStore store;
        ASSERT_TRUE(store.Open(dir / "torim.db"));
        score = store.GetInt("TotalSCORE");
    }
    // With a score of 0 the comparison at the end could not tell a kept save from an empty one.
    ASSERT_GT(score, 0);

    FolderLock firstGame;
    std::string why;
    // The test process plays the part of the first game by holding the lock, which is why the
    // message must contain this process's own number.
    ASSERT_TRUE(firstGame.Acquire(dir, why)) << why;
    o = RunGame("--headless --seconds 20 --runs 2 --data-dir " + dir.string(), Home());
    // A taken folder is a warning and no error: the game still plays both runs to the end.
    EXPECT_EQ(o.status, 0) << o.output;
    EXPECT_NE(o.output.find("nothing will be saved"), std::string::npos) << o.output;
    EXPECT_NE(o.output.find(std::to_string(getpid())), std::string::npos) << "names the other game";
    firstGame.Release();

    KeyValueStore store;
    ASSERT_TRUE(store.Open(dir / "torim.db"));
    // The two extra runs would have changed the total if they had been saved.
    EXPECT_EQ(store.GetInt("TotalSCORE"), score);
}

}  // namespace
