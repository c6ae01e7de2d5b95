/*
 * Checks a horizontal scroll view that is moved by normalised position, by dragging, by a fling
 * and by the wheel. The fixture puts a 3000-wide content into a 1000-wide view, which leaves 2000
 * units of travel. Tests watch the content's left edge: 200 at the left end, 200 - 2000 = -1800 at
 * the right end. Whatever moves the content, it must stay between these two.
 */
#include <cmath>
#include <vector>

#include "UIFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"

namespace {

// A 1000-wide view at x 200..1200 onto a 3000-wide row of cards.
class ScrollRectTest : public UITest {
protected:
    ScrollRectTest() {
        RectTransform* view = Element("view", {200, 300, 1000, 400});
        view->gameObject()->AddComponent<Image>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        content = Element("content", {0, 0, 3000, 400}, view);
        scroll->content = content;
        scroll->onValueChanged = [this](Vector2 n) { reported.push_back(n.x); };
    }
    // In canvas units, not pixels, so the expected values stay the same when a test resizes the
    // screen.
    float contentLeft() const { return content->WorldRect().x; }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    // The horizontal part of each position the scroll view has reported, oldest first.
    std::vector<float> reported;
};

TEST_F(ScrollRectTest, NormalisedPositionPlacesTheContent) {
    const struct {
        float set, left, read;
    } cases[] = {{0, 200, 0}, {1, -1800, 1}, {0.5f, -800, 0.5f}, {0.25f, -300, 0.25f}, {-2, 200, 0}, {7, -1800, 1}};
    // 0.25 of the 2000 units is 500, and 200 - 500 = -300. Values outside 0 to 1, such as -2 and
    // 7, are clamped and read back as 0 and 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        scroll->SetHorizontalNormalizedPosition(c.set);
        EXPECT_NEAR(contentLeft(), c.left, 1e-2f);
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.read, 1e-5f);
    }
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back(), 1, 1e-5f);
}

TEST_F(ScrollRectTest, DraggingMovesTheContentAndStopsHardAtTheEnds) {
    scroll->inertia = false;
    Down({700, 500});
    Move({695, 500});
    EXPECT_NEAR(contentLeft(), 200, 1e-2f) << "within the drag threshold";
    Move({690, 500});  // the drag starts here
    Move({400, 500});
    // The distance counts from the press at 700, so the few pixels spent on reaching the threshold
    // are not lost. 300 of 2000 units is the 0.15 below.
    EXPECT_NEAR(contentLeft(), 200 - 300, 1e-2f) << "from then on the content keeps up with the finger";
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.15f, 1e-4f);
    Move({400, 900});  // vertical movement does nothing to a horizontal view
    EXPECT_NEAR(contentLeft(), -100, 1e-2f);
    Move({-5000, 900});
    EXPECT_NEAR(contentLeft(), -1800, 1e-2f) << "no overshoot past the right end";
    // The finger is still far beyond the end, yet 100 pixels back move the content by 100: the
    // distance dragged past the end is not stored up.
    Move({-4900, 900});
    EXPECT_NEAR(contentLeft(), -1700, 1e-2f) << "and it comes back at once";
    Move({9000, 900});
    EXPECT_NEAR(contentLeft(), 200, 1e-2f);
    Up({9000, 900});
}

TEST_F(ScrollRectTest, DragDistancesFollowTheCanvasScale) {
    Screen::SetSize(1280, 720);  // 2/3 pixel per unit
    scroll->inertia = false;
    Down({500, 300});
    Move({480, 300});
    Move({300, 300});  // 200 pixels = 300 units
    EXPECT_NEAR(contentLeft(), 200 - 300, 1e-2f);
}

TEST_F(ScrollRectTest, DraggingAButtonScrollsInsteadOfClicking) {
    scroll->inertia = false;
    RectTransform* card = Element("card", {100, 50, 250, 300}, content);
    card->gameObject()->AddComponent<Image>();
    Button* b = card->gameObject()->AddComponent<Button>();
    int clicks = 0;
    b->onClick = [&] { ++clicks; };

    Tap({400, 500});
    EXPECT_EQ(clicks, 1) << "a tap without moving is a click";

    Down({400, 500});
    EXPECT_TRUE(b->isPressed());
    // The card moves along with the finger, so the release is still over the button. Only the
    // scroll taking over the press can prevent the click.
    Move({350, 500});
    EXPECT_FALSE(b->isPressed()) << "the scroll took the press over";
    Up({350, 500});
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(contentLeft(), 150, 1e-2f);
}

TEST_F(ScrollRectTest, AFlingGlidesOnSlowsDownAndStopsAtTheEnd) {
    Down({1000, 500});
    Move({990, 500});
    Move({950, 500});  // 40 units in a frame: 2400 units per second
    Up({950, 500});
    const float released = contentLeft();
    // 40 units in the last frame of the drag, less one frame's slowing down.
    const float speed = std::fabs(scroll->velocity().x);
    // 2400 units per second, slowed once: the deceleration rate is what remains of the speed after
    // a second, so one frame applies it to the power of kFrame.
    EXPECT_NEAR(speed, 40 * 60 * std::pow(scroll->decelerationRate, kFrame), 1);
    Frames(10);
    EXPECT_LT(contentLeft(), released - 100) << "keeps gliding after the release";
    EXPECT_LT(std::fabs(scroll->velocity().x), speed) << "and slows down";
    Frames(600);
    // Multiplying by a rate only brings the speed close to 0, so an exact 0 means that the glide
    // is ended on purpose.
    EXPECT_EQ(scroll->velocity().x, 0);
    const float rest = contentLeft();
    EXPECT_GE(rest, -1800 - 1e-2f);
    Frames(10);
    EXPECT_FLOAT_EQ(contentLeft(), rest) << "at rest";

    // A faster fling runs into the end and stops there.
    Down({1000, 500});
    Move({990, 500});
    // 290 units in one frame are 17400 per second.
    Move({700, 500});
    Up({700, 500});
    Frames(120);
    EXPECT_NEAR(contentLeft(), -1800, 1e-2f);
    EXPECT_EQ(scroll->velocity().x, 0);
}

TEST_F(ScrollRectTest, TheWheelMovesItByStepsWhenAskedTo) {
    Input::AddScroll(-3);
    Frames(1);
    EXPECT_NEAR(contentLeft(), 200, 1e-2f) << "no step: the wheel is another's";
    scroll->wheelStep = 100;
    // Two steps of 100 toward the right end take the left edge from 200 to 0.
    Input::AddScroll(-2);
    Frames(1);
    EXPECT_NEAR(contentLeft(), 0, 1e-2f) << "down: on toward the right end";
    Input::AddScroll(-50);
    Frames(1);
    EXPECT_NEAR(contentLeft(), -1800, 1e-2f) << "and no further than the end";
    Input::AddScroll(1);
    Frames(1);
    EXPECT_NEAR(contentLeft(), -1700, 1e-2f);
}

TEST_F(ScrollRectTest, ContentNarrowerThanTheViewRestsAtTheLeft) {
    content->sizeDelta = {600, 400};
    // Starts the content away from the left edge, so the call below has to bring it back.
    content->anchoredPosition = {300, 0};
    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_NEAR(contentLeft(), 200, 1e-2f);
    // There is no travel here, as 600 - 1000 is negative, so the position must read 0 instead of
    // coming from a division by that difference.
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
}

}  // namespace
