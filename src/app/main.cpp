// torim: the game. Until the window exists, a plain start plays one headless
// run and prints its summary.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/core/Log.h"
#include "scenes/HeadlessRun.h"

namespace {
void Usage() {
    std::puts(
        "usage: torim [--headless] [options]\n"
        "  --headless            play without window or sound, print a JSON summary\n"
        "  --seconds S           stop when the run clock reaches S (default 60)\n"
        "  --seed N              the same seed repeats the run exactly (default 1)\n"
        "  --level L             skill level 0..24 for this run only\n"
        "  --players 1|2         one or two players\n"
        "  --pilot still|circle|random|dodge   how the ball is steered (default dodge)\n"
        "  --invincible          a hit never takes the last life (lava still kills)\n"
        "  --size WxH            the virtual screen (default 1280x720)\n"
        "  --data-dir DIR        where the save store lives (or TORIM_DATA_DIR)");
}
}  // namespace

int main(int argc, char** argv) {
    RunOptions o;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--headless")) continue;
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            Usage();
            return 0;
        }
        std::string error;
        if (!ParseRunOption(argc, argv, i, o, error)) {
            std::fprintf(stderr, "torim: %s\n", error.c_str());
            Usage();
            return 2;
        }
    }
    const RunSummary s = RunHeadless(o);
    std::puts(s.ToJson().c_str());
    return 0;
}
