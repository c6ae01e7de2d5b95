/*
 * Runs a game frame by frame and compares the camera with the ball to pin down following, hit
 * kicks, the game-over shake, view size and the screen flashes. Effects are started by direct
 * calls on the world, such as ShakeCamByPlayerHit, GameOver and Show_Hit, and Frames or RunFor
 * then plays them out. Stored settings must be written before StartRun, because the run's own
 * flags are checked against them right after the start. Positions are compared exactly where no
 * offset is active and with a tolerance while one fades.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "menus/FillScreen_script.h"
#include "platform/render/Camera.h"
#include "platform/storage/KeyValueStore.h"
#include "support/GameFixture.h"
#include "world/WORLD.h"

namespace {

class CameraEffects : public GameTest {};

TEST_F(CameraEffects, WithoutHitsTheCameraSitsExactlyOnTheBall) {
    StartRun();
    SetAxis(0, 0.7f, -0.4f);
    // Checked after each frame, so a camera that trails a moving ball by even one frame fails at
    // once.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        ASSERT_EQ(cameraPos(), ballPos()) << "frame " << i;
    }
    // The ball must have travelled more than 4 units, or the equality above could hold for a ball
    // that never moved.
    EXPECT_GT(ballPos().magnitude(), 4);
    EXPECT_EQ(camera(0).transform()->position().z, -10);
}

TEST_F(CameraEffects, AStillBallLeavesTheCameraUntouched) {
    StartRun();
    Frames(3);
    // The version shows whether the transform was written to, which comparing positions could not:
    // a write of the same position would go unnoticed.
    const uint32_t version = camera(0).transform()->version();
    Frames(30);
    EXPECT_EQ(camera(0).transform()->version(), version);
    // Moves below 1e-5 are not worth a write.
    PlaceBall(0, {3e-6f, -3e-6f});
    // The ball is now about 4.2e-6 away, so the camera keeps exactly (0, 0). The later move of
    // 1e-3 is above the limit and is followed within one frame.
    Frames(3);
    EXPECT_EQ(camera(0).transform()->version(), version);
    EXPECT_EQ(cameraPos(), Vector2(0, 0));
    PlaceBall(0, {1e-3f, 0});
    Frames(1);
    EXPECT_EQ(cameraPos(), ballPos());
}

struct KickCase {
    Vector2 hit;
};

class HitKick : public GameTest, public ::testing::WithParamInterface<KickCase> {};

TEST_P(HitKick, MovesTheCameraAThirdOfAUnitTowardTheHitAndSettlesBack) {
    StartRun();
    Frames(2);
    const Vector2 hit = GetParam().hit;
    world().ShakeCamByPlayerHit(0, hit);
    // The kick is stored as the hit divided by 3: {-0.6, 0.8} becomes about (-0.2, 0.267).
    EXPECT_EQ(world().Camhit[0].x, hit.x / 3);
    EXPECT_EQ(world().Camhit[0].y, hit.y / 3);
    Frames(1);
    Vector2 off = cameraPos() - ballPos();
    // The offset may already have shrunk during this first frame, hence 0.01 of tolerance where
    // Camhit itself was compared exactly.
    EXPECT_NEAR(off.x, hit.x / 3, 0.01f);
    EXPECT_NEAR(off.y, hit.y / 3, 0.01f);
    float last = off.magnitude();
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        const float now = (cameraPos() - ballPos()).magnitude();
        ASSERT_LE(now, last + 1e-6f) << "the offset only shrinks";
        last = now;
    }
    EXPECT_GT(last, 0.01f) << "two seconds in, the camera is still settling";
    // It glides on until within 0.001 of the ball, and only then drops the rest.
    float lastOff = last;
    // Limited to 300 more frames, so a camera that never settles fails the check below instead of
    // hanging the test. The offset is read before each frame, so lastOff ends as the value just
    // before the final jump onto the ball.
    for (int i = 0; i < 300 && cameraPos() != ballPos(); ++i) {
        lastOff = (cameraPos() - ballPos()).magnitude();
        Frames(1);
    }
    EXPECT_EQ(cameraPos(), ballPos()) << "once settled the offset is dropped";
    EXPECT_LT(lastOff, 0.0011f);
}

INSTANTIATE_TEST_SUITE_P(Directions, HitKick,
                         ::testing::Values(KickCase{{1, 0}}, KickCase{{0, -1}}, KickCase{{-0.6f, 0.8f}}));

TEST_F(CameraEffects, AtGameOverTheCameraFreezesThenShakesAroundWhereItStood) {
    StartRun();
    SetAxis(0, 1, 0);
    RunFor(0.5f);
    SetAxis(0, 0, 0);
    Frames(1);
    // No frame runs between this reading and GameOver, so this is the exact spot where the camera
    // has to stop.
    const Vector2 frozen = cameraPos();
    ASSERT_EQ(frozen, ballPos());
    world().GameOver();
    ASSERT_FLOAT_EQ(world().ShakeTime, 0.25f);

    PlaceBall(0, {frozen.x + 3, frozen.y + 2});  // the camera no longer follows
    // Each axis may move by a third of the starting ShakeTime, about 0.083 units. The ball has
    // just been put 3 and 2 units away, so a camera that still followed it would break this bound
    // at once.
    const float bound = 0.25f / 3 + 1e-5f;
    float largest = 0;
    // Thirty frames are half a second, twice the shake's 0.25 seconds, so ShakeTime has to reach
    // exactly 0 within the loop.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        const Vector2 off = cameraPos() - frozen;
        EXPECT_LE(std::fabs(off.x), bound) << "frame " << i;
        EXPECT_LE(std::fabs(off.y), bound) << "frame " << i;
        largest = std::max(largest, off.magnitude());
    }
    EXPECT_GT(largest, 0.005f) << "the camera shook";
    EXPECT_EQ(world().ShakeTime, 0);
    Frames(5);
    EXPECT_NEAR(cameraPos().x, frozen.x, 1e-4f);
    EXPECT_NEAR(cameraPos().y, frozen.y, 1e-4f);
    world().ShakeCamByPlayerHit(0, {1, 0});
    EXPECT_EQ(world().Camhit[0].x, 0) << "no hit kick once the run is over";
}

TEST_F(CameraEffects, PlayResetsTheCameraSizeAndThePauseLeavesTheCameraAlone) {
    StartRun();
    Frames(1);
    camera(0).orthographicSize = 3;
    Frames(1);
    EXPECT_EQ(camera(0).orthographicSize, WORLD::CamSize);

    // Size and position are both set to values that play would overwrite in one frame, so their
    // survival over three frames shows that the pause stops both updates.
    WORLD::IsPause = true;
    camera(0).orthographicSize = 2;
    camera(0).transform()->SetPosition({4, 4, -10});
    Frames(3);
    EXPECT_EQ(camera(0).orthographicSize, 2);
    EXPECT_EQ(cameraPos(), Vector2(4, 4));
    WORLD::IsPause = false;
    Frames(1);
    EXPECT_EQ(camera(0).orthographicSize, WORLD::CamSize);
    EXPECT_EQ(cameraPos(), ballPos());
}

TEST_F(CameraEffects, TwoPlayersGetTheLargerViewOnEveryCamera) {
    RunSetup s;
    s.players = 2;
    StartRun(s);
    ASSERT_EQ(WORLD::MyCameras.size(), 2u);
    // Only the second camera is disturbed, so the check fails if the size is restored on the first
    // camera alone.
    camera(1).orthographicSize = 1;
    Frames(1);
    EXPECT_EQ(camera(0).orthographicSize, WORLD::CamSizeMultiplayer);
    EXPECT_EQ(camera(1).orthographicSize, WORLD::CamSizeMultiplayer);
    EXPECT_EQ(cameraPos(1), ballPos(1));
}

// ---- flashes ---------------------------------------------------------------

struct FlashCase {
    bool setting;   // the stored screen-flash setting
    bool healing;   // the healing flash instead of the hit flash
    int player;
    float alpha;    // the flash's alpha right after it is shown; 0: not shown
};

class Flash : public GameTest, public ::testing::WithParamInterface<FlashCase> {};

TEST_P(Flash, ShowsOnTheRightPlayersPanelUnlessFlashesAreOff) {
    const FlashCase& c = GetParam();
    KeyValueStore::Global().SetInt("ScreenFlashes", c.setting ? 1 : 0);
    RunSetup s;
    s.players = 2;
    StartRun(s);
    Frames(1);
    ASSERT_EQ(WORLD::ScreenFlashes, c.setting);
    if (c.healing)
        world().Show_Healing(c.player);
    else
        world().Show_Hit(c.player);
    const auto& shown = c.healing ? world().Healing_Screen : world().Hit_Screen;
    const auto& other = c.healing ? world().Hit_Screen : world().Healing_Screen;
    for (int p = 0; p < 2; ++p) {
        const bool mine = p == c.player;
        EXPECT_FLOAT_EQ(shown[static_cast<size_t>(p)]->alpha(), mine ? c.alpha : 0) << "player " << p;
        // shows() has to stay 0 when flashes are off, even for the player who was hit: the flash
        // is not started at all, rather than started with alpha 0.
        EXPECT_EQ(shown[static_cast<size_t>(p)]->shows(), mine && c.setting ? 1 : 0);
        EXPECT_EQ(other[static_cast<size_t>(p)]->shows(), 0);
    }
    RunFor(1.5f);
    EXPECT_LT(shown[static_cast<size_t>(c.player)]->alpha(), 0.02f) << "the flash fades out";
}

// A hit flash starts at alpha 0.5 and a healing flash at 0.1. The last two rows turn the setting
// off and expect 0 for both kinds.
INSTANTIATE_TEST_SUITE_P(Panels, Flash,
                         ::testing::Values(FlashCase{true, false, 0, 0.5f}, FlashCase{true, false, 1, 0.5f},
                                           FlashCase{true, true, 0, 0.1f}, FlashCase{true, true, 1, 0.1f},
                                           FlashCase{false, false, 0, 0}, FlashCase{false, true, 1, 0}));

}  // namespace

namespace {
// The camera-shake option, off: neither a hit's kick nor the game-over shake
// moves the camera.
TEST_F(CameraEffects, WithCameraShakeOffTheCameraStaysOnTheBall) {
    KeyValueStore::Global().SetInt(WORLD::MyPP::CameraShake, 0);
    StartRun();
    ASSERT_FALSE(WORLD::CameraShake);
    Frames(2);
    // With the option on, this hit would push the camera about a third of a unit off the ball by
    // the next frame.
    world().ShakeCamByPlayerHit(0, {1, 0});
    Frames(1);
    EXPECT_EQ(cameraPos(), ballPos());
    const Vector2 frozen = cameraPos();
    world().GameOver();
    // Ten frames are about 0.17 seconds, inside the 0.25 seconds that the game-over shake lasts
    // when the option is on.
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        EXPECT_EQ(cameraPos(), frozen) << "frame " << i;
    }
}
}  // namespace
