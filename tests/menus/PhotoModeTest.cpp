// Photo mode: dragging and zooming the paused world's cameras within their
// limits, by gestures, wheel and keys, the hint, the logo, and the cameras
// put back on leaving.
#include <gtest/gtest.h>

#include "ingame_ui/MenuFixture.h"
#include "menus/PhotoMod_Menu_script.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/TouchPad.h"

namespace {

// Photo mode is entered here as a player enters it, and the tests then either call the script
// directly or send input and let frames carry it there.
class PhotoMode : public MenuTest {
protected:
    PhotoMod_Menu_script& photo() const { return *menu().PhotoModMenuScript; }
    // A fatal assertion leaves only this helper, not the test that called it, so a failed opening
    // still runs on into the caller's next lines.
    void Open(int players = 1) {
        RunSetup s;
        s.players = players;
        StartRun(s);
        Frames(2);
        menu().Pause();
        Frames(1);
        Tap(Child(menu().Pause_Menu, "Photo"));
        ASSERT_TRUE(menu().PhotoMod_Menu->activeSelf());
    }
    // The event is only queued. The test runs a frame afterwards for the touchpad to act on it,
    // and one id ties a finger's Down, Move and Up together.
    void Finger(int id, Vector2 at, PointerEvent::Type type) {
        PointerEvent e;
        e.id = id;
        e.position = at;
        e.type = type;
        Input::PushPointer(e);
    }
};

// The pinch is added to the size and the sum is held between 3 and 8. Two players start at 5.8, so
// -1 gives 4.8 and 1.5 gives 7.3, while -20 and 20 end on the limits.
struct ZoomCase {
    const char* name;
    float pinch;
    float size;
};

class PhotoZoom : public PhotoMode, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(PhotoZoom, HoldsTheSizeWithinItsLimitsOnEveryCamera) {
    Open(2);
    photo().Zoom(GetParam().pinch);
    EXPECT_FLOAT_EQ(camera(0).orthographicSize, GetParam().size);
    EXPECT_FLOAT_EQ(camera(1).orthographicSize, GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Cases, PhotoZoom,
                         ::testing::Values(ZoomCase{"In", -1, 4.8f}, ZoomCase{"Out", 1.5f, 7.3f},
                                           ZoomCase{"PastTheNearLimit", -20, 3}, ZoomCase{"PastTheFarLimit", 20, 8}));

TEST_F(PhotoMode, DraggingStopsAtItsReachFromWhereTheCameraWas) {
    Open();
    const Vector2 start = cameraPos();
    // Thirty steps of one unit ask for far more than the reach of 8 across and about 4.7 up or
    // down.
    for (int i = 0; i < 30; ++i) photo().Drag({1, -1});
    EXPECT_FLOAT_EQ(cameraPos().x, start.x + 8);
    EXPECT_FLOAT_EQ(cameraPos().y, start.y - 4.7058825f);
    // The reach is measured from where the camera started, not from where the last drag left it.
    // Crossing from +8 to -8 takes 16 steps, so 60 run well into the far limit.
    for (int i = 0; i < 60; ++i) photo().Drag({-1, 1});
    EXPECT_FLOAT_EQ(cameraPos().x, start.x - 8);
    EXPECT_FLOAT_EQ(cameraPos().y, start.y + 4.7058825f);
}

TEST_F(PhotoMode, TheHintGoesAtTheFirstGestureAndStaysAway) {
    Open();
    ASSERT_TRUE(photo().YouCanPinchZoom->activeSelf());
    Frames(3);
    EXPECT_TRUE(photo().YouCanPinchZoom->activeSelf()) << "no gesture yet";
    photo().Drag({0.5f, 0});
    EXPECT_FALSE(photo().YouCanPinchZoom->activeSelf());
    Frames(3);
    EXPECT_FALSE(photo().YouCanPinchZoom->activeSelf());
}

TEST_F(PhotoMode, LeavingPutsTheCamerasBack) {
    for (int players : {1, 2}) {
        SCOPED_TRACE(players);
        Open(players);
        const Vector2 start = cameraPos();
        photo().Zoom(2);
        photo().Drag({3, 2});
        Tap(Child(menu().PhotoMod_Menu, "BackToPause"));
        EXPECT_EQ(cameraPos(), start);
        // The zoom of 2 would leave 7 or 7.8, both inside the far limit of 8, so a size that was
        // not put back shows up here.
        EXPECT_FLOAT_EQ(camera(0).orthographicSize, players == 1 ? 5.0f : 5.8f);
        menu().Pause();  // resume
        Frames(1);
    }
}

TEST_F(PhotoMode, AFingerDragsTheWorldAlongAndTwoFingersPinch) {
    Open();
    const Vector2 start = cameraPos();
    const float scale = photo().TouchpadScript->dragScale;
    Finger(1, {600, 300}, PointerEvent::Down);
    Frames(1);
    Finger(1, {500, 340}, PointerEvent::Move);
    Frames(1);
    // The finger went left and up: the view goes right and down, so what was
    // under the finger stays under it.
    EXPECT_NEAR(cameraPos().x, start.x + 100 * scale, 1e-4f);
    EXPECT_NEAR(cameraPos().y, start.y - 40 * scale, 1e-4f);
    // The second finger lands level with where the first one now is, so the distance between them
    // is simply 800 - 500 = 300.
    Finger(2, {800, 340}, PointerEvent::Down);
    Frames(1);
    Finger(2, {900, 340}, PointerEvent::Move);  // spread from 300 to 400 pixels
    Frames(1);
    EXPECT_NEAR(camera(0).orthographicSize, 5 - 100 * photo().TouchpadScript->pinchScale, 1e-4f);
    Finger(1, {500, 340}, PointerEvent::Up);
    Finger(2, {900, 340}, PointerEvent::Up);
    Frames(1);
}

TEST_F(PhotoMode, TheWheelAndThePlusAndMinusKeysZoom) {
    Open();
    Input::AddScroll(2);  // two notches up: closer
    Frames(1);
    EXPECT_FLOAT_EQ(camera(0).orthographicSize, 5 - 2 * PhotoMod_Menu_script::WheelZoom);
    Input::SetKey(KeyCode::Minus, true);
    Frames(30);
    Input::SetKey(KeyCode::Minus, false);
    Frames(1);
    // The 4 is the size the wheel left behind, which ties this line to a WheelZoom of 0.5. Thirty
    // frames of small steps add up rounding, hence the wider tolerance.
    EXPECT_NEAR(camera(0).orthographicSize, 4 + 30 * kFrame * PhotoMod_Menu_script::KeyZoomPerSecond, 1e-3f);
}

TEST_F(PhotoMode, TheLogoTurnsFainterAndBack) {
    Open();
    EXPECT_FLOAT_EQ(photo().Logo->color.a, 0.102f);
    photo().ChangeLogoAlpha();
    EXPECT_FLOAT_EQ(photo().Logo->color.a, 0.02f);
    photo().ChangeLogoAlpha();
    EXPECT_FLOAT_EQ(photo().Logo->color.a, 0.102f);
}

}  // namespace
