/*
 * Converts the system time to UTC calendar fields through each platform's reentrant call.
 */
#include "platform/core/UtcClock.h"

std::tm UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &now);
#else
    gmtime_r(&now, &utc);
#endif
    return utc;
}
