#pragma once
#include <cstdint>

// Box2D's step profile clock, replaced by one that never reads the wall clock
// (see Box2DProfileClock.cpp). Physics2D refers to this, which is what links
// the replacement into every program that steps a world.
namespace Box2DProfileClock {
// Times Box2D asked the replacement for the time since the process began;
// stays 0 if the library's own clock is used instead.
int64_t Reads();
}  // namespace Box2DProfileClock
