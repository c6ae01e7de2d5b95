/*
 * Runs the game frame by frame and checks where edge arrows and pickup frames appear and when they
 * go. The arrow tests start a run at a chosen window size, put a target at an angle and distance
 * from a camera, register it with that camera's arrow manager, and read the pointers back in
 * screen pixels. StartOn has to come first, since cameras and managers belong to the run; Place
 * needs the target that Aim creates. The frame tests instantiate their marker directly and follow
 * it through a handle, because it removes itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ingame_ui/Arrow_Script.h"
#include "ingame_ui/Arrows_Manager_Script.h"
#include "ingame_ui/TargetFrame_anim_Script.h"
#include "ingame_ui/MarkerTemplates.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "support/GameFixture.h"
#include "world/WORLD.h"

namespace {

class Arrows : public GameTest {
protected:
    // The window size fixes the pixel numbers the tests expect, so each test picks its own.
    void StartOn(int w, int h, int players = 1) {
        RunSetup s;
        s.width = w;
        s.height = h;
        s.players = players;
        StartRun(s);
        Frames(2);
    }
    // A target `dist` from camera `cam` at `deg` degrees, with an arrow on that camera's screen.
    Arrow_Script* Aim(float deg, float dist, int cam = 0) {
        // A second call makes a new target and drops the pointer to the previous one; use Place to
        // move the existing one.
        target_ = SceneManager::Get().CreateGameObject("target");
        Place(deg, dist, cam);
        world().ArrowsManager[static_cast<size_t>(cam)]->AddArrow(target_->transform(), Arrows_Manager_Script::ArrowsType::PowerUp, cam);
        Frames(1);
        return ArrowOf(cam);
    }
    // Angles run counterclockwise from straight right: 90 is up, 180 left. The arrow follows only
    // on the next frame, so step one before reading it.
    void Place(float deg, float dist, int cam = 0) {
        const Vector2 c = cameraPos(cam);
        const float a = deg * Mathf::Deg2Rad;
        target_->transform()->SetPosition({c.x + dist * std::cos(a), c.y + dist * std::sin(a), 0});
    }
    // Takes the manager's last child, the arrow added most recently. In a two-player run the
    // managers already hold arrows, so the first child would be the wrong one. Null when there are
    // none, hence the ASSERT_NE after Aim.
    Arrow_Script* ArrowOf(int cam) const {
        Transform* m = world().ArrowsManager[static_cast<size_t>(cam)]->transform();
        return m->childCount() > 0 ? m->GetChild(m->childCount() - 1)->gameObject()->GetComponent<Arrow_Script>() : nullptr;
    }
    // Pixels of the whole window with y growing upward, so the top edge of a 1080 window is y =
    // 1080.
    Vector2 OnScreen(const Transform* pointer, int cam = 0) const {
        const Vector3 s = camera(cam).WorldToScreenPoint(pointer->position());
        return {s.x, s.y};
    }
    GameObject* target_ = nullptr;
};

TEST_F(Arrows, ATargetStraightRightShowsOnlyTheSidePointerAtMidHeight) {
    StartOn(1920, 1080);
    Arrow_Script* a = Aim(0, 40);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->lrShown());
    EXPECT_FALSE(a->tbShown());
    const Vector2 p = OnScreen(a->PointerLR);
    EXPECT_NEAR(p.x, 1920, 0.5f);
    EXPECT_NEAR(p.y, 540, 0.5f);
}

TEST_F(Arrows, AtTenDegreesTheTopPointerIsHiddenAndAtThirtyBothShowNearTheCorner) {
    StartOn(1920, 1080);
    Arrow_Script* a = Aim(10, 40);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->lrShown());
    EXPECT_FALSE(a->tbShown());
    Vector2 p = OnScreen(a->PointerLR);
    EXPECT_NEAR(p.x, 1920, 0.5f);
    // The line to the target leaves the centre (960, 540) and meets the right edge 960 * tan 10° =
    // 169 pixels higher, at about 709.
    EXPECT_NEAR(p.y, 540 + 960 * std::tan(10 * Mathf::Deg2Rad), 1);

    Place(30, 40);
    Frames(1);
    EXPECT_TRUE(a->lrShown());
    EXPECT_TRUE(a->tbShown());
    p = OnScreen(a->PointerTB);
    EXPECT_NEAR(p.y, 1080, 0.5f);
    // At 30° the line would reach the right edge at y = 540 + 554 = 1094, just above the window.
    // It crosses the top at x = 960 + 540 / tan 30° = 1895, which leaves 25 pixels to the corner.
    EXPECT_NEAR(1920 - p.x, 25, 1.5f) << "25 pixels from the corner";
    p = OnScreen(a->PointerLR);
    EXPECT_NEAR(p.x, 1920, 0.5f);
}

struct EdgeCase {
    float deg;
    Vector2 expect;  // where the one pointer that shows sits, as a part of the screen
    bool side;       // it is the side pointer
    float turn;      // degrees: its tip points out through that edge
};
class ArrowEdges : public Arrows, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(ArrowEdges, SitOnTheEdgeTowardTheTarget) {
    StartOn(1280, 720);
    const EdgeCase& c = GetParam();
    Arrow_Script* a = Aim(c.deg, 40);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->lrShown(), c.side);
    EXPECT_EQ(a->tbShown(), !c.side);
    const Vector2 p = OnScreen(c.side ? a->PointerLR : a->PointerTB);
    EXPECT_NEAR(p.x, c.expect.x * 1280, 1);
    EXPECT_NEAR(p.y, c.expect.y * 720, 1);
    // The turn belongs to the edge, not to the target's exact angle: the case at -170 still
    // expects 180.
    EXPECT_FLOAT_EQ((c.side ? a->PointerLR : a->PointerTB)->localRotation(), c.turn);
}

// In the last case the line drops 640 * tan 10° = 113 pixels on its way to the left edge, so the
// pointer sits at y = 247, or 0.343 of the height.
INSTANTIATE_TEST_SUITE_P(Markers, ArrowEdges,
                         ::testing::Values(EdgeCase{0, {1, 0.5f}, true, 0}, EdgeCase{180, {0, 0.5f}, true, 180},
                                           EdgeCase{90, {0.5f, 1}, false, 90}, EdgeCase{-90, {0.5f, 0}, false, -90},
                                           EdgeCase{-170, {0, 0.5f - 0.5f * 1280 / 720 * std::tan(10 * Mathf::Deg2Rad)}, true, 180}));

TEST_F(Arrows, ATargetOnScreenOrExactlyOnTheEdgeHidesBothPointers) {
    StartOn(1920, 1080);
    Arrow_Script* a = Aim(0, 2);
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->lrShown());
    EXPECT_FALSE(a->tbShown());
    // Exactly on the right edge.
    const Vector3 edge = camera().ScreenToWorldPoint({1920, 540, 0});
    target_->transform()->SetPosition({edge.x, edge.y, 0});
    Frames(1);
    EXPECT_FALSE(a->lrShown());
    // The same arrow shows again once its target leaves the screen, so being hidden must not
    // remove it.
    Place(0, 40);
    Frames(1);
    EXPECT_TRUE(a->lrShown());
}

TEST_F(Arrows, AnArrowGoesWithItsTarget) {
    StartOn(1280, 720);
    Arrow_Script* a = Aim(45, 30);
    ASSERT_NE(a, nullptr);
    // After the arrow is destroyed the raw pointer dangles; the handle turns false instead and can
    // still be tested.
    Handle<Arrow_Script> h(a);
    Destroy(target_);
    Frames(2);
    EXPECT_FALSE(h);
}

TEST_F(Arrows, TheTargetsOfTwoTypesComeInOneWalkEachInTheOrderOfTheirArrows) {
    using AT = Arrows_Manager_Script::ArrowsType;
    StartOn(1280, 720);
    Arrows_Manager_Script& m = *world().ArrowsManager[0];
    // An arrow already there could add its own target to the lists compared below.
    ASSERT_EQ(m.transform()->childCount(), 0) << "the run has no arrows of its own yet";
    const AT kinds[] = {AT::Health, AT::PowerUp, AT::Boss, AT::PowerUp, AT::Health, AT::PowerUp};
    std::vector<Transform*> at;
    for (AT k : kinds) {
        at.push_back(SceneManager::Get().CreateGameObject("target")->transform());
        m.AddArrow(at.back(), k, 0);
    }
    at[3]->gameObject()->SetActive(false);  // a hidden target is left out
    Frames(1);
    std::vector<Transform*> powerUps, health;
    m.AppendTargets(AT::PowerUp, powerUps, AT::Health, health);
    EXPECT_EQ(powerUps, (std::vector<Transform*>{at[1], at[5]}));
    EXPECT_EQ(health, (std::vector<Transform*>{at[0], at[4]}));
    // One type alone, and the lists are added to, not replaced.
    m.AppendTargets(AT::Boss, health);
    EXPECT_EQ(health, (std::vector<Transform*>{at[0], at[4], at[2]}));
}

TEST_F(Arrows, InATwoPlayerRunTheSecondPlayersArrowIsItsCamerasAloneAndKeepsToTheRightHalf) {
    StartOn(1280, 720, 2);
    // Each screen already points at the other player.
    ASSERT_GE(world().ArrowsManager[0]->transform()->childCount(), 1);
    ASSERT_GE(world().ArrowsManager[1]->transform()->childCount(), 1);
    // Left of the second camera lies the first player's half, so the pointer must stop at the
    // divide, x = 640, and not at the window's edge.
    Arrow_Script* a = Aim(180, 40, 1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject()->layer(), WORLD::Layers::PL1);
    EXPECT_EQ(a->PointerLR->gameObject()->layer(), WORLD::Layers::PL1);
    EXPECT_TRUE(a->lrShown());
    EXPECT_NEAR(OnScreen(a->PointerLR, 1).x, 640, 1) << "the left edge of the right half";
    // Layer numbers are bit positions in the culling mask; with this bit clear the first camera
    // does not draw the second player's arrow.
    EXPECT_FALSE(camera(0).cullingMask & (1u << WORLD::Layers::PL1));
}

TEST_F(Arrows, ATargetFrameWhosePickupGoesDuringItsApproachFadesOutAndIsRemoved) {
    StartOn(1280, 720);
    GameObject* target = SceneManager::Get().CreateGameObject("pickup");
    GameObject* f = Instantiate(MarkerTemplates::TargetFrame);
    auto* frame = f->GetComponent<TargetFrame_anim_Script>();
    frame->MyTarget = target->transform();
    Handle<TargetFrame_anim_Script> h(frame);
    Frames(20);
    ASSERT_TRUE(frame->MeVisible);
    // The closed size is 1.25, so above 1.3 the approach is still under way when the pickup
    // disappears.
    ASSERT_GT(frame->MyFrame->localScale().x, 1.3f) << "still closing in";
    Destroy(target);
    int frames = 0;
    // The cap of 30 makes a frame that never leaves fail the test rather than hang it.
    while (h && frames < 30) {
        Frames(1);
        ++frames;
    }
    EXPECT_FALSE(h);
    EXPECT_LT(frames, 15);
}

TEST_F(Arrows, ATargetFrameClosesOntoItsPickupThenPulsesAndGoes) {
    StartOn(1280, 720);
    GameObject* target = SceneManager::Get().CreateGameObject("pickup");
    target->transform()->SetPosition({1, 1, 0});
    GameObject* f = Instantiate(MarkerTemplates::TargetFrame);
    auto* frame = f->GetComponent<TargetFrame_anim_Script>();
    frame->MyTarget = target->transform();
    frame->SetColor(WORLD::PowerUpColor);
    Handle<TargetFrame_anim_Script> h(frame);
    RunFor(1.55f);
    ASSERT_TRUE(h);
    EXPECT_NEAR(frame->MyFrame->localScale().x, 1.25f, 1e-4f);
    // DeltaAngle compares around the circle, so 315 degrees counts as -45.
    EXPECT_NEAR(Mathf::DeltaAngle(frame->MyFrame->localRotation(), -45), 0, 1e-3f);
    EXPECT_EQ(frame->transform()->position().xy(), (Vector2{1, 1}));
    // The pickup still exists here, so the frame ends by its own timing, within 2.45 seconds of
    // its start. From here only the handle may be read.
    RunFor(0.9f);
    EXPECT_FALSE(h);
}

}  // namespace
