#include <gtest/gtest.h>

#include "platform/core/AnimationCurve.h"

namespace {

// (0, 1) leaving with slope 2, (2, 3) arriving with slope -1.
AnimationCurve Bent() { return AnimationCurve({{0, 1, 0, 2}, {2, 3, -1, 0}}); }

TEST(AnimationCurve, HermiteSegmentMatchesHandValues) {
    const AnimationCurve c = Bent();
    // s = 0.5: 0.5*1 + 0.125*2*2 + 0.5*3 + (-0.125)*2*(-1)
    EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 2.75f);
    // s = 0.25: 0.84375*1 + 0.140625*4 + 0.15625*3 + 0.046875*2
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 1.96875f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(2.0f), 3.0f);
}

TEST(AnimationCurve, EaseAndLinearShapes) {
    const AnimationCurve ease = AnimationCurve::EaseInOut(1, 10, 3, 20);
    EXPECT_FLOAT_EQ(ease.Evaluate(2), 15);
    // Flat ends: s = 0.25 gives 3s^2 - 2s^3 = 0.15625 of the rise.
    EXPECT_FLOAT_EQ(ease.Evaluate(1.5f), 11.5625f);

    const AnimationCurve line = AnimationCurve::Linear(-1, 4, 3, -4);
    for (float t : {-1.0f, -0.5f, 0.0f, 1.7f, 3.0f}) EXPECT_NEAR(line.Evaluate(t), 4 - 2 * (t + 1), 1e-5f) << t;
}

TEST(AnimationCurve, HoldsItsEndValuesOutsideTheKeys) {
    const AnimationCurve c = Bent();
    EXPECT_FLOAT_EQ(c.Evaluate(-0.01f), 1);
    EXPECT_FLOAT_EQ(c.Evaluate(-100), 1);
    EXPECT_FLOAT_EQ(c.Evaluate(2.01f), 3);
    EXPECT_FLOAT_EQ(c.Evaluate(1e6f), 3);
}

TEST(AnimationCurve, SingleKeyAndEmptyCurve) {
    const AnimationCurve one({{1, 7, 5, 5}});
    for (float t : {-3.0f, 1.0f, 9.0f}) EXPECT_FLOAT_EQ(one.Evaluate(t), 7) << t;
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0);
}

TEST(AnimationCurve, FindsTheRightSegmentWhateverTheKeyOrder) {
    // Keys given out of order and added later land sorted.
    AnimationCurve c({{3, 0, 0, 0}, {0, 0, 0, 0}});
    c.AddKey({1, 10, 0, 0});
    EXPECT_FLOAT_EQ(c.Evaluate(1), 10);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 5);  // flat ease from 0 to 10
    EXPECT_FLOAT_EQ(c.Evaluate(2), 5);     // flat ease from 10 back to 0
    EXPECT_LT(c.Evaluate(2.5f), 5);
    EXPECT_FLOAT_EQ(c.Evaluate(3), 0);
}

}  // namespace
