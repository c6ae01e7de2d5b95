#include <gtest/gtest.h>

#include <cmath>

#include "bosses/BossTemplates.h"
#include "bosses/Lazer_Script.h"
#include "objects/PlayerScript.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "progress/Challenges_Manager.h"
#include "support/GameFixture.h"
#include "world/WORLD.h"

namespace {

using LT = Lazer_Script::LazerType;

// Counts the freezes passed on to it, like a boss that owns lasers.
class FreezeCounter : public BasicObject {
public:
    int walls = 0;
    void MakeMeWall() override { ++walls; }
};

class LazerTest : public GameTest {
protected:
    void SetUp() override {
        StartRun(RunSetup{.level = 0});
        Frames(1);
    }
    // A laser whose origin is `below` units under the ball, pointing up through it.
    Lazer_Script* Beam(LT type, float below = 2, float length = 4, float width = 0.4f) {
        Lazer_Script* l = BossTemplates::Lazer(type, width, length);
        l->transform()->SetPosition({ballPos().x, ballPos().y - below, 0});
        return l;
    }
    SpriteRenderer& beamSprite(Lazer_Script* l) const { return *l->MyBodySprites[0]; }
    Vector2 beamScale(Lazer_Script* l) const { return l->MyBody->localScale().xy(); }
    // Frames until the laser is solid, at most `limit`; -1 if it never is.
    int FramesUntilSolid(Lazer_Script* l, int limit = 120) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (l->solid()) return i;
        }
        return -1;
    }
};

TEST_F(LazerTest, WarnsForOneSecondWideFaintAndHarmlessThenHurts) {
    Lazer_Script* l = Beam(LT::statical);
    l->turn_on();
    const int lives = player().MyLives;
    float lastWidth = 1e9f;
    for (int i = 1; !l->solid() && i <= 70; ++i) {
        Frames(1);
        if (l->solid()) break;
        // The stripe narrows linearly from 2.5 working widths toward one.
        const float p = 1 - l->TimeToReady;
        EXPECT_NEAR(l->warningWidth(), 0.4f * (2.5f - 1.5f * p), 1e-4f);
        EXPECT_LT(l->warningWidth(), lastWidth);
        lastWidth = l->warningWidth();
        EXPECT_FALSE(l->harmful());
        EXPECT_EQ(beamSprite(l).sortingLayer, SortingLayers::Effects_BG);
        EXPECT_EQ(beamSprite(l).sortingOrder, -500);
        EXPECT_EQ(beamSprite(l).color, WORLD::AlphaBgColor(WORLD::EnemyColor, 0.3f));
    }
    ASSERT_TRUE(l->solid());
    EXPECT_LE(l->TimeToReady, 0);
    EXPECT_EQ(player().MyLives, lives) << "the warning must not hurt";
    // Solid: at its working width, over the players, in the enemy colour.
    EXPECT_NEAR(beamScale(l).x, 0.4f, 1e-6f);
    EXPECT_NEAR(beamScale(l).y, 4, 1e-6f);
    EXPECT_EQ(beamSprite(l).sortingLayer, SortingLayers::Effects_over_player);
    EXPECT_EQ(beamSprite(l).color, WORLD::EnemyColor);
    EXPECT_TRUE(l->harmful());
    Frames(3);
    EXPECT_EQ(player().MyLives, lives - 1);
    EXPECT_EQ(Challenges_Manager::Counters.TouchLazerCount, 1);
}

TEST_F(LazerTest, TurnsSolidExactlyWhenTheWarningRunsOut) {
    Lazer_Script* l = Beam(LT::infinite);
    l->turn_on();
    const int frames = FramesUntilSolid(l);
    // One second of 1/60 s frames, give or take the rounding of the sum.
    EXPECT_GE(frames, 59);
    EXPECT_LE(frames, 61);
}

TEST_F(LazerTest, AFrozenLaserWarmsUpButStaysAHarmlessWallColouredStripe) {
    Lazer_Script* l = Beam(LT::statical);
    l->MakeMeWall();
    l->turn_on();
    const int lives = player().MyLives;
    ASSERT_GT(FramesUntilSolid(l), 0);
    Frames(10);
    EXPECT_FALSE(l->harmful());
    EXPECT_EQ(beamSprite(l).color, WORLD::WallsColor);
    EXPECT_EQ(player().MyLives, lives);
    // Thawed while solid, it hurts again at once.
    l->MakeMeNorm();
    EXPECT_TRUE(l->harmful());
    EXPECT_EQ(beamSprite(l).color, WORLD::EnemyColor);
    Frames(3);
    EXPECT_EQ(player().MyLives, lives - 1);
}

TEST_F(LazerTest, FreezingASolidLaserMakesItHarmless) {
    Lazer_Script* l = Beam(LT::statical, 2, 4);
    // Out of the ball's way until it is solid and frozen.
    l->transform()->SetPosition({ballPos().x + 6, ballPos().y - 2, 0});
    l->turn_on();
    ASSERT_GT(FramesUntilSolid(l), 0);
    l->MakeMeWall();
    EXPECT_FALSE(l->harmful());
    const int lives = player().MyLives;
    l->transform()->SetPosition({ballPos().x, ballPos().y - 2, 0});
    Frames(10);
    EXPECT_EQ(player().MyLives, lives);
}

TEST_F(LazerTest, AThawDuringTheWarningLeavesItHarmlessUntilReady) {
    Lazer_Script* l = Beam(LT::statical);
    l->MakeMeWall();
    l->turn_on();
    Frames(20);
    l->MakeMeNorm();
    EXPECT_FALSE(l->harmful());
    const int lives = player().MyLives;
    Frames(20);
    EXPECT_EQ(player().MyLives, lives);
    ASSERT_GT(FramesUntilSolid(l), 0);
    EXPECT_TRUE(l->harmful());
}

TEST_F(LazerTest, TurnedOffItCollapsesHarmlesslyAndHides) {
    Lazer_Script* l = Beam(LT::statical);
    l->turn_on();
    ASSERT_GT(FramesUntilSolid(l), 0);
    l->turn_off();
    Frames(1);
    EXPECT_FALSE(l->harmful());
    EXPECT_EQ(beamSprite(l).sortingLayer, SortingLayers::Effects_BG);
    // A statical beam narrows; its cap follows its width.
    EXPECT_LT(beamScale(l).x, 0.4f);
    EXPECT_NEAR(l->MyPatch->localScale().x, beamScale(l).x, 1e-3f);
    EXPECT_NEAR(beamScale(l).y, 4, 1e-6f);
    Frames(60);
    EXPECT_TRUE(l->totalOff);
    EXPECT_FALSE(l->gameObject()->activeSelf());
    // And it can be turned on again.
    l->turn_on();
    EXPECT_TRUE(l->gameObject()->activeSelf());
    EXPECT_FALSE(l->totalOff);
    EXPECT_GT(FramesUntilSolid(l), 0);
}

TEST_F(LazerTest, TurningOnAnOnLaserDoesNotRestartItsWarning) {
    Lazer_Script* l = Beam(LT::infinite);
    l->turn_on();
    Frames(30);
    const float left = l->TimeToReady;
    l->turn_on();
    EXPECT_EQ(l->TimeToReady, left);
}

TEST_F(LazerTest, AFreezeThatCatchesTheBeamAloneFreezesItsOwner) {
    GameObject* g = SceneManager::Get().CreateGameObject("owner");
    auto* owner = g->AddComponent<FreezeCounter>();
    Lazer_Script* l = Beam(LT::statical);
    l->MyOwner = owner;
    l->turn_on();
    l->MakeMeWall();
    EXPECT_EQ(owner->walls, 1);
    EXPECT_TRUE(l->imaWall());
    l->MakeMeWall();
    EXPECT_EQ(owner->walls, 1) << "a frozen laser does not ask again";
}

// Where an infinite laser's beam starts, for origins around the screen.
struct EdgeCase {
    const char* name;
    Vector2 origin;  // offset from the camera, in half screens (x of width, y of height)
    float angle;     // degrees; 0 points up, 180 down, 90 left, -90 right
    bool moved;
};

class InfiniteEdge : public LazerTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(InfiniteEdge, StartsAtTheScreenEdgeOnlyWhenComingInFromOutside) {
    const EdgeCase& c = GetParam();
    const Vector2 cam = cameraPos();
    const float hw = WORLD::WScreenWidth / 2, hh = WORLD::WScreenHeight / 2;
    Lazer_Script* l = BossTemplates::Lazer(LT::infinite, 0.4f, 40, nullptr, c.angle);
    const Vector2 o{cam.x + c.origin.x * hw, cam.y + c.origin.y * hh};
    l->transform()->SetPosition({o.x, o.y, 0});
    l->turn_on();
    Frames(1);
    const float y = l->MyBody->localPosition().y;
    if (!c.moved) {
        EXPECT_EQ(y, 0);
        return;
    }
    // The beam's start lies on the screen rectangle grown by the border.
    const Vector2 start = l->MyBody->position().xy() - cameraPos();
    const float bx = hw + Lazer_Script::Border, by = hh + Lazer_Script::Border;
    const bool onSide = std::fabs(std::fabs(start.x) - bx) < 1e-3f && std::fabs(start.y) <= by;
    const bool onTopOrBottom = std::fabs(std::fabs(start.y) - by) < 1e-3f && std::fabs(start.x) <= bx;
    EXPECT_TRUE(onSide || onTopOrBottom) << "start at (" << start.x << ", " << start.y << ")";
    EXPECT_GT(y, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Origins, InfiniteEdge,
    ::testing::Values(EdgeCase{"AbovePointingDown", {0, 1.5f}, 180, true},
                      EdgeCase{"AbovePointingDownAslant", {0.3f, 1.5f}, 160, true},
                      EdgeCase{"BelowPointingUp", {-0.2f, -1.6f}, 0, true},
                      EdgeCase{"LeftPointingRight", {-1.5f, 0.2f}, -90, true},
                      EdgeCase{"RightPointingLeft", {1.4f, -0.3f}, 90, true},
                      EdgeCase{"OnScreen", {0.2f, 0.3f}, 180, false},
                      EdgeCase{"AbovePointingAway", {0, 1.5f}, 0, false},
                      EdgeCase{"AbovePointingPastTheScreen", {3, 1.5f}, 170, false}),
    [](const ::testing::TestParamInfo<EdgeCase>& i) { return std::string(i.param.name); });

TEST_F(LazerTest, AnOnScreenOriginAboveTheTopStartsAtTheTopPlusTheBorder) {
    const float hh = WORLD::WScreenHeight / 2;
    Lazer_Script* l = BossTemplates::Lazer(LT::infinite, 0.4f, 40, nullptr, 180);
    const Vector2 cam = cameraPos();
    l->transform()->SetPosition({cam.x, cam.y + hh + 3, 0});
    l->turn_on();
    Frames(1);
    EXPECT_NEAR(l->MyBody->localPosition().y, 3 - Lazer_Script::Border, 1e-3f);
    // The harmful shape starts there too: nothing above the edge, something below it.
    ASSERT_GT(FramesUntilSolid(l), 0);
    Frames(2);
    const uint32_t enemy = WORLD::Mask({WORLD::Layers::Enemy});
    EXPECT_EQ(Physics2D::Get().OverlapCircle({cam.x, cam.y + hh + 1}, 0.05f, enemy), nullptr);
    EXPECT_NE(Physics2D::Get().OverlapCircle({cam.x, cam.y + hh - 1}, 0.05f, enemy), nullptr);
}

}  // namespace
