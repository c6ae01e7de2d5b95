#include <gtest/gtest.h>

#include "PhysicsHelpers.h"

namespace {

// A small world of shapes on different layers:
//   "circle"   r 1 at (0, 0), layer 0
//   "box"      2 x 2 at (5, 0), layer 1
//   "trigger"  r 0.5 at (10, 0), layer 2, a trigger
//   "disabled" 2 x 2 at (15, 0), collider switched off
//   "inactive" r 1 at (20, 0), object switched off
//   "body"     r 0.5 at (25, 0) on a dynamic body, layer 3
class OverlapQuery : public PhysicsTest {
protected:
    void SetUp() override {
        StaticCircle(Make("circle", {0, 0}), 1);
        GameObject* box = Make("box", {5, 0});
        box->SetLayer(1);
        StaticBox(box, {2, 2});
        GameObject* trig = Make("trigger", {10, 0});
        trig->SetLayer(2);
        StaticCircle(trig, 0.5f, true);
        StaticBox(Make("disabled", {15, 0}), {2, 2})->SetEnabled(false);
        GameObject* off = Make("inactive", {20, 0});
        StaticCircle(off, 1);
        off->SetActive(false);
        GameObject* body = Make("body", {25, 0});
        body->SetLayer(3);
        Ball(body);
        Steps(1);
    }
};

using Names_ = std::vector<std::string>;

struct QueryCase {
    const char* what;
    bool box;           // box query (center, size) or circle query (center, radius)
    Vector2 center;
    Vector2 extent;     // circle: x is the radius
    uint32_t mask;
    Names_ expect;
};

class OverlapQueries : public OverlapQuery, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(OverlapQueries, FindExactlyTheShapesTouched) {
    const QueryCase& c = GetParam();
    Physics2D& ph = Physics2D::Get();
    const auto all = c.box ? ph.OverlapBoxAll(c.center, c.extent, c.mask) : ph.OverlapCircleAll(c.center, c.extent.x, c.mask);
    EXPECT_EQ(Names(all), c.expect);
    Collider2D* one = c.box ? ph.OverlapBox(c.center, c.extent, c.mask) : ph.OverlapCircle(c.center, c.extent.x, c.mask);
    if (c.expect.empty()) {
        EXPECT_EQ(one, nullptr);
    } else {
        ASSERT_NE(one, nullptr);
        EXPECT_NE(std::find(c.expect.begin(), c.expect.end(), one->gameObject()->name), c.expect.end());
    }
}

constexpr uint32_t kAll = 0xFFFFFFFFu;

INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapQueries,
    ::testing::Values(
        QueryCase{"CircleInsideCircle", false, {0.2f, 0.1f}, {0.1f, 0}, kAll, {"circle"}},
        QueryCase{"CircleJustShortOfCircle", false, {1.5f, 0}, {0.45f, 0}, kAll, {}},
        QueryCase{"CircleJustReachingCircle", false, {1.5f, 0}, {0.55f, 0}, kAll, {"circle"}},
        // Inside the box's bounding square but past its corner: a miss.
        QueryCase{"CirclePastTheBoxCorner", false, {6.5f, 1.5f}, {0.6f, 0}, kAll, {}},
        QueryCase{"CircleOnTheBoxCorner", false, {6.3f, 1.3f}, {0.5f, 0}, kAll, {"box"}},
        // Box query whose corner region pokes at the circle without touching it.
        QueryCase{"BoxCornerOutsideCircle", true, {1, 1}, {0.5f, 0.5f}, kAll, {}},
        QueryCase{"BoxCornerInsideCircle", true, {1, 1}, {0.7f, 0.7f}, kAll, {"circle"}},
        QueryCase{"BoxSpanningTwo", true, {2.5f, 0}, {5.2f, 1}, kAll, {"box", "circle"}},
        QueryCase{"MaskLayerOne", true, {2.5f, 0}, {5.2f, 1}, 1u << 1, {"box"}},
        QueryCase{"MaskLayerZero", true, {2.5f, 0}, {5.2f, 1}, 1u << 0, {"circle"}},
        QueryCase{"MaskNone", true, {2.5f, 0}, {5.2f, 1}, 0, {}},
        QueryCase{"TriggersIncluded", false, {10, 0.3f}, {0.1f, 0}, kAll, {"trigger"}},
        QueryCase{"TriggerMaskedOut", false, {10, 0.3f}, {0.1f, 0}, ~(1u << 2), {}},
        QueryCase{"DisabledExcluded", false, {15, 0}, {1.5f, 0}, kAll, {}},
        QueryCase{"InactiveExcluded", false, {20, 0}, {1.5f, 0}, kAll, {}},
        QueryCase{"DynamicBody", true, {25.4f, 0.4f}, {0.3f, 0.3f}, 1u << 3, {"body"}},
        QueryCase{"EverythingAtOnce", true, {12.5f, 0}, {30, 3}, kAll, {"body", "box", "circle", "trigger"}}),
    [](const auto& tp) { return std::string(tp.param.what); });

TEST_F(OverlapQuery, DisablingAndReenablingAColliderTakesItOutAndBack) {
    auto* c = SceneManager::Get().Find("circle")->GetComponent<Collider2D>();
    c->SetEnabled(false);
    EXPECT_TRUE(Names(Physics2D::Get().OverlapCircleAll({0, 0}, 0.5f)).empty());
    c->SetEnabled(true);
    EXPECT_EQ(Names(Physics2D::Get().OverlapCircleAll({0, 0}, 0.5f)), (Names_{"circle"}));
}

TEST_F(OverlapQuery, DeactivatingABodyTakesItOutOfQueries) {
    GameObject* body = SceneManager::Get().Find("body");
    Steps(3);
    body->SetActive(false);
    EXPECT_TRUE(Names(Physics2D::Get().OverlapCircleAll({25, 0}, 1)).empty());
    Steps(3);
    EXPECT_TRUE(Names(Physics2D::Get().OverlapCircleAll({25, 0}, 1)).empty());
    body->SetActive(true);
    EXPECT_EQ(Names(Physics2D::Get().OverlapCircleAll({25, 0}, 1)), (Names_{"body"}));
}

TEST_F(OverlapQuery, DestroyedObjectsLeaveQueriesAtOnce) {
    // A shape on a child goes with its parent.
    GameObject* parent = Make("parent", {0, -5});
    StaticCircle(Make("child", {0, -5}, parent->transform()), 0.5f);
    Steps(1);
    ASSERT_EQ(Names(Physics2D::Get().OverlapCircleAll({0, -5}, 0.1f)), (Names_{"child"}));

    Destroy(SceneManager::Get().Find("box"));
    Destroy(parent);
    // Still alive until the end of the frame, but no longer found, as
    // SceneManager::Find no longer finds them.
    EXPECT_TRUE(Names(Physics2D::Get().OverlapCircleAll({5, 0}, 0.5f)).empty());
    EXPECT_EQ(Physics2D::Get().OverlapBox({5, 0}, {1, 1}), nullptr);
    EXPECT_TRUE(Names(Physics2D::Get().OverlapCircleAll({0, -5}, 0.1f)).empty());
    Frames(1);
    EXPECT_TRUE(Names(Physics2D::Get().OverlapCircleAll({5, 0}, 0.5f)).empty());
    EXPECT_TRUE(Names(Physics2D::Get().OverlapCircleAll({0, -5}, 0.1f)).empty());
}

TEST_F(OverlapQuery, RotatedBoxIsTestedAsRotated) {
    GameObject* g = Make("diamond", {0, 10});
    g->transform()->SetRotation(45);
    StaticBox(g, {2, 2});
    Steps(1);
    // The diamond's tip is at (sqrt 2, 10); an axis-aligned box would reach (1, 11).
    EXPECT_EQ(Names(Physics2D::Get().OverlapCircleAll({1.35f, 10}, 0.05f)), (Names_{"diamond"}));
    EXPECT_TRUE(Names(Physics2D::Get().OverlapCircleAll({0.95f, 10.95f}, 0.05f)).empty());
}

}  // namespace
