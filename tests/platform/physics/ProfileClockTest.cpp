#include <gtest/gtest.h>

#include "PhysicsHelpers.h"
#include "platform/physics/Box2DProfileClock.h"

namespace {

class ProfileClock : public PhysicsTest {};

// The step asks its profile clock for the time; when it asks the
// replacement, the library's own clock (the wall clock) is not read.
TEST_F(ProfileClock, AStepTimesItselfWithTheReplacementNotTheWallClock) {
    Rigidbody2D* a = Ball(Make("a"), 0.5f, false, 1);
    Rigidbody2D* b = Ball(Make("b"), 0.5f, false, 1);
    b->transform()->SetPosition({0.8f, 0, 0});
    a->AddForce({10, 0}, ForceMode2D::Impulse);
    const int64_t before = Box2DProfileClock::Reads();
    Steps(3);
    EXPECT_GT(Box2DProfileClock::Reads(), before);
}

}  // namespace
