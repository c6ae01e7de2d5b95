/*
 * Checks how the lava field moves toward the player and what it does to whatever it touches. Each
 * test takes the world's single, hidden lava object, places and turns it with PutLava, and then
 * runs frames for its movement or physics steps for its contacts. The sideways slide follows the
 * signed sine from DistFromPointToRay, so that function is tested first by itself and later used
 * to predict the slide. Walls, mines, hand-placed walls and debris then each show their own
 * reaction to the contact.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "bosses/HazardTemplates.h"
#include "bosses/deleted_data_lava_script.h"
#include "interiors/Enemy_interior_script.h"
#include "interiors/Wall_Not_From_Pool.h"
#include "objects/PlayerScript.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"
#include "support/InteriorFixture.h"

namespace {

using IT = Basic_Wall::InteriorType;

struct RayCase {
    Vector2 p1, dir, p2;
    double expected;
};
class LavaRay : public ::testing::TestWithParam<RayCase> {};

TEST_P(LavaRay, IsTheSineOfTheAngleToThePlayer) {
    const RayCase& c = GetParam();
    const double d = deleted_data_lava_script::DistFromPointToRay(c.p1, c.dir, c.p2);
    // With the player on the lava's own position the distance is zero, and a plain division by it
    // would give NaN; the last two cases expect 0 instead.
    EXPECT_FALSE(std::isnan(d));
    EXPECT_NEAR(d, c.expected, 1e-6);
}

// The sign tells the side: facing up, a player to the right gives a negative sine and one to the
// left a positive sine. {1, 1} lies 45 degrees to the right, hence -sqrt(0.5).
INSTANTIATE_TEST_SUITE_P(
    Lava, LavaRay,
    ::testing::Values(RayCase{{0, 0}, {0, 1}, {0, 5}, 0}, RayCase{{0, 0}, {0, 1}, {1, 1}, -std::sqrt(0.5)},
                      RayCase{{0, 0}, {0, 1}, {-1, 1}, std::sqrt(0.5)}, RayCase{{0, 0}, {0, 1}, {5, 0}, -1},
                      RayCase{{2, 3}, {-1, 0}, {-8, 3}, 0},
                      // the player standing exactly where the lava is
                      RayCase{{4, -2}, {0, 1}, {4, -2}, 0}, RayCase{{0, 0}, {0, 0}, {0, 0}, 0}));

class LavaTest : public InteriorTest {
protected:
    void SetUp() override { StartQuietRun(); }
    GameObject* lava() const { return world().Lava; }
    // The lava at `at`, turned so that its up direction points at `toward`.
    void PutLava(Vector2 at, Vector2 toward) {
        Transform* t = lava()->transform();
        t->SetPosition({at.x, at.y, 0});
        const Vector2 d = toward - at;
        // atan2 measures from the x axis, while an unturned object's up direction is at 90
        // degrees, so 90 is taken off. For a target straight below, -90 - 90 = -180 turns up into
        // down.
        t->SetRotation(std::atan2(d.y, d.x) * Mathf::Rad2Deg - 90.0f);
        // Switched on last, so its first frame already sees the final position and angle.
        lava()->SetActive(true);
    }
    Vector2 lavaPos() const { return lava()->transform()->position().xy(); }
};

TEST_F(LavaTest, TheWorldsLavaStartsHiddenAndOnTheLavaLayer) {
    ASSERT_NE(lava(), nullptr);
    EXPECT_FALSE(lava()->activeSelf());
    const Collider2D* c = lava()->GetComponentInChildren<Collider2D>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isTrigger);
    EXPECT_TRUE(c->CompareTag("Lava"));
    EXPECT_EQ(c->gameObject()->layer(), WORLD::Layers::Lava);
}

struct SlideCase {
    float playerX;  // the lava stands 15 above the player's line, facing down
    bool slides;
};
class LavaSlide : public LavaTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(LavaSlide, KeepsThePlayerAheadOfItsCentreLine) {
    const SlideCase& c = GetParam();
    PlaceBall(0, {c.playerX, 0});
    PutLava({0, 15}, {0, 0});
    Frames(1);  // start-up
    const Vector2 from = lavaPos();
    Frames(1);
    const Vector2 moved = lavaPos() - from;
    // Facing down, the world's right is the lava's left, so the sine has the same sign as playerX
    // and can be compared with the x movement directly.
    const double sine = deleted_data_lava_script::DistFromPointToRay(from, {0, -1}, {c.playerX, 0});
    if (c.slides) {
        EXPECT_NEAR(moved.x, sine, 0.02) << "one step of the sine, toward the player";
        EXPECT_GT(moved.x * c.playerX, 0);
    } else {
        EXPECT_NEAR(moved.x, 0, 1e-6f) << "no slide while the sine is 0.1 or less";
    }
    EXPECT_NEAR(moved.y, -0.25f / 60.0f, 1e-4f) << "the creep, a quarter unit per second";
    Frames(120);
    const Vector2 d = Vector2{c.playerX, 0} - lavaPos();
    // The slide stops as soon as the sine is down to 0.1, so the lava ends nearly in line with the
    // player, not exactly.
    EXPECT_LE(std::fabs(deleted_data_lava_script::DistFromPointToRay(lavaPos(), {0, -1}, {c.playerX, 0})), 0.1)
        << "lined up with the player";
    // In about two seconds the creep covers only 0.5 of the 15 units, so the lining up came from
    // the slide.
    EXPECT_LT(d.y, -14.0f);
}

// The limit of 0.1 lies between these cases: at 1.4 the sine is 1.4 / sqrt(1.4 * 1.4 + 15 * 15),
// about 0.093, and at 5 it is about 0.316.
INSTANTIATE_TEST_SUITE_P(Lava, LavaSlide,
                         ::testing::Values(SlideCase{0, false}, SlideCase{1, false}, SlideCase{-1.4f, false},
                                           SlideCase{5, true}, SlideCase{-9, true}, SlideCase{40, true}));

TEST_F(LavaTest, StopsForGoodOnceItsBodyHasReachedThePlayer) {
    PutLava(ballPos() + Vector2{0, 0.6f}, ballPos());
    // The movement script removes itself when it is done, so its absence from the object is the
    // sign to wait for.
    ASSERT_TRUE(RunUntil([&] { return lava()->GetComponent<deleted_data_lava_script>() == nullptr; }, 1));
    EXPECT_TRUE(lava()->activeSelf()) << "the field itself stays";
    const Vector2 at = lavaPos();
    Frames(60);
    EXPECT_EQ(lavaPos(), at);
    EXPECT_TRUE(WORLD::IsGameOver) << "and the ball it reached is dead";
}

TEST_F(LavaTest, IsPlacedAgainWhenItHasDriftedFarFromTheCameras) {
    // It faces away from the ball, so its own creep could never bring it near; only a new
    // placement can.
    PutLava(cameraPos() + Vector2{120, 0}, cameraPos() + Vector2{200, 0});
    ASSERT_TRUE(RunUntil([&] { return (lavaPos() - ballPos()).magnitude() < 20; }, 0.5f));
    EXPECT_NEAR((lavaPos() - ballPos()).magnitude(), WORLD::WorldRadius, 0.1f);
}

struct SwallowCase {
    IT type;
    bool removed;
};
class LavaTouch : public LavaTest, public ::testing::WithParamInterface<SwallowCase> {};

TEST_P(LavaTouch, TakesWallsWithLivesLeftButNotMines) {
    const SwallowCase& c = GetParam();
    // In view, and the lava's near edge 3.6 from the ball.
    const Vector2 at = ballPos() + Vector2{0, 3.5f};
    Basic_Wall* b = Take(c.type, at, 0, 2, 0);
    ASSERT_NE(b, nullptr);
    const int lives = b->MyLives;
    // More than one life is needed to show that the lava removes a wall outright, and not because
    // its last life was lost.
    ASSERT_GT(lives, 1);
    PutLava(at + Vector2{0, 4.6f}, ballPos());
    Steps(3);
    EXPECT_EQ(b->removeAlreadyStart(), c.removed);
    // The contact lasts over three steps but costs a single life.
    EXPECT_EQ(b->MyLives, c.removed ? lives - 1 : lives);
    // For the mine types RunUntil has to run out its full second and return false, which then
    // equals the expected value.
    EXPECT_EQ(RunUntil([&] { return Asleep(b); }, 1), c.removed);
}

INSTANTIATE_TEST_SUITE_P(Lava, LavaTouch,
                         ::testing::Values(SwallowCase{IT::Wall, true}, SwallowCase{IT::Tri_Wind, true},
                                           SwallowCase{IT::Enemy_Wall, true}, SwallowCase{IT::Mine, false},
                                           SwallowCase{IT::Pulsar, false}));

TEST_F(LavaTest, AHandPlacedWallShrinksInLavaAndStaysWhereItIs) {
    SceneManager& sm = SceneManager::Get();
    const Vector2 at = ballPos() + Vector2{0, 3.5f};
    // The parts are put together between BeginBuild and EndBuild, with MyBodySprites filled before
    // EndBuild. The wall colour is on the sprite right afterwards, without a frame being run.
    sm.BeginBuild();
    GameObject* g = sm.CreateGameObject("Wall");
    g->tag = "Wall";
    g->SetLayer(WORLD::Layers::Wall);
    g->transform()->SetPosition({at.x, at.y, 0});
    g->AddComponent<Rigidbody2D>()->mass = 30;
    g->AddComponent<BoxCollider2D>()->size = {0.3f, 3};
    auto* s = g->AddComponent<SpriteRenderer>();
    s->size = {0.3f, 3};
    auto* w = g->AddComponent<Wall_Not_From_Pool>();
    w->MyBodySprites = {s};
    sm.EndBuild();
    EXPECT_EQ(s->color, WORLD::WallsColor);

    PutLava(at + Vector2{0, 4.6f}, ballPos());
    RunFor(1);
    EXPECT_TRUE(w->removeAlreadyStart());
    EXPECT_LT(g->transform()->localScale().x, 0.1f);
    // A pooled wall would go back to sleep here, but this one only shrinks and stays active.
    EXPECT_TRUE(g->activeSelf()) << "no pool takes it";
    EXPECT_NEAR((g->transform()->position().xy() - at).magnitude(), 0, 0.5f);
}

TEST_F(LavaTest, SwallowsDebrisAtOnce) {
    const Vector2 at = ballPos() + Vector2{0, 12};
    PutLava(at, ballPos());
    Frames(2);
    GameObject* burst = Instantiate(HazardTemplates::PlayerOdds, {at.x, at.y, 0});
    ASSERT_NE(burst, nullptr);
    // The burst is destroyed during the steps, so only the handle may be asked about it
    // afterwards.
    const Handle<GameObject> h(burst);
    Steps(3);
    EXPECT_EQ(h.get(), nullptr) << "every piece touched the lava, and the burst went with its last piece";
}

}  // namespace
