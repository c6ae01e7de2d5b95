/*
 * Checks the static push function of the explosion on plain boxes: direction, strength by tag,
 * jitter of the centre, reach, layers and the count it returns. Bodies are built first, a frame
 * lets them settle in, then the function is called and one physics step turns the force into a
 * speed that can be measured. Because the centre is jittered at random, exact directions are
 * predicted from a copy of the game's random generator, which works only if nothing draws from it
 * in between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bosses/Explosion_Force_Script.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/SceneManager.h"
#include "support/GameFixture.h"
#include "world/WORLD.h"

namespace {

constexpr uint32_t kMask = WORLD::Mask({WORLD::Layers::Player, WORLD::Layers::Enemy, WORLD::Layers::Wall});
// These make kOnePush 100 * 0.02 / 2 = 1, so a speed in the tests below reads directly as a number
// of pushes.
constexpr float kPower = 100, kMass = 2;
// Speed a body of kMass gains from kPower over one physics step.
constexpr float kOnePush = kPower * 0.02f / kMass;

class ExplosionPush : public GameTest {
protected:
    Rigidbody2D* Body(const std::string& tag, Vector2 pos, int layer = WORLD::Layers::Enemy, float mass = kMass) {
        return MakeBox(tag + " body", pos, {0.3f, 0.3f}, layer, tag, mass)->GetComponent<Rigidbody2D>();
    }
    // The centre the next push will use: the game draws its jitter from the
    // one generator, x first, so a copy of the generator shows it in advance.
    static Vector2 NextCentre(Vector2 at) {
        // Drawing from a copy leaves the global generator where it was, so the explosion draws the
        // same two numbers. Both the ranges and the order, x before y, have to match the game's.
        Random copy = Random::Global();
        const float a = copy.Range(-0.17f, 0.17f);
        const float b = copy.Range(-0.17f, 0.17f);
        return {at.x + a, at.y + b};
    }
};

struct TagCase {
    const char* tag;
    float factor;
};

class PushByTag : public ExplosionPush, public ::testing::WithParamInterface<TagCase> {};

TEST_P(PushByTag, PushesStraightAwayFromTheCentreWallsFiveTimesHarder) {
    const TagCase& c = GetParam();
    Rigidbody2D* rb = Body(c.tag, {3, 0});
    Frames(1);
    // Taken after the frame and right before the explosion, so that no other draw can come between
    // the prediction and its use.
    const Vector2 centre = NextCentre({0, 0});
    EXPECT_EQ(Explosion_Force_Script::Explosion2D({0, 0, 0}, kPower, 5, kMask), 1);
    Steps(1);
    const Vector2 v = rb->velocity();
    EXPECT_NEAR(v.magnitude(), kOnePush * c.factor, 1e-3f);
    const Vector2 expected = (Vector2{3, 0} - centre).normalized();
    EXPECT_NEAR(v.normalized().x, expected.x, 1e-4f);
    EXPECT_NEAR(v.normalized().y, expected.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Tags, PushByTag,
                         ::testing::Values(TagCase{"Wall", 5}, TagCase{"Enemy", 1}, TagCase{"Player", 1},
                                           TagCase{"Untagged", 1}));

TEST_F(ExplosionPush, AWallAndAnEnemyAtTheSameDistanceDifferFivefold) {
    // A mine's blast; bodies heavy enough that Box2D's speed limit stays out of it.
    const float mass = 40;
    Rigidbody2D* wall = Body("Wall", {0, 3}, WORLD::Layers::Wall, mass);
    Rigidbody2D* enemy = Body("Enemy", {0, -3}, WORLD::Layers::Enemy, mass);
    Frames(1);
    Explosion_Force_Script::Explosion2D({0, 0, 0}, 3000, 6, kMask);
    Steps(1);
    EXPECT_NEAR(wall->velocity().magnitude() / enemy->velocity().magnitude(), 5, 1e-3f);
    EXPECT_NEAR(enemy->velocity().magnitude(), 3000 * 0.02f / mass, 1e-3f);
    EXPECT_GT(wall->velocity().y, 0);
    EXPECT_LT(enemy->velocity().y, 0);
}

TEST_F(ExplosionPush, TheJitterStaysWithinItsBoundsAndGoesBothWays) {
    Rigidbody2D* rb = Body("Enemy", {3, 0});
    Frames(1);
    bool up = false, down = false;
    // The steepest push comes from a centre moved 0.17 sideways and 0.17 toward the body: 0.17 /
    // 2.83, about 0.06.
    const float bound = 0.17f / (3 - 0.17f);
    for (int i = 0; i < 60; ++i) {
        // Speed and position are put back in each round, so that every measurement is of a single
        // push from the same distance.
        rb->SetVelocity({});
        Explosion_Force_Script::Explosion2D({0, 0, 0}, kPower, 5, kMask);
        Steps(1);
        const Vector2 v = rb->velocity();
        ASSERT_GT(v.x, 0);
        ASSERT_LE(std::fabs(v.y / v.x), bound + 1e-4f);
        up = up || v.y > 1e-4f;
        down = down || v.y < -1e-4f;
        rb->transform()->SetPosition({3, 0, 0});
    }
    EXPECT_TRUE(up);
    EXPECT_TRUE(down);
}

TEST_F(ExplosionPush, ABodyExactlyAtTheCentreIsNotPushed) {
    // The body has to be placed on the jittered centre, not on {5, 5}, so the centre is predicted
    // before anything is built and confirmed again after the frame.
    const Vector2 centre = NextCentre({5, 5});
    Rigidbody2D* atCentre = Body("Wall", centre, WORLD::Layers::Wall);
    Rigidbody2D* near = Body("Enemy", {5, 7});
    Frames(1);
    ASSERT_EQ(NextCentre({5, 5}), centre) << "nothing drew in between";
    // The count includes the body at the centre, although it has no direction to be pushed in.
    EXPECT_EQ(Explosion_Force_Script::Explosion2D({5, 5, 0}, kPower, 5, kMask), 2);
    Steps(1);
    EXPECT_EQ(atCentre->velocity(), Vector2(0, 0));
    EXPECT_GT(near->velocity().magnitude(), 0.9f * kOnePush);
}

TEST_F(ExplosionPush, ThereIsNoFallOffInsideTheRadiusAndNothingOutside) {
    Rigidbody2D* close = Body("Enemy", {1, 0});
    Rigidbody2D* edge = Body("Enemy", {-4.5f, 0});
    // The jitter brings the centre at most 0.17 closer, to 5.43, so this small box stays out of
    // the radius of 5 on every draw.
    Rigidbody2D* outside = Body("Enemy", {0, 5.6f});
    Rigidbody2D* otherLayer = Body("Enemy", {0, -2}, WORLD::Layers::PowerUp);
    MakeBox("static wall", {2, 2}, {0.3f, 0.3f}, WORLD::Layers::Wall, "Wall");  // no body: skipped
    Frames(1);
    EXPECT_EQ(Explosion_Force_Script::Explosion2D({0, 0, 0}, kPower, 5, kMask), 2);
    Steps(1);
    EXPECT_NEAR(close->velocity().magnitude(), kOnePush, 1e-3f);
    EXPECT_NEAR(edge->velocity().magnitude(), kOnePush, 1e-3f);
    EXPECT_EQ(outside->velocity(), Vector2(0, 0));
    EXPECT_EQ(otherLayer->velocity(), Vector2(0, 0));
}

TEST_F(ExplosionPush, EachColliderInRangePushesItsBodyOnce) {
    GameObject* g = MakeBox("two part", {3, 0}, {0.3f, 0.3f}, WORLD::Layers::Enemy, "Enemy", kMass);
    GameObject* part = SceneManager::Get().CreateGameObject("part", g->transform());
    part->SetLayer(WORLD::Layers::Enemy);
    // The child has a collider but no body of its own, so its collider belongs to the parent's
    // body and gives that body a second push.
    part->AddComponent<CircleCollider2D>()->radius = 0.1f;
    Rigidbody2D* rb = g->GetComponent<Rigidbody2D>();
    Frames(1);
    EXPECT_EQ(Explosion_Force_Script::Explosion2D({0, 0, 0}, kPower, 5, kMask), 2);
    Steps(1);
    EXPECT_NEAR(rb->velocity().magnitude(), 2 * kOnePush, 1e-3f);
}

}  // namespace
