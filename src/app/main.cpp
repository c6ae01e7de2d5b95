// torim: the game. Plays in a window; --headless plays without one and
// prints a summary; --screenshot renders off screen into a PNG.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/WindowRun.h"
#include "platform/core/Assert.h"
#include "platform/sdl/SdlLocales.h"
#include "platform/sdl/TtfFont.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/services/Locale.h"
#include "scenes/GameScene.h"
#include "scenes/HeadlessRun.h"
#include "scenes/Trainer.h"
#include "autopilot/ShippedNetwork.h"
#include "platform/storage/DataFolder.h"
#include <filesystem>
#include <memory>
#include "scenes/RenderAudio.h"
#include "platform/storage/KeyValueStore.h"
#include "progress/BestRuns.h"
#include "progress/DailyRun.h"
#include "scenes/Replay.h"

namespace {
// The text goes to stdout and `main` picks the exit code: 0 when `--help` asked for it, 2 when it
// follows an option that `ParseRunOption` refused. Errors in the other options print their
// one-line message alone.
void Usage() {
    std::puts(
        "usage: torim [--headless | --screenshot FILE [--frames N] | --render-audio FILE] [options]\n"
        "  --headless            play without window or sound, print a JSON summary of each run\n"
        "  --screenshot FILE     render off screen for --frames N frames (default 120), write a PNG;\n"
        "                        nothing is saved unless --data-dir is given\n"
        "  --render-audio FILE   play --seconds S of a headless run and write its sound as a WAV file;\n"
        "                        nothing is saved unless --data-dir is given\n"
        "  --state S             screenshot: then show pause, gameover, revive, statistics, challenges, upgrades or final for 3 s\n"
        "  --scene S             screenshot: menu, settings (--page 0..4), gallery, photo, tutorial or training instead of a run\n"
        "  --powerup NAME        screenshot: the first ball starts Exp, Time, Freeze, Field, TurnToEnemy or HoloShield\n"
        "                        half a second before the picture\n"
        "  --fullscreen          start in full screen (F11 toggles)\n"
        "  --measure-latency     open the window on a run, send key, mouse, touch and pad input at random\n"
        "                        moments of a frame and print the frames until the ball answers (JSON);\n"
        "                        exits 1 when an answer takes more than 2 frames\n"
        "  --seconds S           headless: a run ends when its clock reaches S, up to 1e7 (default 60)\n"
        "  --runs K              headless: play K runs in a row, each through its post-run screens (default 1)\n"
        "  --seed N              the same seed repeats the runs exactly (default 1)\n"
        "  --level L             start at skill level 0..24; nothing is saved\n"
        "  --lang CODE           eng, rus, fr, ger, span, it, pt, ind or tur for this session\n"
        "  --players 1|2         one or two players\n"
        "  --pilot none|still|circle|random|dodge|network   who steers (headless default dodge, window default none)\n"
        "  --network FILE        --pilot network: the network file (default the shipped assets/Best.txt)\n"
        "  --invincible          a hit never takes the last life (lava still kills)\n"
        "  --boss NAME           show Triangle, Lazer, Snake, BlackHole, Cube, Cell or SnowFlake near the ball at once\n"
        "  --size WxH            the window or virtual screen, 64..8192 a side (default 1280x720)\n"
        "  --data-dir DIR        where the save store lives (or TORIM_DATA_DIR); :memory: keeps nothing\n"
        "  --record FILE         write the session's replay to FILE (a window otherwise keeps its own in\n"
        "                        the data folder's replays/)\n"
        "  --replay FILE         play a replay back (in the window, or with --headless print its summaries);\n"
        "                        its options come from the file\n"
        "  --daily               the daily run: the same seed for everyone on a UTC day, at your own level\n"
        "  --best                print the ten best runs (time, date, level, points, replay) and today's daily best\n"
        "usage: torim --train [--generations N] [--population P] [--level L] [--seed S] [--out DIR]\n"
        "                     [--from FILE] [--jobs J]\n"
        "  --train               evolve the autopilot's network headless: Best.txt every population and\n"
        "                        Save<N>.txt every fifth go to --out (default the data folder's training/);\n"
        "                        --from is the starting network (default the shipped one), --jobs the\n"
        "                        worker processes (default the number of cores); defaults 10, 10, 5, 1\n"
        "  --window              train in a window instead, one trial after another, with the panel");
}
}  // namespace

// Options are first all read into `o`, `w` and the local flags, and only then is one mode chosen,
// so their order on the command line rarely matters. The modes are tried from the top down and the
// first match returns. Code 2 means a command line that can't be used, 1 that the work itself
// failed, such as a replay that can't be loaded.
int main(int argc, char** argv) {
    // A player's game never stops on a broken contract: it is logged and the
    // code falls back. Tests keep the default, which stops at once.
    Contracts::SetHandler(Contracts::LogBroken);
    // The first start follows the system's list of preferred languages.
    Locale::SetPreferredLocalesSource(SdlPreferredLocales);
    // Training counts only as the first argument, because it has a parser and an option set of its
    // own. Anywhere later, `--train` is passed to `ParseRunOption` like other run options.
    if (argc > 1 && std::strcmp(argv[1], "--train") == 0) {
        TrainOptions t;
        for (int i = 2; i < argc; ++i) {
            std::string error;
            if (!ParseTrainOption(argc, argv, i, t, error)) {
                std::fprintf(stderr, "torim: %s\n", error.c_str());
                return 2;
            }
        }
        // Without `--window` the trainer's result is the exit code and none of the run options
        // below are built.
        if (!t.window) return RunTrainer(t);
        // In a window the trials are played one after another in the training scene.
        RunOptions ro;
        ro.level = t.level;
        ro.seed = t.seed;
        ro.pilot = Pilot::Kind::None;
        ro.scene = Scenes::Training;
        // The longest clock `RunOptions` allows takes the place of its default.
        ro.seconds = RunOptions::MaxSeconds;
        // Without `--out` the networks go to `training` under the default data folder; a given
        // path is used as it stands, a relative one starting from the current directory.
        ro.trainOut = (t.out.empty() ? ResolveDataFolder("") / "training" : std::filesystem::path(t.out)).string();
        ro.trainFrom = t.from.empty() ? ShippedNetworkPath() : t.from;
        std::error_code ec;
        // A folder that already exists is no error, and the `error_code` form doesn't throw when
        // the system refuses, so the window opens either way.
        std::filesystem::create_directories(ro.trainOut, ec);
        return RunWindow(ro, WindowOptions{});
    }
    RunOptions o;
    WindowOptions w;
    // The `Given` and `Asked` flags remember that an option was typed, which its value can't tell:
    // `--seed 1` equals the default seed, yet it must still clash with `--daily`.
    bool headless = false, pilotGiven = false, runAsked = false, seedGiven = false, best = false,
         measureLatency = false;
    std::string audioFile, replayFile;
    // An option that takes a value moves `i` past it, so the value is not read as an option on the
    // next turn. A repeated option overwrites the earlier one.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--headless") {
            headless = true;
        } else if (a == "--help" || a == "-h") {
            // Help acts as soon as it is reached: a bad option before it still ends with 2, and
            // whatever follows it is not looked at.
            Usage();
            return 0;
        } else if (a == "--fullscreen") {
            w.fullscreen = true;
        } else if (a == "--best") {
            best = true;
        } else if (a == "--replay") {
            // An empty name is refused here because an empty `replayFile` later means that no
            // replay was asked for.
            if (i + 1 >= argc || !*argv[i + 1]) {
                std::fprintf(stderr, "torim: --replay needs a file name\n");
                return 2;
            }
            replayFile = argv[++i];
        } else if (a == "--measure-latency") {
            measureLatency = true;
        } else if (a == "--screenshot" || a == "--frames" || a == "--state" || a == "--render-audio") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "torim: %s needs a value\n", a.c_str());
                return 2;
            }
            // The next argument is taken whatever it looks like: `--screenshot --headless` names a
            // picture file `--headless` and doesn't turn headless on.
            const char* v = argv[++i];
            if (a == "--screenshot") {
                // An empty `w.screenshot` stands for no picture, so letting one through would open
                // the window instead.
                if (!*v) {
                    std::fprintf(stderr, "torim: --screenshot needs a file name\n");
                    return 2;
                }
                w.screenshot = v;
            } else if (a == "--render-audio") {
                if (!*v) {
                    std::fprintf(stderr, "torim: --render-audio needs a file name\n");
                    return 2;
                }
                audioFile = v;
            } else if (a == "--state") {
                // The name goes straight into `w.state`; without this option it stays `Play`.
                if (!ParseMenuState(v, w.state)) {
                    std::fprintf(stderr, "torim: --state takes pause, gameover, revive, statistics, challenges, upgrades or final\n");
                    return 2;
                }
            } else {
                char* end = nullptr;
                const long n = std::strtol(v, &end, 10);
                // `*end` catches trailing text, as in `12x`. An empty value stops at once with `n`
                // 0 and fails the lower bound, and a number too big for `long` comes back as its
                // limit and fails the range. What passes, 1 to 1000000, fits the `int` below.
                if (!end || *end || n < 1 || n > 1000000) {
                    std::fprintf(stderr, "torim: --frames takes a whole number from 1\n");
                    return 2;
                }
                w.frames = static_cast<int>(n);
            }
        } else if (a == "--scene" || a == "--page" || a == "--powerup") {
            std::string error;
            // `i` goes by reference so that the parser can step over the option's value.
            if (!ParseWindowOption(argc, argv, i, w, error)) {
                std::fprintf(stderr, "torim: %s\n", error.c_str());
                return 2;
            }
        } else {
            if (a == "--pilot") pilotGiven = true;
            if (a == "--seed") seedGiven = true;
            // These options keep the window on a run instead of the title: `--level 3` starts
            // playing, while `--seed 7` alone still opens the menu.
            if (a == "--players" || a == "--level" || a == "--daily") runAsked = true;
            std::string error;
            // Whatever no branch above knows ends up here, so a misspelt option is refused by this
            // parser and is answered with the full usage.
            if (!ParseRunOption(argc, argv, i, o, error)) {
                std::fprintf(stderr, "torim: %s\n", error.c_str());
                Usage();
                return 2;
            }
        }
    }
    // The table comes after the loop, so a `--data-dir` typed behind `--best` still counts. It
    // also comes before the mode checks, so `--best --headless` just prints the table.
    if (best) {
        const std::filesystem::path folder = ResolveDataFolder(o.dataDir);
        KeyValueStore& store = KeyValueStore::Global();
        // An empty folder stays an empty path; joined with the file name it would become a
        // relative `torim.db` in the current directory.
        store.Open(folder.empty() ? std::filesystem::path() : folder / "torim.db");
        // `Load` and `BestOn` are given no store, so the global one is opened before them and
        // closed after.
        std::fputs(BestRuns::Table(BestRuns::Load()).c_str(), stdout);
        // The day is read once, so the lookup and the printed date agree even when UTC midnight
        // passes in between.
        const int today = DailyRun::TodayUtc();
        // A best of 0 or less prints no daily line.
        if (const double s = DailyRun::BestOn(today); s > 0)
            std::printf("daily run %s: best %.1f s\n", BestRuns::DateText(today).c_str(), s);
        store.Close();
        return 0;
    }
    if (o.daily) {
        if (seedGiven) {
            std::fprintf(stderr, "torim: --daily takes its seed from the day; it goes without --seed\n");
            return 2;
        }
        // A negative level means none was given, so `--level 0` is refused too.
        if (o.level >= 0) {
            std::fprintf(stderr, "torim: --daily is played at your own level; it goes without --level\n");
            return 2;
        }
        o.date = DailyRun::TodayUtc();
        // The seed comes from the stored date, not from a second look at the clock, so the two
        // can't fall on different days.
        o.seed = DailyRun::SeedFor(o.date);
    }
    // The measurement is started only near the end of `main`; without this check the replay, sound
    // or headless branch would return first and the option would be silently dropped.
    if (measureLatency && (headless || !w.screenshot.empty() || !audioFile.empty() || !replayFile.empty())) {
        std::fprintf(stderr, "torim: --measure-latency needs the window on a run: not with --headless, --screenshot, --render-audio or --replay\n");
        return 2;
    }
    if (!replayFile.empty()) {
        if (!w.screenshot.empty() || !audioFile.empty()) {
            std::fprintf(stderr, "torim: --replay goes with neither --screenshot nor --render-audio\n");
            return 2;
        }
        // The replay fills fresh options, so run options typed beside `--replay`, such as `--level
        // 3`, have no effect on it. `w` still comes from the command line.
        RunOptions r;
        std::string error;
        if (!Replay::Load(replayFile, r, error)) {
            std::fprintf(stderr, "torim: %s\n", error.c_str());
            return 1;
        }
        if (!headless) return RunReplayWindow(r, w);
        // A window's session measured its texts with the window's font (the
        // revive button's width, the settings' tabs): so does its playback.
        std::unique_ptr<TtfFont> font;
        // Only a person's session needs the font. It is declared before the session, so it is
        // destroyed after it and the pointer given to `TextMeasurer` stays valid while the session
        // lives.
        if (r.personDriven) font = std::make_unique<TtfFont>();
        HeadlessSession session(r);
        if (font && font->ok()) TextMeasurer::Set(font.get());
        // Each summary is flushed at once, so a program reading the output through a pipe gets it
        // while later runs are still playing.
        const ReplayCheck check = Replay::Play(session, r, [](const RunSummary& s) {
            std::puts(s.ToJson().c_str());
            std::fflush(stdout);
        });
        // A cut replay is no failure by itself: the note goes to stderr, away from the JSON, and
        // the exit code still hangs on `exact()`. The seconds are truncated, 12.7 to 12.
        if (check.cutShort)
            std::fprintf(stderr, "torim: the replay was cut short (its game stopped); played its %d whole seconds\n",
                         static_cast<int>(check.seconds));
        if (!check.exact()) {
            std::fprintf(stderr, "torim: %s\n", check.Report().c_str());
            return 1;
        }
        return 0;
    }
    // Checked after the replay branch, because `--replay` does go with `--headless`.
    if (headless && !w.screenshot.empty()) {
        std::fprintf(stderr, "torim: --headless and --screenshot do not go together\n");
        return 2;
    }
    // From here on at most one of headless, picture and sound is set, so the order of the branches
    // below can't hide a request.
    if (!audioFile.empty() && (headless || !w.screenshot.empty())) {
        std::fprintf(stderr, "torim: --render-audio goes with neither --headless nor --screenshot\n");
        return 2;
    }
    if (!audioFile.empty()) {
        // A file of sound is a look at the game, not a session of play.
        if (o.dataDir.empty()) o.dataDir = kMemoryStore;
        // A circling ball is hit and loses its run: hits and the game-over muffling are in the file.
        if (!pilotGiven) o.pilot = Pilot::Kind::Circle;
        RunSummary s;
        std::string error;
        if (!RenderAudio(o, audioFile, s, error)) {
            std::fprintf(stderr, "torim: %s\n", error.c_str());
            return 1;
        }
        std::puts(s.ToJson().c_str());
        return 0;
    }
    // The pilot is left as `o` has it; the change to no pilot further down is for the plain window
    // alone. Playing the runs gives 0 however they end.
    if (headless) {
        PlayRuns(o, [](const RunSummary& s) {
            std::puts(s.ToJson().c_str());
            std::fflush(stdout);
        });
        return 0;
    }
    if (measureLatency) return MeasureLatency(o, w);
    // This returns before the two defaults below, so a picture keeps the pilot and scene of `o`.
    if (!w.screenshot.empty()) return RunScreenshot(o, w);
    // In a window a person steers, unless `--pilot` named another.
    if (!pilotGiven) o.pilot = Pilot::Kind::None;
    // A window opens at the title unless a run was asked for.
    if (!runAsked) o.scene = Scenes::MainMenu;
    return RunWindow(o, w);
}
