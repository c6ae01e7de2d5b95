/*
 * Runs BasicObject inside a started game and checks its timing, its distance and visibility tests,
 * and its life from hit to removal and reset. A small subclass calls the base's animation,
 * invincibility and removal steps from its own update, so advancing frames is what moves those
 * timers on. The fixture builds that object with a body sprite and a second collider on a child,
 * then has it look up its own components. Tests start a run first, build the object, and then
 * alternate direct calls with counted frames, taking 60 frames to the second.
 */
#include <gtest/gtest.h>

#include <vector>

#include "objects/BasicObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"
#include "support/GameFixture.h"
#include "world/WORLD.h"

namespace {

// A world object that runs the base's per-frame pieces the way an owner does.
class Probe : public BasicObject {
public:
    bool removed = false;
    // Stays at -1 until the removal finishes, so a removal that was never recorded fails the lower
    // bound of 0.01 in the Removal test.
    float scaleWhenRemoved = -1;
    void Update() override {
        DoAppearedAnim();
        ManageInvincible(true);
        // StartRemove is polled each frame and returns true once the shrinking is done. The
        // removed flag stops the polling there, so the recorded scale is the one at that first
        // true.
        if (!removed && StartRemove()) {
            removed = true;
            scaleWhenRemoved = transform()->localScale().x;
        }
    }
    void SetMyColor(Color c) { MyColor = c; }
    void SetRemoveDelay(float s) { TimeToStartRemove = s; }
    // Only sets the starting state: zero scale, the target scale and the pause. The growth itself
    // comes from DoAppearedAnim in the following updates.
    void Appear(Vector2 scale, float pause) {
        MyScale = scale;
        transform()->SetLocalScale({0, 0, 0});
        PauseToAppearedAnim = pause;
        AppearedAnim = true;
    }
    bool appearing() const { return AppearedAnim; }
    int recordedLives() const { return MyMaxLivesBase; }
    Collider2D* mainCollider() const { return MyCollider; }
};

class BasicObjectTest : public GameTest {
protected:
    // The child's circle collider goes into MyColliders, apart from the object's main collider, so
    // the removal tests can check that both are switched off and on. MyColor is set before
    // ChangeMyBodySpritesColor because that call is what brings the colour to the sprite.
    Probe* MakeProbe(Vector2 pos, int lives = 3) {
        GameObject* g = MakeBox("probe", pos, {0.4f, 0.4f}, WORLD::Layers::Wall, "Wall", 1);
        GameObject* part = SceneManager::Get().CreateGameObject("part", g->transform());
        auto* partCol = part->AddComponent<CircleCollider2D>();
        partCol->radius = 0.1f;
        sprite = g->AddComponent<SpriteRenderer>();
        auto* p = g->AddComponent<Probe>();
        p->MyLives = lives;
        p->MyBodySprites = {sprite};
        p->MyColliders = {partCol};
        p->FindMyTransformAndOthers();
        p->SetMyColor(WORLD::WallsColor);
        p->ChangeMyBodySpritesColor();
        return p;
    }
    // Belongs to the probe made last; each MakeProbe call overwrites it.
    SpriteRenderer* sprite = nullptr;
};

TEST_F(BasicObjectTest, InfrequentChecksRunAtAFixedPhasePerObject) {
    StartRun();
    Probe* a = MakeProbe({2, 2});
    Probe* b = MakeProbe({3, 2});
    Probe* c = MakeProbe({4, 2});
    a->SetFNNum(3);
    b->SetFNNum(4);
    c->SetFNNum(18);  // the same phase as 3 for a period of 15
    std::vector<int> aFrames;
    // 60 frames hold four whole periods of 15, so each probe is due exactly four times whatever
    // the frame count is at the start.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        const bool ta = a->InfrequentlyCheck(15), tb = b->InfrequentlyCheck(15), tc = c->InfrequentlyCheck(15);
        EXPECT_FALSE(ta && tb) << "different phases never test in the same frame";
        EXPECT_EQ(ta, tc);
        if (ta) aFrames.push_back(WORLD::FrameCount);
    }
    ASSERT_EQ(aFrames.size(), 4u);
    for (size_t i = 1; i < aFrames.size(); ++i) EXPECT_EQ(aFrames[i] - aFrames[i - 1], 15);
    // A check is due when frame count plus FNNum divides by the period. With FNNum 3 that means
    // frames such as 12, 27 and 42; the spacing tested above covers the later ones.
    EXPECT_EQ((aFrames[0] + 3) % 15, 0);
}

// ---- far from every camera -------------------------------------------------

struct FarCase {
    Vector2 object, camera1;
    float factor;  // 0: the plain test (30 units, every 20th frame)
    bool far;
};

class FarTest : public BasicObjectTest, public ::testing::WithParamInterface<FarCase> {};

TEST_P(FarTest, HoldsOnlyWhenEveryCameraIsFarEnough) {
    const FarCase& c = GetParam();
    RunSetup s;
    s.players = 2;
    StartRun(s);
    Frames(1);
    Probe* p = MakeProbe(c.object);
    // No frame runs after this, so the cameras stay where they are put. Their depth of -10 must
    // not count in the distance: 14.9 across and 10 deep would make about 17.9 and pass the limit
    // of 15.
    camera(0).transform()->SetPosition({0, 0, -10});
    camera(1).transform()->SetPosition({c.camera1.x, c.camera1.y, -10});
    const int period = c.factor == 0 ? 20 : 15;
    auto far = [&] { return c.factor == 0 ? p->CheckDistToCamera() : p->CheckDistToCamera(c.factor); };
    // Puts the object on its phase in the current frame. With period 20 and frame 47 this gives
    // 13, and 47 + 13 = 60 divides by 20. The outer remainder turns 20 into 0 when the frame is
    // already a multiple.
    p->SetFNNum((period - WORLD::FrameCount % period) % period);
    EXPECT_EQ(far(), c.far);
    // A factor counts in steps of 15 units, so 2 stands for the same 30 units as the plain test.
    // This variant has no phase and must agree with the result above.
    EXPECT_EQ(p->CheckDistToCameraNoInfrequentlyCheck(c.factor == 0 ? 2 : c.factor), c.far);
    // One more than the matching number, 14 in the example, so the sum leaves a remainder of 1 and
    // the test is not due.
    p->SetFNNum((period + 1 - WORLD::FrameCount % period) % period);
    EXPECT_FALSE(far()) << "off its phase the test answers not far";
}

// The limit itself counts as far: exactly 30, or 15 for factor 1, is true, while 29.9 and 14.9 are
// false. The diagonal case is sqrt(18 * 18 + 24 * 24) = 30.
INSTANTIATE_TEST_SUITE_P(
    Distances, FarTest,
    ::testing::Values(FarCase{{30, 0}, {70, 0}, 0, true},     // 30 from one camera, 40 from the other
                      FarCase{{29.9f, 0}, {70, 0}, 0, false}, // 29.9 from one
                      FarCase{{0, -30}, {0, 10}, 0, true},
                      FarCase{{30, 0}, {35, 0}, 0, false},     // the other camera is near
                      FarCase{{-18, 24}, {-60, 0}, 0, true},   // 30 along a diagonal
                      FarCase{{15, 0}, {40, 0}, 1, true}, FarCase{{14.9f, 0}, {40, 0}, 1, false},
                      FarCase{{30, 0}, {70, 0}, 2, true}, FarCase{{29.9f, 0}, {70, 0}, 2, false}));

TEST_F(BasicObjectTest, WithoutACameraListNothingIsFarAndTheLogSaysWhy) {
    StartRun();
    Frames(1);
    Probe* p = MakeProbe({100, 0});
    p->SetFNNum((20 - WORLD::FrameCount % 20) % 20);
    // Shows that the object is far and on its phase, so the false answer later in the same frame
    // can only come from the emptied camera list.
    ASSERT_TRUE(p->CheckDistToCamera());
    WORLD::MyCamerasTransform.clear();
    Debug::SetCapture(true);
    Debug::ClearCaptured();
    EXPECT_FALSE(p->CheckDistToCamera());
    EXPECT_NE(Debug::Captured().find("MyCameraTransform == null"), std::string::npos);
    Debug::SetCapture(false);
}

// ---- on screen -------------------------------------------------------------

struct VisibleCase {
    float x, y;  // in half widths and half heights of the view
    bool visible;
};

class OnScreen : public BasicObjectTest, public ::testing::WithParamInterface<VisibleCase> {};

// Points exactly on an edge, at 1 or -1, count as outside, while 0.999 of the half width is still
// inside.
TEST_P(OnScreen, MeansStrictlyInsideTheViewport) {
    StartRun();
    Frames(1);
    const Camera& cam = camera(0);
    // Scaling by the camera's own half sizes keeps the cases independent of the aspect ratio. The
    // point is measured from the world origin, so the cases rely on camera 0 being there.
    const Vector2 p{GetParam().x * cam.halfWidth(), GetParam().y * cam.orthographicSize};
    EXPECT_EQ(ElementaryObject::CheckVisibleByPos(p), GetParam().visible) << p.x << ", " << p.y;
}

INSTANTIATE_TEST_SUITE_P(Points, OnScreen,
                         ::testing::Values(VisibleCase{0, 0, true}, VisibleCase{-1, 0, false}, VisibleCase{1, 0, false},
                                           VisibleCase{0, 1, false}, VisibleCase{0, -1, false},
                                           VisibleCase{0.999f, 0.998f, true}, VisibleCase{-0.999f, -0.998f, true},
                                           VisibleCase{1.2f, 0, false}, VisibleCase{0, -1.5f, false}));

TEST_F(BasicObjectTest, APointOnTheSecondPlayersScreenIsOnScreen) {
    RunSetup s;
    s.players = 2;
    StartRun(s);
    // The ball is placed before the frame runs so that the second camera can follow it. The point
    // at 20 then lies between the two views and in neither.
    PlaceBall(1, {40, 0});
    Frames(1);
    EXPECT_TRUE(ElementaryObject::CheckVisibleByPos({41, 1}));
    EXPECT_FALSE(ElementaryObject::CheckVisibleByPos({20, 0}));
}

// ---- hits and removal ------------------------------------------------------

TEST_F(BasicObjectTest, AHitCostsALifeThenShieldsTheObjectForAMoment) {
    StartRun();
    Probe* p = MakeProbe({2, 2}, 3);
    Frames(1);
    p->HitBySomething();
    EXPECT_EQ(p->MyLives, 2);
    EXPECT_TRUE(p->invincibleByHit());
    EXPECT_FALSE(p->removeAlreadyStart());
    EXPECT_EQ(sprite->color, WORLD::AlphaBgColor(WORLD::WallsColor, 0.3f)) << "the object dims at once";

    Frames(4);  // 0.067 s
    p->HitBySomething();
    EXPECT_EQ(p->MyLives, 2) << "a second hit within 0.08 s is ignored";

    Frames(3);  // 0.117 s
    EXPECT_FALSE(p->invincibleByHit());
    EXPECT_EQ(sprite->color, WORLD::WallsColor);
    // The shield has run out after 7 frames, so this hit counts. The 8 frames after it last 0.133
    // s, again longer than 0.08 s.
    p->HitBySomething();
    EXPECT_EQ(p->MyLives, 1);
    Frames(8);
    p->HitBySomething();
    EXPECT_EQ(p->MyLives, 0);
    EXPECT_TRUE(p->removeAlreadyStart()) << "the last life starts the removal";
}

TEST_F(BasicObjectTest, AnObjectWithOneLifeStartsItsRemovalOnTheFirstHit) {
    StartRun();
    Probe* p = MakeProbe({2, 2}, 1);
    // The hit lands before the probe has had a frame, so neither the life count nor the start of
    // the removal depends on an earlier update.
    p->HitBySomething();
    EXPECT_EQ(p->MyLives, 0);
    EXPECT_TRUE(p->removeAlreadyStart());
}

struct RemoveCase {
    float delay;
    int collidersOnUntil;  // frames with the colliders still on, at least
    int collidersOffBy;    // frames by which they are off
};

class Removal : public BasicObjectTest, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(Removal, WaitsItsDelayThenStopsCollidingAndShrinksAway) {
    const RemoveCase& c = GetParam();
    StartRun();
    Probe* p = MakeProbe({2, 2}, 1);
    Frames(1);
    p->SetRemoveDelay(c.delay);
    p->HitBySomething();
    // For a delay of 0 this runs no frames, so the checks below see the state right after the hit.
    // A delay of 0.2 s is 12 frames, and the case looks at frames 11 and 14 on either side of it.
    Frames(c.collidersOnUntil);
    EXPECT_TRUE(p->mainCollider()->enabled());
    EXPECT_TRUE(p->MyColliders[0]->enabled());
    EXPECT_EQ(p->transform()->localScale().x, 1);
    EXPECT_FALSE(p->removed);
    Frames(c.collidersOffBy - c.collidersOnUntil);
    EXPECT_FALSE(p->mainCollider()->enabled());
    EXPECT_FALSE(p->MyColliders[0]->enabled());
    EXPECT_LT(p->transform()->localScale().x, 1);
    RunFor(0.6f);
    ASSERT_TRUE(p->removed);
    EXPECT_LT(p->scaleWhenRemoved, 0.1f);
    EXPECT_GT(p->scaleWhenRemoved, 0.01f) << "it is put away as soon as it is small, not later";
}

INSTANTIATE_TEST_SUITE_P(Delays, Removal,
                         ::testing::Values(RemoveCase{0.2f, 11, 14}, RemoveCase{0, 0, 1}, RemoveCase{0.5f, 29, 32}));

TEST_F(BasicObjectTest, NoRemovalWithoutARequest) {
    StartRun();
    Probe* p = MakeProbe({2, 2}, 2);
    Frames(1);
    // One of two lives is left, so no removal has been requested.
    p->HitBySomething();
    RunFor(1);
    EXPECT_FALSE(p->removed);
    EXPECT_TRUE(p->mainCollider()->enabled());
    EXPECT_EQ(p->transform()->localScale().x, 1);
}

// ---- waking again ----------------------------------------------------------

TEST_F(BasicObjectTest, TheFirstResetRecordsTheLivesAndLaterOnesRestoreThem) {
    StartRun();
    Probe* p = MakeProbe({2, 2}, 3);
    p->ResetBasicObjectsValues();
    EXPECT_EQ(p->recordedLives(), 3);
    EXPECT_EQ(p->MyLives, 3);
    Frames(1);
    // The hits are 8 frames apart because closer ones would be swallowed by the shield. The last
    // one is followed by no frame, so the shield is still up when the reset comes.
    p->HitBySomething();
    Frames(8);
    p->HitBySomething();
    Frames(8);
    p->HitBySomething();
    ASSERT_EQ(p->MyLives, 0);
    ASSERT_TRUE(p->removeAlreadyStart());
    ASSERT_TRUE(p->invincibleByHit());

    p->ResetBasicObjectsValues();
    EXPECT_EQ(p->MyLives, 3);
    EXPECT_FALSE(p->removeAlreadyStart());
    EXPECT_FALSE(p->invincibleByHit());
    p->HitBySomething();
    EXPECT_EQ(p->MyLives, 2) << "hit invincibility was reset";
}

TEST_F(BasicObjectTest, ResettingTheTransformUndoesARemoval) {
    StartRun();
    Probe* p = MakeProbe({2, 2}, 1);
    Frames(1);
    p->SetRemoveDelay(0);
    p->HitBySomething();
    // Gives the reset a velocity to clear. If it were kept, the body would drift away from the new
    // position in the physics steps at the end.
    p->rigidbody()->SetVelocity({3, 1});
    RunFor(0.5f);
    ASSERT_TRUE(p->removed);
    ASSERT_FALSE(p->mainCollider()->enabled());

    p->ResetMyTransformAndOthers({-3, 1}, 30);
    EXPECT_EQ(p->transform()->position(), Vector3(-3, 1, 0));
    EXPECT_NEAR(p->transform()->rotation(), 30, 1e-4f);
    EXPECT_EQ(p->transform()->localScale(), Vector3(1, 1, 1));
    EXPECT_TRUE(p->mainCollider()->enabled());
    EXPECT_TRUE(p->MyColliders[0]->enabled());
    EXPECT_EQ(p->rigidbody()->velocity(), Vector2(0, 0));
    Steps(2);
    EXPECT_NEAR(p->transform()->position().x, -3, 1e-4f) << "the body went with the transform and stays put";
}

TEST_F(BasicObjectTest, GrowsInAfterItsPause) {
    StartRun();
    Probe* p = MakeProbe({2, 2});
    Frames(1);
    p->Appear({2, 1.5f}, 0.1f);
    Frames(5);  // 0.083 s
    EXPECT_EQ(p->transform()->localScale().x, 0);
    RunFor(1);
    EXPECT_FALSE(p->appearing());
    // The target scale has only x and y, so z ends at 0 here, unlike the 1 that a transform reset
    // gives.
    EXPECT_EQ(p->transform()->localScale(), Vector3(2, 1.5f, 0));
}

}  // namespace
