/*
 * Drives an on-screen joystick with simulated fingers and checks the input axes it feeds, its
 * handle and its drawing. A test builds a stick with Stick(), sends Down, Move and Up under a
 * finger id, and reads the result back from Input through Axes(). The suffix links the two
 * helpers: it names the stick's axes and must be the same when they are read. Finger positions are
 * in screen pixels, while the radius is in UI units.
 */
#include <cmath>
#include <string>

#include "UIFixture.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnScreenJoystick.h"

namespace {

class OnScreenJoystickTest : public UITest {
protected:
    OnScreenJoystick* Stick(OnScreenJoystick::Region region = OnScreenJoystick::Region::WholeScreen,
                            const std::string& suffix = "PL0") {
        GameObject* go = SceneManager::Get().CreateGameObject("joystick " + suffix, root()->transform());
        OnScreenJoystick* j = go->AddComponent<OnScreenJoystick>();
        // Both fields are set after AddComponent, so the tests rely on the component reading them
        // later than its creation.
        j->region = region;
        j->axes = {"Horizontal" + suffix, "Vertical" + suffix};
        return j;
    }
    static Vector2 Axes(const std::string& suffix = "PL0") {
        return {Input::GetAxis("Horizontal" + suffix), Input::GetAxis("Vertical" + suffix)};
    }
};

TEST_F(OnScreenJoystickTest, TheAxesFollowTheHandleUpToTheRadius) {
    OnScreenJoystick* j = Stick();
    // The table below is worked out for a radius of 60, for example 30 / 60 = 0.5, so another
    // default has to stop the test here.
    ASSERT_FLOAT_EQ(j->radius, 60);
    const Vector2 at{500, 500};
    // Moves are relative to the landing point. A move of (60, 60) is 84.85 long, so it is scaled
    // by 60 / 84.85 to 42.43 on each axis, which reads as 0.7071.
    const struct {
        Vector2 move, axes, handle;
    } cases[] = {
        {{30, 0}, {0.5f, 0}, {30, 0}},
        {{0, -60}, {0, -1}, {0, -60}},
        {{-15, 45}, {-0.25f, 0.75f}, {-15, 45}},
        {{120, 0}, {1, 0}, {60, 0}},                                   // clamped at the radius
        {{60, 60}, {0.70710678f, 0.70710678f}, {42.426407f, 42.426407f}},  // clamped to a circle
        {{0, 0}, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "move " << c.move.x << ", " << c.move.y);
        Down(at, 1);
        EXPECT_TRUE(j->held());
        EXPECT_EQ(j->centerPixels(), at) << "the stick is placed where the finger lands";
        Move(at + c.move, 1);
        EXPECT_NEAR(Axes().x, c.axes.x, 1e-5f);
        EXPECT_NEAR(Axes().y, c.axes.y, 1e-5f);
        EXPECT_NEAR(j->handlePixels().x, at.x + c.handle.x, 1e-3f);
        EXPECT_NEAR(j->handlePixels().y, at.y + c.handle.y, 1e-3f);
        Up(at + c.move, 1);
        EXPECT_FALSE(j->held());
        EXPECT_EQ(Axes(), (Vector2{0, 0})) << "no finger, no steering";
    }
}

TEST_F(OnScreenJoystickTest, TheRadiusSetsHowFarTheHandleTravels) {
    for (const float radius : {100.0f, 60.0f, 20.0f, 80.0f}) {
        SCOPED_TRACE(radius);
        OnScreenJoystick* j = Stick();
        j->radius = radius;
        Down({900, 400}, 1);
        Move({900 + radius * 0.5f, 400}, 1);
        EXPECT_NEAR(Axes().x, 0.5f, 1e-5f);
        Move({900, 400 + radius}, 1);
        EXPECT_NEAR(Axes().y, 1, 1e-5f);
        EXPECT_NEAR(Axes().x, 0, 1e-5f);
        // With a radius of 20 this is 18 pixels, and 18 / 20 = 0.9: the axis stays proportional
        // right up to the edge.
        Move({900, 400 + radius * 0.9f}, 1);
        EXPECT_NEAR(Axes().y, 0.9f, 1e-5f) << "not yet at the edge";
        Up({900, 400}, 1);
        // The next round adds another stick on the same axes and the whole screen, so this one
        // must be out of the way.
        j->gameObject()->SetActive(false);
    }
}

TEST_F(OnScreenJoystickTest, TheRadiusIsInUIUnits) {
    Screen::SetSize(1280, 720);  // 2/3 pixel per unit: a radius of 60 is 40 pixels
    Stick();
    Down({300, 300}, 1);
    // 20 of the 40 pixels give half deflection.
    Move({320, 300}, 1);
    EXPECT_NEAR(Axes().x, 0.5f, 1e-5f);
    Move({340, 300}, 1);
    EXPECT_NEAR(Axes().x, 1, 1e-5f);
}

TEST_F(OnScreenJoystickTest, AFingerTakenByTheUIDoesNotSteer) {
    OnScreenJoystick* j = Stick();
    Element("pause", {0, 0, 200, 200})->gameObject()->AddComponent<Image>();
    Down({100, 100}, 1);
    // 60 pixels is the full radius, so a stick that had wrongly grabbed this finger would read 1
    // here.
    Move({160, 100}, 1);
    EXPECT_FALSE(j->held());
    EXPECT_EQ(Axes(), (Vector2{0, 0}));

    // A second finger on the open screen grabs it while the first is still down.
    Down({800, 500}, 2);
    Move({800, 440}, 2);
    EXPECT_TRUE(j->held());
    EXPECT_NEAR(Axes().y, -1, 1e-5f);
    // The first finger's moves still change nothing.
    Move({190, 100}, 1);
    EXPECT_NEAR(Axes().x, 0, 1e-5f);
    Up({190, 100}, 1);
    EXPECT_TRUE(j->held()) << "lifting the other finger does not let go";
}

TEST_F(OnScreenJoystickTest, EachHalfOfTheScreenSteersItsOwnPlayer) {
    OnScreenJoystick* left = Stick(OnScreenJoystick::Region::LeftHalf, "PL0");
    OnScreenJoystick* right = Stick(OnScreenJoystick::Region::RightHalf, "PL1");
    // The middle of the 1920-wide screen is at 960. The right half is touched first, so finger 1
    // belongs to PL1 and finger 2 to PL0.
    Down({1500, 500}, 1);
    EXPECT_FALSE(left->held());
    EXPECT_TRUE(right->held());
    Down({400, 500}, 2);
    EXPECT_TRUE(left->held());
    Move({1500, 530}, 1);
    Move({370, 500}, 2);
    EXPECT_NEAR(Axes("PL0").x, -0.5f, 1e-5f);
    EXPECT_NEAR(Axes("PL0").y, 0, 1e-5f);
    EXPECT_NEAR(Axes("PL1").y, 0.5f, 1e-5f);
    EXPECT_NEAR(Axes("PL1").x, 0, 1e-5f);
    // Dragging across the middle keeps the stick it started on.
    Move({1100, 500}, 2);
    // 1100 is 700 pixels right of where finger 2 landed, so the axis is clamped to 1.
    EXPECT_NEAR(Axes("PL0").x, 1, 1e-5f);
    EXPECT_NEAR(Axes("PL1").y, 0.5f, 1e-5f);
}

TEST_F(OnScreenJoystickTest, DisablingItLetsGo) {
    OnScreenJoystick* j = Stick();
    Down({500, 500}, 1);
    Move({560, 500}, 1);
    ASSERT_NEAR(Axes().x, 1, 1e-5f);
    j->gameObject()->SetActive(false);
    EXPECT_EQ(Axes(), (Vector2{0, 0}));
    Move({440, 500}, 1);
    EXPECT_EQ(Axes(), (Vector2{0, 0}));
    j->gameObject()->SetActive(true);
    // The finger is still down, but a re-enabled stick needs a new Down before it steers.
    Move({440, 500}, 1);
    EXPECT_EQ(Axes(), (Vector2{0, 0})) << "the old finger is not picked up again";
}

TEST_F(OnScreenJoystickTest, DrawnWhileHeldAndFadingOutAfter) {
    OnScreenJoystick* j = Stick();
    EXPECT_TRUE(Draw().empty());
    Down({500, 500}, 1);
    Move({530, 500}, 1);
    Frames(30);
    const DrawList l = Draw();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].shape.shape, SpriteShape::Ring);
    EXPECT_EQ(l[0].shape.center, (Vector2{500, 500}));
    // The handle's centre can reach the radius, so half a handle sticks out on either side; the
    // ring is wide enough to enclose it.
    EXPECT_FLOAT_EQ(l[0].shape.size.x, 2 * j->radius + j->handleSize);
    EXPECT_EQ(l[1].shape.shape, SpriteShape::Circle);
    EXPECT_EQ(l[1].shape.center, (Vector2{530, 500}));
    EXPECT_FLOAT_EQ(l[1].shape.color.a, j->handleColor.a) << "fully faded in";

    Up({530, 500}, 1);
    // At 4 per second, three frames of 1/60 s take off 3 * 4 / 60 = 0.2 of the visibility, which
    // leaves the stick partly faded.
    Frames(3);
    const DrawList fading = Draw();
    ASSERT_EQ(fading.size(), 2u);
    EXPECT_LT(fading[1].shape.color.a, j->handleColor.a);
    EXPECT_GT(fading[1].shape.color.a, 0);
    Frames(15);  // 4 per second: gone after a quarter of a second
    EXPECT_TRUE(Draw().empty());
}

TEST_F(OnScreenJoystickTest, HiddenItStillSteers) {
    OnScreenJoystick* j = Stick();
    j->shown = false;
    Down({500, 500}, 1);
    Move({530, 500}, 1);
    Frames(30);
    EXPECT_TRUE(Draw().empty());
    // Thirty frames would have faded in a shown stick, so an exact 0 means the fade never started.
    EXPECT_EQ(j->visibility(), 0);
    EXPECT_NEAR(Axes().x, 0.5f, 1e-5f);
}

}  // namespace
