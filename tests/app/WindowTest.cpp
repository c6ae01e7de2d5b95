// The real window under a virtual X server (Xvfb), driven as a person would with xdotool:
// steer, pause with Escape, resume by keyboard, a menu button by mouse, close the window. The
// screen is read back from the server; the game's log and its save are checked afterwards.
#include <gtest/gtest.h>
#include <signal.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/GameOutput.h"
#include <nlohmann/json.hpp>

#include "platform/services/Png.h"
#include "platform/storage/KeyValueStore.h"

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 640, kHeight = 360;  // the window; the pause menu's buttons sit in its middle column

bool Found(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

pid_t Spawn(const std::vector<std::string>& args, const fs::path& log, const std::vector<std::string>& env) {
    const pid_t child = fork();
    if (child == 0) {
        // A test killed by its time limit never reaches TearDown: the display
        // server and the game must not outlive it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> argv;
        std::vector<std::string> copy = args;
        for (std::string& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        std::_Exit(127);
    }
    return child;
}

// The display number Xvfb writes to `fd`, or "" after 20 s without one.
std::string ReadDisplayNumber(int fd) {
    char digits[16] = {};
    size_t n = 0;
    pollfd p{fd, POLLIN, 0};
    char c = 0;
    while (n + 1 < sizeof digits && poll(&p, 1, 20000) > 0 && read(fd, &c, 1) == 1 && c != '\n') digits[n++] = c;
    return std::string(digits, n);
}

struct Capture {
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y * kWidth + x)]; }
    bool operator==(const Capture& o) const { return pixels == o.pixels; }
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Found("Xvfb") || !Found("xdotool")) GTEST_SKIP() << "Xvfb and xdotool are needed (scripts/setup.sh installs them)";
        dir_ = fs::temp_directory_path() / ("torim-window-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "run");
        // The server picks a free display and writes its number to the pipe,
        // so tests side by side never meet on one display.
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        xvfb_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "800x600x24", "-nolisten", "tcp"},
                      dir_ / "xvfb.log", {});
        close(fds[1]);
        const std::string number = ReadDisplayNumber(fds[0]);
        close(fds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb gave no display number";
        display_ = std::string(":").append(number);
        // A window may close between being listed and being asked its name;
        // that is no reason to end the test process.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        for (int i = 0; i < 100 && !x_; ++i) {
            usleep(100000);
            x_ = XOpenDisplay(display_.c_str());
        }
        ASSERT_TRUE(x_) << "Xvfb did not start";
    }
    void TearDown() override {
        if (game_ > 0) {
            kill(game_, SIGKILL);
            waitpid(game_, nullptr, 0);
        }
        // A failure seen only on a loaded machine is read from what the game said.
        if (HasFailure() && !dir_.empty()) std::fprintf(stderr, "the game's log:\n%s\n", Read(dir_ / "game.log").c_str());
        if (x_) XCloseDisplay(x_);
        if (xvfb_ > 0) {
            kill(xvfb_, SIGTERM);
            waitpid(xvfb_, nullptr, 0);
        }
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    void Xdotool(const std::string& args) {
        const std::string command = "DISPLAY=" + display_ + " xdotool " + args;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // The game's window: the child of the root named TORIM.
    Window FindWindow() {
        for (int i = 0; i < 100; ++i) {
            Window root = DefaultRootWindow(x_), parent = 0, *children = nullptr;
            unsigned int n = 0;
            Window found = 0;
            if (XQueryTree(x_, root, &root, &parent, &children, &n)) {
                for (unsigned int c = 0; c < n && !found; ++c) {
                    char* name = nullptr;
                    if (XFetchName(x_, children[c], &name) && name && std::string(name) == "TORIM") found = children[c];
                    if (name) XFree(name);
                }
                if (children) XFree(children);
            }
            if (found) return found;
            usleep(100000);
        }
        return 0;
    }

    // Waits (up to `seconds`) for the window to give back a picture: a window still being made,
    // as under the sanitizers, is not yet viewable at its full size and the server returns none.
    // Then a little longer, for the game to be under way.
    bool WaitForPicture(double seconds = 20) {
        for (double waited = 0; waited < seconds; waited += 0.1) {
            if (!Grab().pixels.empty()) {
                sleep(2);
                return true;
            }
            usleep(100000);
        }
        return false;
    }

    Capture Grab() {
        Capture c;
        XImage* image = XGetImage(x_, window_, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
        if (!image) return c;
        c.pixels.resize(static_cast<size_t>(kWidth * kHeight));
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                c.pixels[static_cast<size_t>(y * kWidth + x)] = static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xffffff;
        XDestroyImage(image);
        return c;
    }

    // The two captures differ somewhere in the rectangle.
    static bool Differ(const Capture& a, const Capture& b, int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (a.At(x, y) != b.At(x, y)) return true;
        return false;
    }

    // Waits (up to `seconds`, slower builds need it) for two captures a beat apart to be equal
    // (`still`) or to differ; returns the later one, or an empty capture if that never came.
    Capture WaitFor(bool still, double seconds = 6) {
        Capture last = Grab();
        for (double waited = 0; waited < seconds; waited += 0.3) {
            usleep(300000);
            Capture now = Grab();
            if ((now == last) == still) return now;
            last = std::move(now);
        }
        return {};
    }

    // The pause menu's teal RESUME button at its place.
    static bool ShowsResume(const Capture& c) {
        const uint32_t p = c.At(kWidth / 2 - 60, 94);
        return (p & 0xff) > ((p >> 16) & 0xff) + 30;
    }

    // Waits for the pause menu: RESUME shown and the picture unchanged for three beats running.
    // A loaded machine can leave the game without a new frame for a beat before the key is
    // even read, so one still beat alone is no proof of a pause.
    Capture WaitForPauseMenu(double seconds = 10) {
        Capture last = Grab();
        int stillBeats = 0;
        for (double waited = 0; waited < seconds; waited += 0.3) {
            usleep(300000);
            Capture now = Grab();
            stillBeats = now == last && ShowsResume(now) ? stillBeats + 1 : 0;
            if (stillBeats == 3) return now;
            last = std::move(now);
        }
        return {};
    }

    // What a person asks for by closing the window: the window manager's delete message.
    void CloseWindow() {
        const Atom protocols = XInternAtom(x_, "WM_PROTOCOLS", False);
        const Atom remove = XInternAtom(x_, "WM_DELETE_WINDOW", False);
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = window_;
        e.xclient.message_type = protocols;
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(remove);
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(x_, window_, False, NoEventMask, &e);
        XFlush(x_);
    }

    // The game's exit status once it ended (up to `seconds`); game_ is -1 then.
    int WaitForGame(int seconds = 30) {
        int status = -1;
        for (int i = 0; i < seconds * 10; ++i) {
            if (waitpid(game_, &status, WNOHANG) == game_) {
                game_ = -1;
                break;
            }
            usleep(100000);
        }
        return status;
    }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir_;
    std::string display_;
    pid_t xvfb_ = -1, game_ = -1;
    Display* x_ = nullptr;
    Window window_ = 0;
};

TEST_F(WindowTest, PlaysPausesResumesTakesAClickAndCloses) {
    const fs::path data = dir_ / "data";
    // The display's own libraries (D-Bus, the X drivers) keep allocations to
    // the end of the process, which a sanitized build reports as leaks; the
    // game's own leaks are the unit tests' to find, so the window's are not
    // counted here. Every other sanitizer report still fails the test.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asanOptions = std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":detect_leaks=0";
    // --players starts a run at once rather than at the main menu.
    game_ = Spawn({TORIM_BINARY, "--players", "1", "--size", std::to_string(kWidth) + "x" + std::to_string(kHeight), "--data-dir",
                   data.string()},
                  dir_ / "game.log", {"DISPLAY=" + display_, "XDG_RUNTIME_DIR=" + (dir_ / "run").string(), "SDL_AUDIODRIVER=dummy",
                   asanOptions});
    window_ = FindWindow();
    ASSERT_NE(window_, 0u) << "no window named TORIM";
    const std::string w = std::to_string(window_);
    ASSERT_TRUE(WaitForPicture()) << "the window shows nothing";

    const Capture first = Grab();
    ASSERT_FALSE(first.pixels.empty());
    Xdotool("keydown --window " + w + " Right");
    usleep(700000);
    Xdotool("keyup --window " + w + " Right");
    const Capture playing = Grab();
    EXPECT_FALSE(first == playing) << "the game stands still";

    // Escape pauses: the picture stops, with the menu's teal RESUME button at its place.
    Xdotool("key --window " + w + " Escape");
    const Capture paused = WaitForPauseMenu();
    if (std::getenv("TORIM_WINDOW_PICTURES")) {
        const Capture shown = paused.pixels.empty() ? Grab() : paused;
        std::vector<uint8_t> rgb;
        for (uint32_t p : shown.pixels) {
            rgb.push_back(static_cast<uint8_t>(p >> 16));
            rgb.push_back(static_cast<uint8_t>(p >> 8));
            rgb.push_back(static_cast<uint8_t>(p));
        }
        Png::WriteRgb(std::getenv("TORIM_WINDOW_PICTURES"), kWidth, kHeight, rgb);
    }
    ASSERT_FALSE(paused.pixels.empty()) << "no still pause menu with its RESUME button after Escape: " << std::hex
                                        << Grab().At(kWidth / 2 - 60, 94);

    // Return on the selected RESUME goes on playing.
    Xdotool("key --window " + w + " Return");
    EXPECT_FALSE(WaitFor(false).pixels.empty()) << "still paused after Return on RESUME";

    // Paused again, a click on MUSIC switches the music off.
    Xdotool("key --window " + w + " Escape");
    const Capture beforeClick = WaitForPauseMenu();
    ASSERT_FALSE(beforeClick.pixels.empty()) << "not paused again";
    Xdotool("mousemove --window " + w + " " + std::to_string(kWidth / 2) + " 265 click 1");
    bool changed = false;
    for (int i = 0; i < 30 && !changed; ++i) {
        usleep(200000);
        changed = Differ(beforeClick, Grab(), kWidth / 2 - 100, 248, kWidth / 2 + 100, 282);
    }
    EXPECT_TRUE(changed) << "the MUSIC button did not change";

    CloseWindow();
    const int status = WaitForGame();
    ASSERT_EQ(game_, -1) << "the game did not end when its window was closed";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    const std::string log = Read(dir_ / "game.log");
    EXPECT_NE(log.find("Storage: opened"), std::string::npos) << log;
    EXPECT_EQ(log.find("Sanitizer"), std::string::npos) << log;
    EXPECT_EQ(log.find("runtime error"), std::string::npos) << log;

    KeyValueStore store;
    ASSERT_TRUE(store.Open(data / "torim.db"));
    EXPECT_EQ(store.GetInt("MusicMute"), 1) << "the click was not saved";

    // The window recorded the session: played back without one, it sums up its run alike.
    std::vector<fs::path> replays;
    for (const fs::directory_entry& e : fs::directory_iterator(data / "replays")) replays.push_back(e.path());
    ASSERT_EQ(replays.size(), 1u) << "one replay of the session";
    const std::string summary = JsonLines(log);
    ASSERT_NE(summary.find("\"seed\":1"), std::string::npos) << "the window printed its run: " << log;
    const std::string command = std::string(TORIM_BINARY) + " --headless --replay " + replays[0].string() + " 2>&1";
    std::string played;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) played.append(buffer, n);
        EXPECT_EQ(pclose(pipe), 0) << played;
    }
    EXPECT_EQ(JsonLines(played), summary) << played;
}

// A replay in the window: sped up, paused, stepped, with the viewer's own keys
// pressed on the way; it plays as recorded all the same and closes on Escape.
TEST_F(WindowTest, PlaysAReplayWhateverTheViewerPresses) {
    const fs::path replay = dir_ / "r.bin";
    // The window takes the size the replay's session had.
    const std::string record = std::string(TORIM_BINARY) + " --headless --seed 4 --level 14 --seconds 6 --size " +
                               std::to_string(kWidth) + "x" + std::to_string(kHeight) + " --record " + replay.string() +
                               " > " + (dir_ / "recorded.log").string() + " 2>&1";
    ASSERT_EQ(std::system(record.c_str()), 0);
    const char* asan = std::getenv("ASAN_OPTIONS");
    game_ = Spawn({TORIM_BINARY, "--replay", replay.string()},
                  dir_ / "game.log", {"DISPLAY=" + display_, "XDG_RUNTIME_DIR=" + (dir_ / "run").string(), "SDL_AUDIODRIVER=dummy",
                   std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":detect_leaks=0"});
    window_ = FindWindow();
    ASSERT_NE(window_, 0u) << "no window named TORIM";
    const std::string w = std::to_string(window_);
    ASSERT_TRUE(WaitForPicture()) << "the window shows nothing";
    Xdotool("key --window " + w + " space");
    EXPECT_FALSE(WaitFor(true).pixels.empty()) << "the paused replay still moves";
    const Capture paused = Grab();
    Xdotool("key --window " + w + " Right");
    bool stepped = false;
    for (int i = 0; i < 20 && !stepped; ++i) {
        usleep(100000);
        stepped = !(Grab() == paused);
    }
    EXPECT_TRUE(stepped) << "a step showed no new frame";
    // Keys that would steer a ball in a game, then on at 4x to the end.
    for (const char* key : {"d", "w", "Left", "space", "plus", "plus"}) Xdotool("key --window " + w + " " + key);
    std::string log;
    for (int i = 0; i < 200 && JsonLines(log).empty(); ++i) {
        usleep(100000);
        log = Read(dir_ / "game.log");
    }
    Xdotool("key --window " + w + " Escape");
    const int status = WaitForGame();
    ASSERT_EQ(game_, -1) << "Escape did not close the replay";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << Read(dir_ / "game.log");
    EXPECT_EQ(JsonLines(Read(dir_ / "game.log")), JsonLines(Read(dir_ / "recorded.log")));
}

// Key, mouse, touch and pad input sent at random moments of a frame reaches the drawn ball
// within two frames of the frame that reads it: one that runs a physics step shows it at once,
// one without a step (50 steps a second under 60 frames) leaves it to the next.
TEST_F(WindowTest, InputReachesTheDrawnBallWithinTwoFrames) {
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asanOptions = std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":detect_leaks=0";
    // SDL drops a pad's moves while its window lacks the keyboard focus, and
    // a display with no window manager gives the focus to whatever is under
    // the pointer: the pad must not depend on where that is.
    game_ = Spawn({TORIM_BINARY, "--measure-latency", "--size", std::to_string(kWidth) + "x" + std::to_string(kHeight)},
                  dir_ / "game.log", {"DISPLAY=" + display_, "XDG_RUNTIME_DIR=" + (dir_ / "run").string(), "SDL_AUDIODRIVER=dummy",
                   "SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS=1", asanOptions});
    const int status = WaitForGame(180);
    ASSERT_EQ(game_, -1) << "the measurement did not end";
    const std::string log = Read(dir_ / "game.log");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << log;

    const nlohmann::json j = nlohmann::json::parse(JsonLines(log), nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << log;
    EXPECT_EQ(j.value("fps", 0), 60) << log;
    for (const char* device : {"key", "mouse", "touch", "pad"}) {
        SCOPED_TRACE(device);
        ASSERT_TRUE(j["devices"].contains(device)) << log;
        const nlohmann::json& d = j["devices"][device];
        ASSERT_FALSE(d.contains("missing")) << d.dump();
        EXPECT_EQ(d.value("lost", -1), 0) << d.dump();
        EXPECT_EQ(d.value("events", 0), 24) << d.dump();
        EXPECT_GE(d["frames"].value("min", 0), 1) << d.dump();
        EXPECT_LE(d["frames"].value("max", 99), 2) << d.dump();
    }
    EXPECT_EQ(log.find("runtime error"), std::string::npos) << log;
}

}  // namespace
