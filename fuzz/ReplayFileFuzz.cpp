// Any bytes as a replay file: read whole and every frame decoded, or refused
// with a message; a file that reads decodes again the same way when played.
// The bytes also go to the frame decoder as one second's block, since the
// blocks' hashes keep most changed files from reaching it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Debug::SetEcho(false), true);
    (void)quiet;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        ReplayDecoder raw;
        std::vector<ReplayFrame> frames;
        uint64_t hash = 0;
        if (raw.Second(bytes, frames, hash) && (frames.empty() || frames.size() > ReplayFormat::kMaxFramesPerSecond))
            std::abort();
    }
    ReplayData replay;
    std::string error;
    if (!ReplayFormat::Read(bytes, replay, error)) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    ReplayDecoder decoder;
    std::vector<ReplayFrame> frames;
    uint64_t hash = 0;
    int64_t total = 0;
    for (const std::string& second : replay.seconds) {
        if (!decoder.Second(second, frames, hash) || frames.empty()) std::abort();
        total += static_cast<int64_t>(frames.size());
    }
    if (total != replay.frames) std::abort();
    return 0;
}
