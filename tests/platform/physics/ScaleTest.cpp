/*
 * Checks that a collider's shape follows its transform when scale, position or rotation is set by
 * code, on the object itself or on a parent. Each test builds a small scene with the fixture's
 * helpers, changes a transform, runs physics steps and then probes with small overlap circles for
 * where the shape is. The step between change and probe matters, because the new shape is only
 * expected after it. The growth cases also read a contact log, since a shape that changes size
 * must neither drop nor repeat a contact.
 */
#include <gtest/gtest.h>

#include "PhysicsHelpers.h"

namespace {

struct GrowCase {
    const char* what;
    int restSteps;  // steps before the aura starts to grow
    // Chooses between a trigger circle on a body switched to kinematic and a circle with no body
    // at all.
    bool auraHasBody;
};

class GrowingCollider : public PhysicsTest, public ::testing::WithParamInterface<GrowCase> {};

// The near ball's edge is at 0.6 - 0.25 = 0.35, inside the aura's 0.5, so it enters before any
// growth. Changing the radius under that contact must not end it and open it again.
TEST_P(GrowingCollider, GrowsItsShapeWithoutASecondEnter) {
    const GrowCase& c = GetParam();
    GameObject* aura = Make("aura");
    if (c.auraHasBody) {
        Rigidbody2D* rb = Ball(aura, 0.5f, true);
        rb->SetBodyType(RigidbodyType2D::Kinematic);
    } else {
        StaticCircle(aura, 0.5f, true);
    }
    auto* auraLog = aura->AddComponent<ContactLog>();
    Ball(Make("near", {0.6f, 0}), 0.25f);  // touching from the start
    Ball(Make("far", {1.5f, 0}), 0.25f);   // reached once the radius passes 1.25

    Steps(c.restSteps);
    ASSERT_EQ(auraLog->Count("TriggerEnter", "near"), 1);
    EXPECT_EQ(auraLog->Count("TriggerEnter", "far"), 0);
    Physics2D& ph = Physics2D::Get();
    // The probe covers x from 1.05 to 1.15, past the near ball's 0.85 and short of the far ball's
    // 1.25, so nothing but a grown aura could be found here.
    EXPECT_EQ(ph.OverlapCircle({1.1f, 0}, 0.05f, Physics2D::LayerBit(0)), nullptr);

    // Grow from scale 1 to 3 over ten steps (radius 0.5 to 1.5).
    for (int i = 1; i <= 10; ++i) {
        // The radius is 0.5 * s, so it is 1.2 at i = 7 and 1.3 at i = 8, the step that passes the
        // far ball's edge at 1.25.
        const float s = 1 + 0.2f * static_cast<float>(i);
        aura->transform()->SetLocalScale({s, s, 1});
        Steps(1);
    }
    Steps(2);
    EXPECT_EQ(auraLog->Count("TriggerEnter", "near"), 1) << "already touching: no second enter";
    EXPECT_EQ(auraLog->Count("TriggerExit", "near"), 0);
    EXPECT_EQ(auraLog->Count("TriggerEnter", "far"), 1) << "the grown shape reaches the far ball";

    // The query sees the larger radius (about 1.5), and not beyond it.
    const auto hits = Names(ph.OverlapCircleAll({1.1f, 0.9f}, 0.05f));
    // The probe's centre is about 1.42 from the origin and its near side about 1.37, inside 1.5;
    // both balls lie well below it.
    EXPECT_EQ(hits, (std::vector<std::string>{"aura"}));
    // This centre is about 1.56 away, so even the near side at 1.51 stays outside.
    EXPECT_TRUE(Names(ph.OverlapCircleAll({1.2f, 1.0f}, 0.05f)).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, GrowingCollider,
                         ::testing::Values(GrowCase{"RightAway", 2, false},
                                           // Long enough for the balls to fall asleep.
                                           GrowCase{"AfterTheBallsRested", 60, false},
                                           GrowCase{"KinematicAura", 2, true},
                                           GrowCase{"KinematicAuraAfterRest", 60, true}),
                         [](const auto& tp) { return std::string(tp.param.what); });

// At scale zero the circle must still have a fixture and the body a finite position. The probe
// from 0.25 to 0.35 lies inside the full circle of 0.5, so it tells the two sizes apart. Hitting
// again at scale 1 shows that the zero scale did not wipe out the radius.
TEST_F(PhysicsTest, ShrinkingToNothingKeepsAValidShape) {
    GameObject* g = Make("g");
    Rigidbody2D* rb = Ball(g, 0.5f);
    g->transform()->SetLocalScale({0, 0, 1});
    Steps(2);
    EXPECT_TRUE(g->GetComponent<CircleCollider2D>()->HasFixture());
    EXPECT_TRUE(std::isfinite(rb->position().x));
    EXPECT_TRUE(Names(Physics2D::Get().OverlapCircleAll({0.3f, 0}, 0.05f)).empty());
    g->transform()->SetLocalScale({1, 1, 1});
    Steps(1);
    EXPECT_EQ(Names(Physics2D::Get().OverlapCircleAll({0.3f, 0}, 0.05f)), (std::vector<std::string>{"g"}));
}

// The child stands at its parent's position, so the stretch widens its box without moving it.
// Unscaled, the box would end at 5.5 and the probe at 6.8 would miss.
TEST_F(PhysicsTest, ParentScaleReachesAChildCollider) {
    GameObject* parent = Make("parent", {5, 0});
    GameObject* child = Make("child", {5, 0}, parent->transform());
    StaticBox(child, {1, 1});
    parent->transform()->SetLocalScale({4, 1, 1});
    Steps(1);
    // Half width 2 now: from x = 3 to 7.
    EXPECT_EQ(Names(Physics2D::Get().OverlapCircleAll({6.8f, 0}, 0.05f)), (std::vector<std::string>{"child"}));
    EXPECT_TRUE(Names(Physics2D::Get().OverlapCircleAll({7.2f, 0}, 0.05f)).empty());
}

// Only the part's local position changes here, so an update that watched scale alone would leave
// the box at x = 1. The empty probe there also rules out a shape left behind.
TEST_F(PhysicsTest, AChildColliderMovedOnItsBodyTakesItsShapeAlong) {
    GameObject* body = Make("body", {0, 0});
    Ball(body, 0.2f);
    GameObject* part = Make("part", {1, 0}, body->transform());
    StaticBox(part, {0.4f, 0.4f});
    Steps(1);
    EXPECT_EQ(Names(Physics2D::Get().OverlapCircleAll({1, 0}, 0.05f)), (std::vector<std::string>{"part"}));
    // Slid outward without a change of scale, the way a boss opens its parts.
    part->transform()->SetLocalPosition({3, 0, 0});
    Steps(1);
    EXPECT_TRUE(Names(Physics2D::Get().OverlapCircleAll({1, 0}, 0.05f)).empty());
    EXPECT_EQ(Names(Physics2D::Get().OverlapCircleAll({3, 0}, 0.05f)), (std::vector<std::string>{"part"}));
}

TEST_F(PhysicsTest, ABodyMovedAndScaledByCodeTakesItsPartAlong) {
    GameObject* body = Make("body", {0, 0});
    Ball(body, 0.2f);
    GameObject* part = Make("part", {1, 0}, body->transform());
    StaticBox(part, {0.4f, 0.4f});
    Steps(1);
    Physics2D& ph = Physics2D::Get();
    // Moved and turned by code: the part keeps its place on the body.
    body->transform()->SetPosition({5, 0, 0});
    body->transform()->SetRotation(90);
    Steps(1);
    // The quarter turn carries the offset (1, 0) to (0, 1), so the box spans y from 0.8 to 1.2 and
    // the probe tests its outer end.
    EXPECT_EQ(Names(ph.OverlapCircleAll({5, 1.15f}, 0.05f)), (std::vector<std::string>{"part"}));
    // Moved and doubled in one frame: the part sits twice as far out, twice as large.
    body->transform()->SetPosition({10, 0, 0});
    body->transform()->SetLocalScale({2, 2, 1});
    Steps(1);
    // Offset 2 and half size 0.4 put the box at y from 1.6 to 2.4. The probe starts at 2.3, beyond
    // the 2.2 that a moved but undoubled box would reach.
    EXPECT_EQ(Names(ph.OverlapCircleAll({10, 2.35f}, 0.05f)), (std::vector<std::string>{"part"}));
    EXPECT_TRUE(Names(ph.OverlapCircleAll({10, 1.1f}, 0.05f)).empty());
}

// The scale of g itself is never written, so the new radius of 0.5 * 3 = 1.5 can come only from
// the holder. The probe before that shows that gaining a parent of scale 1 leaves the size alone.
TEST_F(PhysicsTest, AShapeFollowsTheScaleOfAParentItGainsLater) {
    GameObject* holder = Make("holder", {0, 0});
    GameObject* g = Make("g", {0, 0});
    Ball(g, 0.5f);
    Steps(2);
    g->transform()->SetParent(holder->transform());
    Steps(1);
    Physics2D& ph = Physics2D::Get();
    EXPECT_TRUE(Names(ph.OverlapCircleAll({1.2f, 0}, 0.05f)).empty());
    holder->transform()->SetLocalScale({3, 3, 1});
    Steps(1);
    EXPECT_EQ(Names(ph.OverlapCircleAll({1.2f, 0}, 0.05f)), (std::vector<std::string>{"g"}));
}

}  // namespace
