#include "platform/core/Time.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {

using TimeTest = EngineTest;

// The engine's clocks are sums of frame times; as floats they stop growing at 2^19 s and
// drift well before, and game code that waits "0.2 s since" would then wait for ever.
TEST_F(TimeTest, ClocksKeepCountingFramesOfALongSession) {
    for (const double start : {0.0, 524288.0, 5e6}) {
        SCOPED_TRACE(start);
        Time::s().time = Time::s().unscaledTime = Time::s().fixedTime = start;
        Frames(60);
        EXPECT_NEAR(Time::s().time - start, 60 * kFrame, 1e-6);
        EXPECT_NEAR(Time::s().unscaledTime - start, 60 * kFrame, 1e-6);
        EXPECT_NEAR(Time::s().fixedTime - start, 1.0, 0.03);  // whole physics steps of 0.02 s
        EXPECT_GT(Time::time(), static_cast<float>(start));
    }
}

}  // namespace
