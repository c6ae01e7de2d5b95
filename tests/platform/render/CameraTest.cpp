/*
 * Checks how an orthographic camera maps between world, viewport and screen pixels, and which
 * cameras the static list reports. Each conversion test sets the screen size first, then builds
 * cameras through MakeCamera and compares the results with numbers worked out from size, position
 * and viewport rect. The orthographic size is half the visible height, and the width follows from
 * the aspect of the camera's own pixel rect, not of the whole screen. The last test covers the
 * order and membership of allCameras and the choice of main.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

::testing::AssertionResult Near(Vector3 got, Vector3 want, float eps) {
    // The tolerance applies to each axis separately and includes the limit itself. A NaN component
    // fails, since its comparison is false.
    if (std::fabs(got.x - want.x) <= eps && std::fabs(got.y - want.y) <= eps && std::fabs(got.z - want.z) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ", " << got.z << ") is not ("
                                         << want.x << ", " << want.y << ", " << want.z << ")";
}

class CameraTest : public EngineTest {
protected:
    // Size and rect are set before EndBuild closes the build, so the camera is fully configured by
    // then. The default rect covers the whole screen.
    Camera* MakeCamera(const std::string& name, Vector2 pos, float size, Rect rect = {0, 0, 1, 1}) {
        SceneManager::Get().BeginBuild();
        Camera* c = Make(name, pos)->AddComponent<Camera>();
        c->orthographicSize = size;
        c->rect = rect;
        SceneManager::Get().EndBuild();
        return c;
    }
};

// Size 5 at y = 4 shows y from -1 to 9. The half width is 5 * 16/9, about 8.89, so x runs from
// about -5.89 to 11.89.
TEST_F(CameraTest, FullScreenCameraOnAWideScreen) {
    Screen::SetSize(1920, 1080);
    Camera* cam = MakeCamera("cam", {3, 4}, 5);
    EXPECT_FLOAT_EQ(cam->aspect(), 16.0f / 9.0f);

    const Vector3 centre = cam->WorldToScreenPoint({3, 4, 0});
    EXPECT_FLOAT_EQ(centre.x, 960);
    EXPECT_FLOAT_EQ(centre.y, 540);

    const Vector3 topRight = cam->ScreenToWorldPoint({1920, 1080, 0});
    EXPECT_FLOAT_EQ(topRight.x, 3 + 5 * 16.0f / 9.0f);
    EXPECT_FLOAT_EQ(topRight.y, 9);
    const Vector3 bottomLeft = cam->ScreenToWorldPoint({0, 0, 0});
    EXPECT_FLOAT_EQ(bottomLeft.x, 3 - 5 * 16.0f / 9.0f);
    EXPECT_FLOAT_EQ(bottomLeft.y, -1);

    const Vector3 v = cam->WorldToViewportPoint({3, 9, 0});
    EXPECT_FLOAT_EQ(v.x, 0.5f);
    EXPECT_FLOAT_EQ(v.y, 1.0f);
    const Rect b = cam->WorldBounds();
    EXPECT_FLOAT_EQ(b.x, 3 - 5 * 16.0f / 9.0f);
    EXPECT_FLOAT_EQ(b.y, -1);
    EXPECT_FLOAT_EQ(b.height, 10);
    EXPECT_FLOAT_EQ(b.width, 10 * 16.0f / 9.0f);
}

// Each half is 960 x 1080 pixels, so one world unit is 1080 / 10 = 108 pixels. The point (1, 2)
// lands at x = 480 + 108 = 588 on the left and 1440 + 108 = 1548 on the right, with y = 540 + 216
// = 756 on both.
TEST_F(CameraTest, SplitScreenHalvesSeeTheSameWorldDifferently) {
    Screen::SetSize(1920, 1080);
    Camera* left = MakeCamera("left", {0, 0}, 5, {0, 0, 0.5f, 1});
    Camera* right = MakeCamera("right", {0, 0}, 5, {0.5f, 0, 0.5f, 1});
    EXPECT_FLOAT_EQ(left->aspect(), 960.0f / 1080.0f);
    EXPECT_FLOAT_EQ(right->aspect(), 960.0f / 1080.0f);
    EXPECT_FLOAT_EQ(left->halfWidth(), 5 * 960.0f / 1080.0f);

    const Vector3 p{1, 2, 0};
    const Vector3 l = left->WorldToScreenPoint(p), r = right->WorldToScreenPoint(p);
    EXPECT_NE(l.x, r.x);
    EXPECT_FLOAT_EQ(r.x - l.x, 960) << "the same place, one half further right";
    EXPECT_FLOAT_EQ(l.y, r.y);
    // Centre of each half.
    EXPECT_FLOAT_EQ(left->WorldToScreenPoint({0, 0, 0}).x, 480);
    EXPECT_FLOAT_EQ(right->WorldToScreenPoint({0, 0, 0}).x, 1440);
    // Each camera reads its own pixels back.
    EXPECT_TRUE(Near(left->ScreenToWorldPoint(l), p, 1e-4f));
    EXPECT_TRUE(Near(right->ScreenToWorldPoint(r), p, 1e-4f));
    // The right camera's first pixel column is its viewport's left edge.
    EXPECT_EQ(right->WorldToViewportPoint(right->ScreenToWorldPoint({960, 300, 0})).x, 0.0f);
    // The normalised rect is multiplied by the screen size: 0.5 * 1920 = 960 for both the offset
    // and the width.
    const Rect pr = right->pixelRect();
    EXPECT_FLOAT_EQ(pr.x, 960);
    EXPECT_FLOAT_EQ(pr.width, 960);
}

struct ViewCase {
    const char* what;
    int screenW, screenH;
    Vector2 pos;
    float size;
    Rect rect;
};

class CameraConversions : public CameraTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(CameraConversions, RoundTripsAndExactEdges) {
    const ViewCase& c = GetParam();
    Screen::SetSize(c.screenW, c.screenH);
    Camera* cam = MakeCamera("cam", c.pos, c.size, c.rect);
    // Float error grows with the size of the numbers, so the tolerances scale with the largest of
    // position, half width and 1. For "Wide" that is 5 * 16/9, about 8.89.
    const float scale = std::max({std::fabs(c.pos.x), std::fabs(c.pos.y), c.size * cam->aspect(), 1.0f});
    // The camera's centre, a point near it and two fixed world points. The last may lie far
    // outside the view, so conversions must not clamp: in "Wide", x = 100 has viewport x of about
    // 5.96.
    for (Vector3 w : {Vector3{c.pos.x, c.pos.y, 0}, Vector3{c.pos.x + 1.25f, c.pos.y - 0.75f, 0},
                      Vector3{-7.5f, 3.3f, 0}, Vector3{100, -40, 0}}) {
        const Vector3 v = cam->WorldToViewportPoint(w);
        EXPECT_TRUE(Near(cam->ViewportToWorldPoint(v), w, 2e-6f * std::max(scale, std::fabs(w.x) + std::fabs(w.y))));
        const Vector3 s = cam->WorldToScreenPoint(w);
        // The trip through pixels gets twice the tolerance of the viewport trip. For the point
        // (100, -40) that is 4e-6 * 140 = 5.6e-4.
        EXPECT_TRUE(Near(cam->ScreenToWorldPoint(s), w, 4e-6f * std::max(scale, std::fabs(w.x) + std::fabs(w.y))));
        // Screen = pixel rect placed viewport.
        const Rect pr = cam->pixelRect();
        EXPECT_NEAR(s.x, pr.x + v.x * pr.width, 1e-2f);
        EXPECT_NEAR(s.y, pr.y + v.y * pr.height, 1e-2f);
    }
    // The loop value is the free coordinate: a height along the left and right edges, an x along
    // the bottom and top. The comparisons are exact, so an edge that comes back off by a single
    // rounding step fails.
    for (float y : {0.0f, 0.3f, 1.0f}) {
        // Points on the camera's own edges read exactly 0 or 1.
        EXPECT_EQ(cam->WorldToViewportPoint(cam->ViewportToWorldPoint({0, y, 0})).x, 0.0f) << y;
        EXPECT_EQ(cam->WorldToViewportPoint(cam->ViewportToWorldPoint({1, y, 0})).x, 1.0f) << y;
        EXPECT_EQ(cam->WorldToViewportPoint(cam->ViewportToWorldPoint({y, 0, 0})).y, 0.0f) << y;
        EXPECT_EQ(cam->WorldToViewportPoint(cam->ViewportToWorldPoint({y, 1, 0})).y, 1.0f) << y;
    }
    // The lower left corner must read exactly 0, while the corner pixels below are compared within
    // a tolerance.
    const Rect b = cam->WorldBounds();
    EXPECT_EQ(cam->WorldToViewportPoint({b.x, b.y, 0}).x, 0.0f);
    EXPECT_EQ(cam->WorldToViewportPoint({b.x, b.y, 0}).y, 0.0f);
    // The corner pixels are the bounds' corners.
    const Rect pr = cam->pixelRect();
    EXPECT_TRUE(Near(cam->ScreenToWorldPoint({pr.x, pr.y, 0}), {b.x, b.y, 0}, 1e-5f * scale));
    EXPECT_TRUE(Near(cam->ScreenToWorldPoint({pr.xMax(), pr.yMax(), 0}), {b.xMax(), b.yMax(), 0}, 1e-5f * scale));
}

// "TopBand" has an offset and a reduced height: its pixel rect starts at y = 675 and is 225 high,
// which gives an aspect of about 7.1 instead of 16/9.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraConversions,
    ::testing::Values(ViewCase{"Wide", 1920, 1080, {3, 4}, 5, {0, 0, 1, 1}},
                      ViewCase{"Small", 1280, 720, {0, 0}, 7.5f, {0, 0, 1, 1}},
                      ViewCase{"Portrait", 1080, 2340, {-2.5f, 7.25f}, 6, {0, 0, 1, 1}},
                      ViewCase{"LeftHalf", 1920, 1080, {-20, 0}, 5, {0, 0, 0.5f, 1}},
                      ViewCase{"RightHalf", 1920, 1080, {20, 0}, 5, {0.5f, 0, 0.5f, 1}},
                      ViewCase{"TopBand", 1600, 900, {1.5f, -3}, 4, {0, 0.75f, 1, 0.25f}}),
    [](const auto& tp) { return std::string(tp.param.what); });

TEST_F(CameraTest, AllCamerasKeepCreationOrder) {
    Camera* a = MakeCamera("a", {}, 5);
    Camera* b = MakeCamera("b", {}, 5);
    GameObject* late = Make("c");
    late->SetActive(false);
    // Added to an inactive object, this camera stays out of the list until the object is
    // activated.
    Camera* c = late->AddComponent<Camera>();
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{a, b}));

    late->SetActive(true);
    // The list follows activation, but the order does not: "a" leaves here and returns to the
    // front, although it is the last to be switched on.
    a->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, c}));
    a->gameObject()->SetActive(true);  // enabled last, still first
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{a, b, c}));
    EXPECT_EQ(Camera::main(), a);

    b->SetEnabled(false);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{a, c}));
    // Destruction completes at the end of a frame, so a frame has to run before the list is
    // checked.
    Destroy(a->gameObject());
    Frames(1);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{c}));
    EXPECT_EQ(Camera::main(), c);
}

}  // namespace
