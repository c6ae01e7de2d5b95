#include "progress/DailyRun.h"

#include <ctime>

#include "platform/core/Random.h"

int DailyRun::TodayUtc() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &now);
#else
    gmtime_r(&now, &utc);
#endif
    return (utc.tm_year + 1900) * 10000 + (utc.tm_mon + 1) * 100 + utc.tm_mday;
}

uint64_t DailyRun::SeedFor(int date) {
    // splitmix64's finaliser over the day and a constant of the game's own.
    constexpr uint64_t kGame = 0x70A1D0A11ull, kGolden = 0x9E3779B97F4A7C15ull;
    uint64_t z = static_cast<uint64_t>(static_cast<uint32_t>(date)) * kGolden + kGame;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void DailyRun::BeginRun() {
    // A restart of the daily run is the daily run again, from its start.
    if (Asked || ThisRun) {
        Asked = false;
        ThisRun = true;
        Random::InitState(SeedFor(Today));
    }
}
