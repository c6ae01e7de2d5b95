/*
 * Checks SmoothDamp for floats and vectors against hand-worked numbers, then over long runs that
 * must settle on the target without passing it. Each call returns the new position and rewrites
 * the velocity passed by reference, so a caller has to hand the same velocity variable back on the
 * next frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/core/Smoothing.h"

namespace {

struct DampCase {
    const char* what;
    float current, target, velocity, smoothTime, dt;
    float expectOut, expectVel;  // worked out by hand from the damped-spring step
};

class SmoothDampFloat : public ::testing::TestWithParam<DampCase> {};

TEST_P(SmoothDampFloat, MatchesTheHandComputedStep) {
    const DampCase& c = GetParam();
    float vel = c.velocity;
    const float out = Smoothing::SmoothDamp(c.current, c.target, vel, c.smoothTime, c.dt);
    // The tolerance is relative above 1 and absolute below: -11.785003 may be off by about 2.4e-4,
    // 0.17263406 by 2e-5.
    EXPECT_NEAR(out, c.expectOut, 2e-5f * std::max(1.0f, std::fabs(c.expectOut)));
    EXPECT_NEAR(vel, c.expectVel, 2e-5f * std::max(1.0f, std::fabs(c.expectVel)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SmoothDampFloat,
    ::testing::Values(
        DampCase{"rising from rest", 0, 10, 0, 1, 0.1f, 0.17263406f, 3.2757886f},
        DampCase{"falling against its velocity", 5, -3, 2, 0.3f, 0.05f, 4.7159920f, -11.785003f},
        // 9.9 + a big velocity would pass 10: held at the target, at rest.
        DampCase{"overshoot is clamped", 9.9f, 10, 50, 0.2f, 0.1f, 10, 0},
        DampCase{"falling overshoot is clamped", -9.9f, -10, -50, 0.2f, 0.1f, -10, 0},
        // A smooth time of 0 is treated as 1e-4 s: fast, but finite.
        DampCase{"tiny smooth time", -1, 1, 0, 0.00001f, 0.02f, 0.99994695f, 1.0583970f},
        DampCase{"zero frame time stays put", 2, 7, 3, 0.5f, 0, 2, 3}),
    [](const auto& tp) {
        // Test names may hold only letters, digits and underscores, so "rising from rest" becomes
        // rising_from_rest. Two rows must not end up with the same name.
        std::string n = tp.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(SmoothDamp, ThreeFramesOfAFollowingCamera) {
    // 1/60 s frames toward 10 with a 0.5 s smooth time, velocity carried over.
    const float expectOut[] = {0.020610212f, 0.080079594f, 0.17331502f};
    const float expectVel[] = {2.4948474f, 4.6681978f, 6.5511233f};
    float cur = 0, vel = 0;
    // Position and velocity both feed the next step, so an error in either shows up in the later
    // frames.
    for (int i = 0; i < 3; ++i) {
        cur = Smoothing::SmoothDamp(cur, 10, vel, 0.5f, 1.0f / 60.0f);
        EXPECT_NEAR(cur, expectOut[i], 1e-5f) << "frame " << i;
        EXPECT_NEAR(vel, expectVel[i], 1e-5f) << "frame " << i;
    }
}

TEST(SmoothDamp, VectorsDampEachAxisAsTheScalarDoes) {
    // Per axis: (1 -> 4, v 0.5), (-2 -> -6, v 0), (0 -> 1, v -1); smooth time 0.25, dt 0.02.
    const float outs[] = {1.0424050f, -2.0451756f, -0.0057527695f};
    const float vels[] = {3.6309380f, -4.3639442f, 0.37502646f};

    Vector3 vel3{0.5f, 0, -1};
    const Vector3 out3 = Smoothing::SmoothDamp(Vector3{1, -2, 0}, Vector3{4, -6, 1}, vel3, 0.25f, 0.02f);
    EXPECT_NEAR(out3.x, outs[0], 1e-5f);
    EXPECT_NEAR(out3.y, outs[1], 1e-5f);
    EXPECT_NEAR(out3.z, outs[2], 1e-5f);
    EXPECT_NEAR(vel3.x, vels[0], 1e-5f);
    EXPECT_NEAR(vel3.y, vels[1], 1e-5f);
    EXPECT_NEAR(vel3.z, vels[2], 1e-5f);

    // The x and y inputs repeat those of the Vector3 case, so the first two expected values serve
    // again.
    Vector2 vel2{0.5f, 0};
    const Vector2 out2 = Smoothing::SmoothDamp(Vector2{1, -2}, Vector2{4, -6}, vel2, 0.25f, 0.02f);
    EXPECT_NEAR(out2.x, outs[0], 1e-5f);
    EXPECT_NEAR(out2.y, outs[1], 1e-5f);
    EXPECT_NEAR(vel2.x, vels[0], 1e-5f);
    EXPECT_NEAR(vel2.y, vels[1], 1e-5f);
}

TEST(SmoothDamp, VectorOvershootIsJudgedAlongTheWayToTheTarget) {
    // Heading through the target: clamped onto it, at rest.
    Vector2 vel{50, 50};
    const Vector2 out = Smoothing::SmoothDamp(Vector2{0.9f, 0.9f}, Vector2{1, 1}, vel, 0.2f, 0.1f);
    EXPECT_EQ(out, (Vector2{1, 1}));
    EXPECT_EQ(vel, (Vector2{0, 0}));

    // Each direction has length 1, so the start is 0.05 short of the target and the speed of 40
    // carries it past. The second direction has a positive and a negative component, so neither
    // sign may decide the clamp alone.
    for (const Vector3 dir : {Vector3{0, 0, -1}, Vector3{0.6f, -0.8f, 0}}) {
        Vector3 vel3 = dir * 40;
        const Vector3 out3 = Smoothing::SmoothDamp(dir * 0.95f, dir, vel3, 0.2f, 0.1f);
        EXPECT_EQ(out3, dir);
        EXPECT_EQ(vel3, (Vector3{0, 0, 0}));
    }

    // Passing the target's x while the distance still shrinks is not an
    // overshoot: a per-axis clamp would wrongly snap here.
    Vector2 side{3, 0};
    // x starts 0.01 short of the target at speed 3 and crosses it, while y still has 5 to go.
    const Vector2 moved = Smoothing::SmoothDamp(Vector2{-0.01f, -5}, Vector2{0, 0}, side, 0.5f, 0.05f);
    EXPECT_GT(moved.x, 0.0f);
    EXPECT_LT(moved.y, 0.0f);
    // A clamp would have zeroed the velocity, so a nonzero one shows that the step ran freely.
    EXPECT_NE(side, (Vector2{0, 0}));

    Vector3 side3{3, 0, 0};
    const Vector3 moved3 = Smoothing::SmoothDamp(Vector3{-0.01f, 0, -5}, Vector3{0, 0, 0}, side3, 0.5f, 0.05f);
    EXPECT_GT(moved3.x, 0.0f);
    EXPECT_LT(moved3.z, 0.0f);
    EXPECT_NE(side3, (Vector3{0, 0, 0}));
}

TEST(SmoothDamp, ConvergesWithoutOvershootFromEitherSide) {
    // One start lies below the target and one above, so both directions of travel are covered. 300
    // frames are 5 seconds, more than 16 smooth times.
    for (float start : {-40.0f, 25.0f}) {
        const float target = 3;
        float cur = start, vel = 0;
        for (int i = 0; i < 300; ++i) {
            const float prev = cur;
            cur = Smoothing::SmoothDamp(cur, target, vel, 0.3f, 1.0f / 60.0f);
            // Always between where it was and the target.
            EXPECT_LE(std::fabs(cur - target), std::fabs(prev - target)) << "start " << start << " frame " << i;
            // Equality is allowed because late steps may become too small to change the float.
            if (start < target)
                EXPECT_LE(cur, target) << "start " << start << " frame " << i;
            else
                EXPECT_GE(cur, target) << "start " << start << " frame " << i;
        }
        EXPECT_NEAR(cur, target, 1e-3f) << "start " << start;
    }

    Vector2 cur{-8, 6}, vel{};
    for (int i = 0; i < 300; ++i) cur = Smoothing::SmoothDamp(cur, Vector2{1, 2}, vel, 0.3f, 1.0f / 60.0f);
    EXPECT_LT(Vector2::Distance(cur, {1, 2}), 1e-3f);
    // Coming to rest matters as well as arriving: leftover velocity would carry the next step away
    // again.
    EXPECT_LT(vel.magnitude(), 1e-2f);
}

}  // namespace
