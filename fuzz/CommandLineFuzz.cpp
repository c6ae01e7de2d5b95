// Any words on the command line: each option is taken or refused with a message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "scenes/HeadlessRun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Debug::SetEcho(false), true);
    static_cast<void>(quiet);
    // Words are separated by NUL bytes, as the system hands them over.
    std::vector<std::string> words(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) words.emplace_back();
        else words.back().push_back(static_cast<char>(data[i]));
    }
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    const int argc = static_cast<int>(argv.size());
    RunOptions o;
    for (int i = 0; i < argc; ++i) {
        std::string error;
        const int before = i;
        const bool ok = ParseRunOption(argc, argv.data(), i, o, error);
        if (ok == !error.empty() || i < before || i >= argc + 1) std::abort();
        if (!ok) continue;
        if (!(o.seconds > 0 && o.seconds <= RunOptions::MaxSeconds)) std::abort();
        if (o.width < 64 || o.width > RunOptions::MaxSide || o.height < 64 || o.height > RunOptions::MaxSide)
            std::abort();
        if (o.players < 1 || o.players > 2 || o.runs < 1) std::abort();
    }
    return 0;
}
