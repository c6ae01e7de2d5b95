/*
 * Checks the arithmetic that turns anchors, pivot, position and size into rectangles. The canvas
 * sets how many pixels a UI unit takes, each RectTransform is placed inside its parent's
 * rectangle, and local scale, rotation and position are applied on top, for the element and its
 * children. WorldRect gives the result in canvas units and ScreenRect in pixels. The origin is the
 * lower-left corner. Values are read right after they are set, with no frame run in between, so
 * the results must not depend on a later layout pass.
 */
#include <cmath>

#include "UIFixture.h"

namespace {

::testing::AssertionResult Near(const Rect& got, const Rect& want, float eps = 1e-3f) {
    // The tolerance is absolute and holds for each of the four values. A NaN fails the comparison,
    // so it is reported as a mismatch.
    if (std::fabs(got.x - want.x) <= eps && std::fabs(got.y - want.y) <= eps &&
        std::fabs(got.width - want.width) <= eps && std::fabs(got.height - want.height) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rect (" << got.x << ", " << got.y << ", " << got.width << " x "
                                         << got.height << ") is not (" << want.x << ", " << want.y << ", "
                                         << want.width << " x " << want.height << ")";
}

class RectLayoutTest : public UITest {};

struct ScaleCase {
    int w, h;
    // 0 takes the scale from the width (w / 1920), 1 from the height (h / 1080), and values
    // between blend the two.
    float match;
    float scale;          // pixels per UI unit
    float unitsW, unitsH; // the canvas in UI units
};

TEST_F(RectLayoutTest, CanvasScalesToTheScreen) {
    // The canvas size is the screen size divided by the scale: 1280 x 1024 matched by width has
    // the scale 2/3, and 1024 / (2/3) = 1536 units of height.
    const ScaleCase cases[] = {
        {1920, 1080, 1, 1, 1920, 1080},
        {1280, 720, 1, 720.0f / 1080, 1920, 1080},
        {2560, 1080, 1, 1, 2560, 1080},      // wider: more units across, same height
        {1080, 1080, 1, 1, 1080, 1080},
        {3840, 2160, 1, 2, 1920, 1080},
        {1280, 1024, 0, 1280.0f / 1920, 1920, 1536},  // matched by width
        {3840, 2160, 0.5f, 2, 1920, 1080},   // both ratios 2: any blend is 2
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " match " << c.match);
        Screen::SetSize(c.w, c.h);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
        EXPECT_TRUE(Near(canvas->rect(), {0, 0, c.unitsW, c.unitsH}, 1e-2f));
        EXPECT_TRUE(Near(root()->WorldRect(), {0, 0, c.unitsW, c.unitsH}, 1e-2f));
        EXPECT_TRUE(Near(root()->ScreenRect(), {0, 0, static_cast<float>(c.w), static_cast<float>(c.h)}, 1e-2f));
    }
}

struct AnchorCase {
    const char* what;
    // Anchors are fractions of the parent. sizeDelta is added to the span between them, and
    // anchoredPosition moves the pivot away from its reference point on that span.
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect want;  // canvas units
};

// Inside a 400 x 200 panel whose lower-left corner is at (100, 50).
TEST_F(RectLayoutTest, AnchorsPivotAndSizeInsideTheParent) {
    // Centred point: the anchor is at (100 + 200, 50 + 100) = (300, 150), the offset puts the
    // pivot at (310, 130), and taking off half of 50 x 40 gives (285, 110). Off-centre pivot: the
    // size is 400 - 20 by 200 - 20, the reference is the panel's top-left (100, 250), the pivot
    // lands at (107, 247), and 180 down from there is y = 67.
    const AnchorCase cases[] = {
        {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {50, 40}, {285, 110, 50, 40}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {30, 30}, {465, 215, 30, 30}},
        {"bottom-left, pivot top-right", {0, 0}, {0, 0}, {1, 1}, {0, 0}, {30, 20}, {70, 30, 30, 20}},
        {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {110, 60, 380, 180}},
        {"stretch, off-centre pivot", {0, 0}, {1, 1}, {0, 1}, {7, -3}, {-20, -20}, {107, 67, 380, 180}},
        {"horizontal band", {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 10}, {0, 30}, {100, 160, 400, 30}},
        {"middle half", {0.25f, 0}, {0.75f, 1}, {0, 0}, {4, 0}, {0, 0}, {204, 50, 200, 200}},
    };
    RectTransform* panel = Element("panel", {100, 50, 400, 200});
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* rt = RectTransform::Create(c.what, panel);
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.anchoredPosition;
        rt->sizeDelta = c.sizeDelta;
        EXPECT_TRUE(Near(rt->WorldRect(), c.want));
        EXPECT_FLOAT_EQ(rt->size().x, c.want.width);
    }
}

TEST_F(RectLayoutTest, NestedElementsFollowTheirParents) {
    RectTransform* panel = Element("panel", {100, 100, 800, 400});
    RectTransform* inner = RectTransform::Create("inner", panel);
    inner->Stretch();
    inner->SetOffsetMin({20, 20});
    inner->SetOffsetMax({-20, -20});
    RectTransform* corner = RectTransform::Create("corner", inner);
    corner->SetAnchors({1, 1}, {1, 1});
    corner->pivot = {1, 1};
    corner->sizeDelta = {50, 50};
    EXPECT_TRUE(Near(inner->WorldRect(), {120, 120, 760, 360}));
    // The top-right of inner is (880, 480), and a 50 x 50 square with its pivot in that corner
    // starts at (830, 430).
    EXPECT_TRUE(Near(corner->WorldRect(), {830, 430, 50, 50}));

    // Moving and resizing the panel carries the whole subtree.
    panel->anchoredPosition = {0, 0};
    panel->sizeDelta = {1000, 600};
    EXPECT_TRUE(Near(inner->WorldRect(), {20, 20, 960, 560}));
    EXPECT_TRUE(Near(corner->WorldRect(), {930, 530, 50, 50}));
}

TEST_F(RectLayoutTest, InsetsKeepTheOppositeEdge) {
    // The way a bar segment is set: a left and a right inset inside a 600-wide bar.
    RectTransform* bar = Element("bar", {0, 0, 600, 20});
    RectTransform* seg = RectTransform::Create("segment", bar);
    seg->Stretch();
    seg->pivot = {0.3f, 0.5f};  // the insets must not depend on the pivot
    seg->SetOffsetMin({150, 0});
    EXPECT_TRUE(Near(seg->WorldRect(), {150, 0, 450, 20}));
    // Changing sizeDelta alone by -100 would move the left edge by 0.3 * 100 = 30 units, because
    // the size changes about the pivot. The setter therefore has to correct the position as well,
    // which keeps the left edge at 150 and leaves 600 - 150 - 100 = 350.
    seg->SetOffsetMax({-100, 0});
    EXPECT_TRUE(Near(seg->WorldRect(), {150, 0, 350, 20}));
    EXPECT_FLOAT_EQ(seg->offsetMin().x, 150);
    EXPECT_FLOAT_EQ(seg->offsetMax().x, -100);
}

TEST_F(RectLayoutTest, SplitScreenHalvesMeetInTheMiddle) {
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{2560, 1080}, std::pair{1280, 720}}) {
        SCOPED_TRACE(::testing::Message() << w << "x" << h);
        Screen::SetSize(w, h);
        RectTransform* left = RectTransform::Create("left", root());
        left->Stretch();
        // Stretch leaves no margins, so moving one anchor afterwards puts that edge exactly on the
        // middle line.
        left->anchorMax = {0.5f, 1};
        RectTransform* right = RectTransform::Create("right", root());
        right->Stretch();
        right->anchorMin = {0.5f, 0};
        // A pause button at the bottom centre of each half.
        RectTransform* button = RectTransform::Create("button", right);
        button->SetAnchors({0.5f, 0}, {0.5f, 0});
        button->pivot = {0.5f, 0};
        button->sizeDelta = {120, 120};

        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        EXPECT_TRUE(Near(left->ScreenRect(), {0, 0, fw / 2, fh}, 1e-2f));
        EXPECT_TRUE(Near(right->ScreenRect(), {fw / 2, 0, fw / 2, fh}, 1e-2f));
        const Rect b = button->ScreenRect();
        // The right half runs from 0.5 to 1 of the width, so its centre is at 0.75.
        EXPECT_NEAR(b.center().x, fw * 0.75f, 1e-2f);
        EXPECT_NEAR(b.y, 0, 1e-3f);
        // 120 units are 80 pixels at a height of 720. At 2560 x 1080 they stay 120, because the
        // extra width does not change the scale.
        EXPECT_NEAR(b.height, 120 * fh / 1080, 1e-2f) << "fixed sizes scale with the screen height";
    }
}

TEST_F(RectLayoutTest, LocalScaleActsAboutThePivotOnTheWholeSubtree) {
    RectTransform* panel = Element("panel", {100, 100, 400, 200});
    panel->pivot = {0.5f, 0.5f};
    // anchoredPosition places the pivot, so it has to be set again whenever the pivot moves, or
    // the panel would jump.
    panel->anchoredPosition = {300, 200};  // the pivot: the centre stays at (300, 200)
    RectTransform* child = Element("child", {0, 0, 100, 50}, panel);  // the panel's lower-left corner

    panel->transform()->SetLocalScale({0.5f, 0.5f, 1});
    // Half of 400 x 200 about (300, 200) reaches 100 to each side and 50 up and down, so the
    // corner is at (200, 150).
    EXPECT_TRUE(Near(panel->WorldRect(), {200, 150, 200, 100}));
    EXPECT_TRUE(Near(child->WorldRect(), {200, 150, 50, 25}));
    // The child's own scale was never set; the 0.5 is inherited from the panel.
    EXPECT_FLOAT_EQ(child->WorldScale(), 0.5f);

    // With the pivot at a corner, the corner stays put.
    panel->pivot = {0, 0};
    panel->anchoredPosition = {100, 100};
    EXPECT_TRUE(Near(panel->WorldRect(), {100, 100, 200, 100}));
    EXPECT_TRUE(Near(child->WorldRect(), {100, 100, 50, 25}));
}

TEST_F(RectLayoutTest, RotationTurnsChildrenAboutThePivot) {
    // A pause button turned by 180 degrees about its centre: a mark in its
    // top-right corner ends in the bottom-left.
    RectTransform* panel = Element("panel", {400, 400, 200, 100});
    panel->pivot = {0.5f, 0.5f};
    panel->anchoredPosition = {500, 450};
    RectTransform* mark = Element("mark", {180, 80, 20, 20}, panel);
    EXPECT_TRUE(Near(mark->WorldRect(), {580, 480, 20, 20}));
    panel->transform()->SetLocalRotation(180);
    // The half turn maps the mark's far corner (600, 500) to (400, 400). The rectangle is still
    // given by its lower-left corner with a positive size.
    EXPECT_TRUE(Near(mark->WorldRect(), {400, 400, 20, 20}));
    EXPECT_FLOAT_EQ(mark->WorldRotation(), 180);

    // Turned by 90 degrees, the 200 x 100 panel stands upright for the pointer.
    panel->transform()->SetLocalRotation(90);
    // About (500, 450) the turned panel covers x 450 to 550 and y 350 to 550. This point was above
    // the panel before the turn, and (590, 450) was inside it.
    EXPECT_TRUE(panel->ContainsScreenPoint({500, 540}));
    EXPECT_FALSE(panel->ContainsScreenPoint({590, 450}));
}

TEST_F(RectLayoutTest, TransformPositionIsAnExtraOffset) {
    RectTransform* panel = Element("panel", {0, 0, 400, 400});
    RectTransform* icon = Element("icon", {100, 100, 50, 50}, panel);
    icon->transform()->SetLocalPosition({0, 30, 0});
    EXPECT_TRUE(Near(icon->WorldRect(), {100, 130, 50, 50}));
    EXPECT_FLOAT_EQ(icon->anchoredPosition.y, 100) << "the layout itself is untouched";
}

TEST_F(RectLayoutTest, ScreenRectAndLocalPointsUseTheCanvasScale) {
    Screen::SetSize(1280, 720);
    RectTransform* panel = Element("panel", {300, 150, 600, 300});
    // At 2/3 pixel per unit, 300 becomes 200 and 600 becomes 400.
    EXPECT_TRUE(Near(panel->ScreenRect(), {200, 100, 400, 200}));
    const Vector2 local = panel->ScreenToLocal({400, 200});
    EXPECT_NEAR(local.x, 600, 1e-3f);
    EXPECT_NEAR(local.y, 300, 1e-3f);
    // The points lie one pixel inside and one pixel outside the left edge at 200, so testing
    // against unscaled units would fail.
    EXPECT_TRUE(panel->ContainsScreenPoint({201, 101}));
    EXPECT_FALSE(panel->ContainsScreenPoint({199, 150}));
}

}  // namespace
