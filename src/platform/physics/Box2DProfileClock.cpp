// Box2D 2.4 times every step and island for its b2Profile with b2Timer, which
// reads the wall clock (gettimeofday) several times per island of every step:
// about a fifth of a late-game run on a slow clock, for a profile the game
// never reads. These definitions take the timer's place. The library calls
// b2Timer through its dynamic symbol table, and a program that defines the
// same symbols is bound first, so the library's step calls these instead.
// Physics2D refers to Reads(), so this file is linked into every program
// that steps a world. The profile's fields read 0.
#include "platform/physics/Box2DProfileClock.h"

#include <box2d/b2_timer.h>

namespace {
int64_t reads = 0;
}

namespace Box2DProfileClock {
int64_t Reads() { return reads; }
}  // namespace Box2DProfileClock

b2Timer::b2Timer() {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const {
    ++reads;
    return 0.0f;
}
