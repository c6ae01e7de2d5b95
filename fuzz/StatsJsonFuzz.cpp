// The statistics record as stored text: parsed whole or refused, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"
#include "progress/Stats_Manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Debug::SetEcho(false), true);
    static_cast<void>(quiet);
    const std::string text(reinterpret_cast<const char*>(data), size);
    StatsS parsed;
    std::string error;
    if (!Stats_Manager::FromJson(text, parsed, error)) return 0;
    // What was taken must survive its own round trip.
    StatsS again;
    if (!Stats_Manager::FromJson(Stats_Manager::ToJson(parsed), again, error)) std::abort();
    if (Stats_Manager::ToJson(again) != Stats_Manager::ToJson(parsed)) std::abort();
    if (parsed.PlayT < 0 || parsed.TRuns < 0 || parsed.HLost < 0) std::abort();
    return 0;
}
