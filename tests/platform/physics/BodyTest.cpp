#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "PhysicsHelpers.h"
#include "platform/core/Time.h"
#include "platform/physics/Joints.h"
#include "support/BrokenContracts.h"

namespace {

struct ForceCase {
    const char* what;
    float mass, radius;
    bool trigger;
    Vector2 force;
    ForceMode2D mode;
};

class AddForce : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(AddForce, ActsOverTheNextStep) {
    const ForceCase& c = GetParam();
    Rigidbody2D* rb = Ball(Make("b"), c.radius, c.trigger, c.mass);
    // The exact zero after a step without a force rules out gravity or another push that would
    // blur the sums.
    Steps(1);
    ASSERT_EQ(rb->velocity(), (Vector2{0, 0}));

    rb->AddForce(c.force, c.mode);  // between two steps
    // A force is spread over one step, an impulse is taken whole. UnitBall gains 10 * 0.02 / 1 =
    // 0.2 in x; Impulse gains 3 / 2 = 1.5, with no time in it.
    const Vector2 dv = c.mode == ForceMode2D::Force ? c.force * (Time::fixedDeltaTime() / c.mass) : c.force / c.mass;
    if (c.mode == ForceMode2D::Impulse) {
        EXPECT_NEAR(rb->velocity().x, dv.x, 1e-5f) << "an impulse acts at once";
        EXPECT_NEAR(rb->velocity().y, dv.y, 1e-5f);
    }
    // Read after the push and before the step, so the difference below is the travel of one step.
    const Vector2 p0 = rb->position();
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, dv.x, 1e-5f);
    EXPECT_NEAR(rb->velocity().y, dv.y, 1e-5f);
    // Box2D moves with the new velocity in the same step.
    EXPECT_NEAR(rb->position().x - p0.x, dv.x * Time::fixedDeltaTime(), 1e-5f);

    // A force acts once: the next step keeps the speed.
    Steps(3);
    EXPECT_NEAR(rb->velocity().x, dv.x, 1e-5f);
    EXPECT_NEAR(rb->velocity().y, dv.y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AddForce,
    ::testing::Values(ForceCase{"UnitBall", 1, 0.5f, false, {10, -4}, ForceMode2D::Force},
                      // The mass is the body's, whatever the collider's area.
                      ForceCase{"HeavySmallBall", 2, 0.1f, false, {10, -4}, ForceMode2D::Force},
                      ForceCase{"LightBigBall", 0.5f, 3, false, {-1, 3}, ForceMode2D::Force},
                      ForceCase{"TriggerOnly", 4, 0.5f, true, {8, 8}, ForceMode2D::Force},
                      ForceCase{"Impulse", 2, 0.5f, false, {3, 1}, ForceMode2D::Impulse}),
    [](const auto& tp) { return std::string(tp.param.what); });

// Pushes its body from FixedUpdate, as game scripts do.
class Pusher : public Component {
public:
    Vector2 force;
    void FixedUpdate() override { GetComponent<Rigidbody2D>()->AddForce(force); }
};

TEST_F(PhysicsTest, ForceFromFixedUpdateActsInThatStep) {
    GameObject* g = Make("g");
    Rigidbody2D* rb = Ball(g, 0.5f, false, 2);
    g->AddComponent<Pusher>()->force = {4, 0};
    Steps(5);
    // Each of the five steps adds 4 * 0.02 / 2 = 0.04, so 0.2 in all. A force that waited for the
    // following step would give 0.16 here.
    EXPECT_NEAR(rb->velocity().x, 5 * 4 * 0.02f / 2, 1e-5f);
}

struct MoveCase {
    const char* what;
    Vector2 start, target, velocity;
};

class MovePosition : public PhysicsTest, public ::testing::WithParamInterface<MoveCase> {};

// The move overrides the body's own velocity for one step. In the Moving case the body goes from
// (2, -1) to (1, -1.5) against its velocity of (3, 2), and that velocity is back once the step is
// over.
TEST_P(MovePosition, ArrivesInOneStepAndKeepsItsVelocity) {
    const MoveCase& c = GetParam();
    GameObject* g = Make("mover", c.start);
    Rigidbody2D* rb = Ball(g, 0.25f);
    rb->SetVelocity(c.velocity);
    rb->MovePosition(c.target);
    Steps(1);
    EXPECT_NEAR(rb->position().x, c.target.x, 1e-4f);
    EXPECT_NEAR(rb->position().y, c.target.y, 1e-4f);
    EXPECT_NEAR(g->transform()->position().x, c.target.x, 1e-4f);
    EXPECT_NEAR(g->transform()->position().y, c.target.y, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, c.velocity.x, 1e-4f) << "the move was for one step only";
    EXPECT_NEAR(rb->velocity().y, c.velocity.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, MovePosition,
                         ::testing::Values(MoveCase{"AtRest", {0, 0}, {1.5f, 0.5f}, {0, 0}},
                                           MoveCase{"Moving", {2, -1}, {1, -1.5f}, {3, 2}},
                                           MoveCase{"StayPut", {1, 1}, {1, 1}, {0, 0}},
                                           MoveCase{"Sideways", {-4, 3}, {-4.3f, 3.8f}, {0, -1}}),
                         [](const auto& tp) { return std::string(tp.param.what); });

TEST_F(PhysicsTest, MovePositionStopsAtAWallInTheWay) {
    GameObject* wall = Make("wall", {1.5f, 0});
    StaticBox(wall, {0.2f, 4});  // its near face at x = 1.4
    auto* wallLog = wall->AddComponent<ContactLog>();
    GameObject* g = Make("mover");
    Rigidbody2D* rb = Ball(g, 0.25f);
    // The wall ends at x = 1.6, so a ball that jumped it would sit at 1.9 touching nothing. The
    // bound below, 1.4 - 0.25 + 0.02 = 1.17, is the near face less the radius, plus a little
    // slack.
    rb->MovePosition({1.9f, 0});  // through the wall and beyond
    Steps(1);
    EXPECT_GT(rb->position().x, 0.8f) << "it moved";
    EXPECT_LE(rb->position().x, 1.4f - 0.25f + 0.02f) << "but not through the wall";
    Steps(3);
    EXPECT_EQ(wallLog->Count("CollisionEnter", "mover"), 1);
    EXPECT_LE(rb->position().x, 1.4f - 0.25f + 0.02f);
    // Covering 1.9 units in 0.02 s takes 95 units/s; next to none of that may remain once the move
    // is cut short.
    EXPECT_LT(std::fabs(rb->velocity().x), 0.5f) << "no speed is left over from the move";
}

// Whether the target is given while the joint is built (as a template does)
// or once it exists.
class TargetJoint : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TargetJoint, PullsItsBodyToTheTarget) {
    const bool inTemplate = GetParam();
    GameObject* g = Make("g");
    Rigidbody2D* rb = Ball(g);
    // A target set before EndBuild must be picked up when the joint is made; one set afterwards
    // must reach a joint that already exists.
    SceneManager::Get().BeginBuild();
    auto* joint = g->AddComponent<TargetJoint2D>();
    if (inTemplate) joint->SetTarget({3, -2});
    SceneManager::Get().EndBuild();
    ASSERT_TRUE(joint->HasJoint());
    if (!inTemplate) joint->SetTarget({3, -2});

    Steps(10);
    EXPECT_LT(Vector2::Distance(rb->position(), {3, -2}), Vector2::Distance({0, 0}, {3, -2}) - 0.5f);
    Steps(140);
    EXPECT_LT(Vector2::Distance(rb->position(), {3, -2}), 0.05f);
    EXPECT_LT(rb->speed(), 0.1f);
    // Held by its middle, so pulling does not turn it.
    EXPECT_NEAR(rb->rotation(), 0, 0.5f);

    // A new target, and the body follows it.
    joint->SetTarget({-1, 1});
    Steps(150);
    EXPECT_LT(Vector2::Distance(rb->position(), {-1, 1}), 0.05f);
    EXPECT_LT(Vector2::Distance(g->transform()->position().xy(), {-1, 1}), 0.05f);

    // Switched off, it lets go.
    joint->SetEnabled(false);
    EXPECT_FALSE(joint->HasJoint());
    // Set while there is no joint, so the component has to keep the target itself: it must not
    // move the body now, yet must count when the joint is made again.
    joint->SetTarget({10, 10});
    Steps(20);
    EXPECT_LT(Vector2::Distance(rb->position(), {-1, 1}), 0.1f);
    // And back on, it pulls toward the latest target.
    joint->SetEnabled(true);
    Steps(150);
    EXPECT_LT(Vector2::Distance(rb->position(), {10, 10}), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(TargetGiven, TargetJoint, ::testing::Bool(),
                         [](const auto& tp) { return tp.param ? "WhileBuilding" : "Afterwards"; });

TEST_F(PhysicsTest, TargetJointForceIsLimited) {
    GameObject* g = Make("g");
    Rigidbody2D* rb = Ball(g);
    SceneManager::Get().BeginBuild();
    auto* joint = g->AddComponent<TargetJoint2D>();
    joint->maxForce = 2;  // N, on 1 kg: at most 2 units/s^2
    // So far off that the pull stays at its limit throughout; near its target the joint could ask
    // for less.
    joint->SetTarget({100, 0});
    SceneManager::Get().EndBuild();
    Steps(50);
    // One second at 2 units/s^2: 1 unit (1.02 with the solver's stepping).
    EXPECT_GT(rb->position().x, 0.9f);
    // With the velocity updated before the position, n steps give a * dt * dt * n(n+1)/2, here 2 *
    // 0.0004 * 1275 = 1.02.
    EXPECT_LT(rb->position().x, 1.05f);
}

TEST_F(PhysicsTest, ConstantForceSpinsAndPushesEveryStep) {
    GameObject* g = Make("g");
    Rigidbody2D* rb = Ball(g, 0.5f, false, 2);
    // Drag would eat into the spin at each step, and the sum below counts the torque alone.
    rb->SetAngularDrag(0);
    auto* cf = g->AddComponent<ConstantForce2D>();
    cf->torque = 0.5f;  // N*m
    cf->force = {1, 0};
    Steps(10);
    // A disc of 2 kg and radius 0.5 has I = 0.25: 2 rad/s^2 for 0.2 s.
    EXPECT_NEAR(rb->angularVelocity(), 0.4f * Mathf::Rad2Deg, 0.01f);
    EXPECT_GT(g->transform()->rotation(), 1.0f) << "counter-clockwise, written back to the transform";
    EXPECT_NEAR(rb->velocity().x, 10 * 1 * 0.02f / 2, 1e-5f);

    cf->SetEnabled(false);
    // Read after the switch-off. One more step of torque would add 0.04 rad/s, about 2.3 degrees
    // per second, far beyond the tolerance below.
    const float w = rb->angularVelocity();
    Steps(5);
    EXPECT_NEAR(rb->angularVelocity(), w, 1e-3f);
}

TEST_F(PhysicsTest, BodyFollowsItsTransformWhenCodeMovesIt) {
    GameObject* g = Make("g");
    Rigidbody2D* rb = Ball(g);
    Steps(1);
    // Only the transform is written; the next step has to carry the change to the body. The small
    // query at the new place shows that the collider came along.
    g->transform()->SetPosition({4, 5, 0});
    Steps(1);
    EXPECT_NEAR(rb->position().x, 4, 1e-5f);
    EXPECT_NEAR(rb->position().y, 5, 1e-5f);
    EXPECT_EQ(Names(Physics2D::Get().OverlapCircleAll({4, 5}, 0.1f)), (std::vector<std::string>{"g"}));
}

// Whether the whole object sleeps or only its body is switched off, the body
// leaves the world and comes back with its velocities, its collider on it.
struct OffCase {
    const char* what;
    // True switches the GameObject off with SetActive, false only the Rigidbody2D with SetEnabled.
    bool wholeObject;
    bool setVelocityWhileOff;
};

class BodyOff : public PhysicsTest, public ::testing::WithParamInterface<OffCase> {};

TEST_P(BodyOff, LeavesTheWorldAndComesBackAsItWent) {
    const OffCase& c = GetParam();
    GameObject* g = Make("g");
    Rigidbody2D* rb = Ball(g, 0.5f);
    Steps(1);
    rb->SetVelocity({2, 0});
    rb->SetAngularVelocity(90);
    Steps(1);
    const int bodies = Physics2D::Get().bodyCount();
    const Vector2 at = rb->position();
    const float spin = rb->angularVelocity();  // the angular drag has had one step

    if (c.wholeObject) g->SetActive(false);
    else rb->SetEnabled(false);
    EXPECT_EQ(Physics2D::Get().bodyCount(), bodies - 1);
    EXPECT_TRUE(Physics2D::Get().OverlapCircleAll(at, 0.1f).empty());
    EXPECT_NEAR(rb->velocity().x, 2, 1e-5f) << "read while off";
    // With no body in the world, the component has to keep this value and hand it to the body when
    // it returns.
    if (c.setVelocityWhileOff) rb->SetVelocity({0, -3});
    // Time spent off must not move the body: at 2 units/s three steps would shift it by 0.12, and
    // the position checks at the end allow 0.0001.
    Steps(3);

    if (c.wholeObject) g->SetActive(true);
    else rb->SetEnabled(true);
    EXPECT_EQ(Physics2D::Get().bodyCount(), bodies);
    const Vector2 v = c.setVelocityWhileOff ? Vector2{0, -3} : Vector2{2, 0};
    EXPECT_NEAR(rb->velocity().x, v.x, 1e-5f);
    EXPECT_NEAR(rb->velocity().y, v.y, 1e-5f);
    EXPECT_NEAR(rb->angularVelocity(), spin, 1e-4f);
    // Without this, a spin lost before the switch-off would compare zero with zero and pass.
    EXPECT_GT(spin, 80.0f);
    EXPECT_EQ(Names(Physics2D::Get().OverlapCircleAll(at, 0.1f)), (std::vector<std::string>{"g"}));
    Steps(1);
    EXPECT_NEAR(rb->position().x, at.x + v.x * 0.02f, 1e-4f) << "it moves on";
    EXPECT_NEAR(rb->position().y, at.y + v.y * 0.02f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, BodyOff,
                         ::testing::Values(OffCase{"ObjectAsleep", true, false}, OffCase{"BodyAlone", false, false},
                                           OffCase{"VelocitySetWhileAsleep", true, true}),
                         [](const auto& tp) { return std::string(tp.param.what); });

// A resting body under a moving one: the step moves the parent's transform,
// and the resting body's own transform must still be where its body rests.
TEST_F(PhysicsTest, RestingBodyUnderAMovingOneKeepsItsWorldPlace) {
    GameObject* parent = Make("parent");
    GameObject* child = Make("child");
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalPosition({0, 3, 0});
    Rigidbody2D* moving = Ball(parent);
    Rigidbody2D* resting = Ball(child);
    Steps(1);
    moving->SetVelocity({5, 0});
    for (int i = 0; i < 3; ++i) {
        // Put to sleep anew each round, so the step meets a resting body while the parent moves 5
        // * 0.02 = 0.1 units. A child that merely followed its parent would be at x = 0.1 after
        // the first step.
        resting->Sleep();
        Steps(1);
        EXPECT_FALSE(resting->IsAwake());
        EXPECT_NEAR(child->transform()->position().x, 0, 1e-5f) << "after step " << i;
        EXPECT_NEAR(child->transform()->position().y, 3, 1e-5f);
    }
    EXPECT_GT(parent->transform()->position().x, 0.2f);
}

// The frame benchmark hands a bare world what the game handed its own: the
// watch sees a step's input with the moves already made, then its result.
TEST_F(PhysicsTest, WorldStepWatchSeesTheMovesMadeThenTheStepsResult) {
    GameObject* g = Make("mover");
    Rigidbody2D* rb = Ball(g, 0.25f);
    Steps(1);
    // Asleep before the move, so finding it awake in the watch proves that the move woke it.
    rb->Sleep();
    rb->MovePosition({1, 0.5f});
    struct Seen {
        bool after, awake;
        b2Vec2 position, velocity;
    };
    std::vector<Seen> seen;
    // The watch refers to locals of this test, so it has to be cleared before they go out of
    // scope.
    Physics2D::Get().SetWorldStepWatch([&](b2World&, bool after) {
        b2Body* b = rb->body();
        seen.push_back({after, b->IsAwake(), b->GetPosition(), b->GetLinearVelocity()});
    });
    Steps(1);
    Physics2D::Get().SetWorldStepWatch(nullptr);
    Steps(1);
    ASSERT_EQ(seen.size(), 2u) << "once before and once after each step while set, never after it is cleared";
    EXPECT_FALSE(seen[0].after);
    EXPECT_TRUE(seen[0].awake) << "the move woke the body";
    EXPECT_NEAR(seen[0].position.x, 0.0f, 1e-5f) << "not stepped yet";
    // Steps per second, 50 at 0.02 s: a move by (1, 0.5) in one step means a velocity of (50, 25).
    const float perStep = 1.0f / Time::fixedDeltaTime();
    EXPECT_NEAR(seen[0].velocity.x, 1.0f * perStep, 1e-3f) << "the move is the step's velocity by then";
    EXPECT_NEAR(seen[0].velocity.y, 0.5f * perStep, 1e-3f);
    EXPECT_TRUE(seen[1].after);
    EXPECT_NEAR(seen[1].position.x, 1.0f, 1e-4f);
    EXPECT_NEAR(seen[1].position.y, 0.5f, 1e-4f);
}

// A circle whose reshape, which runs while a step walks the colliders, does
// what the engine's own bookkeeping never does there: switches objects with
// bodies off and on.
class MeddlingCircle : public CircleCollider2D {
public:
    std::function<void()> meddle;

protected:
    void ReshapeInPlace(b2Shape* shape, Vector2 scale, Vector2 center, float angleRad) override {
        CircleCollider2D::ReshapeInPlace(shape, scale, center, angleRad);
        if (meddle) std::exchange(meddle, nullptr)();
    }
};

TEST_F(PhysicsTest, BodiesAndCollidersChangedDuringAStepsWalkAreReportedAndTakeEffectAfterIt) {
    GameObject* odd = Make("odd");
    SceneManager::Get().BeginBuild();
    auto* meddler = odd->AddComponent<MeddlingCircle>();
    SceneManager::Get().EndBuild();
    GameObject* leaving = Make("leaving", {3, 0});
    Ball(leaving, 0.25f)->SetVelocity({0, 5});
    GameObject* joining = Make("joining", {-3, 0});
    Ball(joining, 0.25f)->SetVelocity({0, 5});
    joining->SetActive(false);
    Steps(1);
    const float leftAt = leaving->transform()->position().y;

    meddler->meddle = [&] {
        leaving->SetActive(false);
        joining->SetActive(true);
    };
    odd->transform()->SetLocalScale({2, 2, 1});
    const BrokenContracts broken;
    Steps(1);
    ASSERT_FALSE(meddler->meddle) << "the reshape ran in the step";
    const auto said = [&](const std::string& what) {
        return std::count_if(broken.messages().begin(), broken.messages().end(),
                             [&](const std::string& m) { return m.find(what) != std::string::npos; });
    };
    EXPECT_EQ(said("a body joins"), 1);
    EXPECT_EQ(said("a body leaves"), 1);
    EXPECT_EQ(said("a collider joins"), 1);
    EXPECT_GE(said("a collider leaves"), 1);

    Steps(10);
    EXPECT_GT(joining->transform()->position().y, 0.5f) << "the body that joined is stepped and written back";
    EXPECT_EQ(leaving->transform()->position().y, leftAt) << "the body that left is not";
    EXPECT_EQ(Physics2D::Get().OverlapCircle({3, leftAt}, 0.1f), nullptr);
    EXPECT_NE(Physics2D::Get().OverlapCircle(joining->transform()->position().xy(), 0.1f), nullptr);
    leaving->SetActive(true);
    Steps(2);
    EXPECT_GT(leaving->transform()->position().y, leftAt) << "and it comes back as it went";
}

}  // namespace

namespace {

// A collider waiting for its destruction still has a fixture on its body
// until the frame ends. If the body leaves the world first in that frame (it
// parks when its object sleeps or it is switched off), the collider must let
// go of the fixture the world frees with it; the body made again later
// carries only the colliders that live on.
struct GoneFirstCase {
    const char* what;
    bool childCollider;  // the doomed collider sits on a child object
    enum { ObjectOff, BodyOff } then;
};

class ColliderGoneThenBody : public PhysicsTest, public ::testing::WithParamInterface<GoneFirstCase> {};

TEST_P(ColliderGoneThenBody, LeavesNoFixtureBehind) {
    const GoneFirstCase& c = GetParam();
    GameObject* g = Make("g");
    Rigidbody2D* rb = Ball(g, 0.5f);
    GameObject* doomedOn = g;
    if (c.childCollider) {
        doomedOn = Make("kid");
        doomedOn->transform()->SetParent(g->transform());
        doomedOn->transform()->SetLocalPosition({2, 0, 0});
    }
    SceneManager::Get().BeginBuild();
    auto* doomed = doomedOn->AddComponent<BoxCollider2D>();
    doomed->size = {0.4f, 0.4f};
    SceneManager::Get().EndBuild();
    Steps(1);
    ASSERT_NE(rb->body()->GetFixtureList()->GetNext(), nullptr) << "both colliders on the body";

    Destroy(doomed);
    switch (c.then) {
        case GoneFirstCase::ObjectOff: g->SetActive(false); break;
        case GoneFirstCase::BodyOff: rb->SetEnabled(false); break;
    }
    Steps(2);
    if (c.then == GoneFirstCase::ObjectOff) g->SetActive(true);
    else rb->SetEnabled(true);
    Steps(1);
    const b2Fixture* f = rb->body()->GetFixtureList();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetNext(), nullptr) << "only the ball's own circle";
    EXPECT_EQ(f->GetShape()->GetType(), b2Shape::e_circle);
    EXPECT_EQ(Names(Physics2D::Get().OverlapCircleAll(rb->position(), 0.1f)), (std::vector<std::string>{"g"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ColliderGoneThenBody,
                         ::testing::Values(GoneFirstCase{"ObjectSleeps", false, GoneFirstCase::ObjectOff},
                                           GoneFirstCase{"BodySwitchedOff", false, GoneFirstCase::BodyOff},
                                           GoneFirstCase{"ChildsColliderGoneThenObjectSleeps", true, GoneFirstCase::ObjectOff}),
                         [](const auto& tp) { return std::string(tp.param.what); });

}  // namespace
