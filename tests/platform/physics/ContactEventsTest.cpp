#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <numeric>

#include "PhysicsHelpers.h"

namespace {

using ContactEvents = PhysicsTest;

TEST_F(ContactEvents, TriggerEnterStayEveryStepThenExit) {
    GameObject* zone = Make("zone");
    StaticBox(zone, {2, 2}, true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    GameObject* ball = Make("ball", {-3, 0});
    Rigidbody2D* rb = Ball(ball, 0.25f);
    auto* ballLog = ball->AddComponent<ContactLog>();
    // This is 0.1 units per step. The two overlap while the ball's centre is between x = -1.25 and
    // 1.25, the zone's half width plus the ball's radius, hence the 25 steps expected below.
    rb->SetVelocity({5, 0});

    Steps(60);  // 6 units: through the zone and out again

    for (const ContactLog* log : {zoneLog, ballLog}) {
        const char* who = log == zoneLog ? "zone" : "ball";
        const std::string other = log == zoneLog ? "ball" : "zone";
        ASSERT_EQ(log->Count("TriggerEnter", other), 1) << who;
        ASSERT_EQ(log->Count("TriggerExit", other), 1) << who;
        // The enter step and the exit step have no stay of their own. With an enter at step 18 and
        // an exit at 43, the stays are steps 19 to 42, which is 43 - 18 - 1 = 24 of them.
        const int enter = log->StepsOf("TriggerEnter")[0];
        const int exit = log->StepsOf("TriggerExit")[0];
        // Every step in between, exactly once.
        std::vector<int> expect(static_cast<size_t>(exit - enter - 1));
        std::iota(expect.begin(), expect.end(), enter + 1);
        EXPECT_EQ(log->StepsOf("TriggerStay"), expect) << who;
        // 2.5 units of overlap at 0.1 units per step.
        EXPECT_NEAR(exit - enter, 25, 2) << who;
        EXPECT_EQ(log->Count("CollisionEnter"), 0) << who;
    }
    EXPECT_NEAR(rb->velocity().x, 5, 1e-4f) << "a trigger does not push";
    EXPECT_GT(rb->position().x, 2.5f);
}

TEST_F(ContactEvents, StayWhileRestingInsideATrigger) {
    // Bodies at rest go to sleep in Box2D; the pair is still touching.
    GameObject* zone = Make("zone");
    StaticCircle(zone, 1, true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    Ball(Make("ball", {0.3f, 0}), 0.2f);
    Steps(100);
    EXPECT_EQ(zoneLog->Count("TriggerEnter"), 1);
    // One step gives the enter and the other 99 give a stay each, so the stays must not end when
    // the ball falls asleep.
    EXPECT_EQ(zoneLog->Count("TriggerStay"), 99);
    EXPECT_EQ(zoneLog->Count("TriggerExit"), 0);
}

// Objects whose components never listen for stays are passed over; one that
// starts listening mid-overlap, or listens on the body above a child
// trigger, still hears every step.
TEST_F(ContactEvents, StaysReachListenersAddedLateAndOnTheBodyAboveATrigger) {
    GameObject* zone = Make("zone");
    StaticCircle(zone, 1, true);
    GameObject* holder = Make("holder", {0.3f, 0});
    Rigidbody2D* rb = holder->AddComponent<Rigidbody2D>();
    rb->linearDrag = 0;
    auto* holderLog = holder->AddComponent<ContactLog>();
    // The collider sits on a child while the body and the log are on the holder, so the holder has
    // to hear about a shape that is not its own.
    GameObject* part = Make("part", {0.3f, 0}, holder->transform());
    StaticCircle(part, 0.2f, true);
    Steps(20);
    ASSERT_EQ(holderLog->Count("TriggerEnter", "zone"), 1);
    EXPECT_EQ(holderLog->Count("TriggerStay", "zone"), 19);

    // The overlap is 20 steps old by now, and the new log must still get the 10 stays that follow.
    // It is told of "part", the collider's object, not of the holder that carries the body.
    auto* zoneLog = zone->AddComponent<ContactLog>();
    Steps(10);
    EXPECT_EQ(zoneLog->Count("TriggerStay", "part"), 10);
    EXPECT_EQ(holderLog->Count("TriggerStay", "zone"), 29);
}

TEST_F(ContactEvents, CollisionEnterBetweenTwoDynamicBodies) {
    GameObject* a = Make("a", {-2, 0});
    GameObject* b = Make("b", {2, 0});
    Rigidbody2D* ra = Ball(a);
    Rigidbody2D* rbb = Ball(b);
    auto* la = a->AddComponent<ContactLog>();
    auto* lb = b->AddComponent<ContactLog>();
    ra->SetVelocity({3, 0});
    rbb->SetVelocity({-3, 0});
    Steps(40);

    ASSERT_EQ(la->Count("CollisionEnter", "b"), 1);
    ASSERT_EQ(lb->Count("CollisionEnter", "a"), 1);
    EXPECT_EQ(la->Count("TriggerEnter"), 0);
    const Heard& ha = la->heard[0];
    const Heard& hb = lb->heard[0];
    EXPECT_EQ(ha.step, hb.step);
    // 3 units closing at 6 units per second, 0.02 s per step.
    EXPECT_NEAR(ha.step, 25, 2);
    // The normal points from the receiver toward the other; the relative
    // velocity is the other's minus the receiver's.
    EXPECT_NEAR(ha.normal.x, 1, 1e-3f);
    EXPECT_NEAR(hb.normal.x, -1, 1e-3f);
    // For a this is -3 - 3 = -6, the velocity at which they met and not the one after the bounce.
    EXPECT_NEAR(ha.relativeVelocity.x, -6, 1e-2f);
    EXPECT_NEAR(hb.relativeVelocity.x, 6, 1e-2f);
    // They met in the middle, and momentum is kept.
    EXPECT_NEAR(ra->velocity().x + rbb->velocity().x, 0, 1e-3f);
    EXPECT_LT(ra->position().x, 0);
    EXPECT_GT(rbb->position().x, 0);
}

// One row sets the layers for two meetings, a collision and a pass through a trigger, since both
// must obey the same layer table. The start layers are read only when layersLate is set.
struct LayerCase {
    const char* what;
    int layerA, layerB;
    int ignoreA, ignoreB;   // -1: no pair ignored
    bool liftIgnore;        // the ignore is switched off again before play
    bool ignoreLate;        // the ignore is set once the colliders exist
    bool layersLate;        // the layers are set once the colliders exist,
    int startA, startB;     // having been these before
    bool expectContact;
};

class LayerFilter : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerFilter, IgnoredLayersNeitherCollideNorTrigger) {
    const LayerCase& c = GetParam();
    Physics2D& ph = Physics2D::Get();
    // A negative ignoreA means that no pair is ignored. Lifting names the two layers in the
    // opposite order, so it works only if the table treats a pair the same both ways round.
    auto ignore = [&] {
        if (c.ignoreA < 0) return;
        ph.IgnoreLayerCollision(c.ignoreA, c.ignoreB);
        if (c.liftIgnore) ph.IgnoreLayerCollision(c.ignoreB, c.ignoreA, false);
    };
    // The ignore is set either here or after the colliders are made, so it has to hold for new
    // shapes and also reach those that exist.
    if (!c.ignoreLate) ignore();

    // Two balls flying at each other, and a ball flying through a trigger far away.
    GameObject* a = Make("a", {-2, 0});
    GameObject* b = Make("b", {2, 0});
    GameObject* t = Make("t", {-2, 50});
    GameObject* zone = Make("zone", {0, 50});
    // The trigger pair reuses the collision pair's layers: t goes with a, the zone with b.
    auto layers = [&] {
        a->SetLayer(c.layerA);
        b->SetLayer(c.layerB);
        t->SetLayer(c.layerA);
        zone->SetLayer(c.layerB);
    };
    // The colliders are then built on the start layers. In LayerLeavesAnIgnoredPair they begin on
    // 8 and 9, which ignore each other, and a moves to 0 before the first step, so contact is
    // expected.
    if (c.layersLate) {
        a->SetLayer(c.startA);
        b->SetLayer(c.startB);
        t->SetLayer(c.startA);
        zone->SetLayer(c.startB);
    } else {
        layers();
    }
    Rigidbody2D* ra = Ball(a);
    Rigidbody2D* rbb = Ball(b);
    Rigidbody2D* rt = Ball(t, 0.25f);
    StaticCircle(zone, 0.5f, true);
    if (c.layersLate) layers();
    if (c.ignoreLate) ignore();
    auto* la = a->AddComponent<ContactLog>();
    auto* lzone = zone->AddComponent<ContactLog>();
    ra->SetVelocity({4, 0});
    rbb->SetVelocity({-4, 0});
    rt->SetVelocity({4, 0});

    // At 4 units/s a free ball covers 60 * 0.08 = 4.8 units, from x = -2 to 2.8. That takes an
    // unhindered a beyond 2 and carries t clear of the zone, so its exit falls within the run.
    Steps(60);
    const int n = c.expectContact ? 1 : 0;
    EXPECT_EQ(la->Count("CollisionEnter", "b"), n);
    EXPECT_EQ(lzone->Count("TriggerEnter", "t"), n);
    EXPECT_EQ(lzone->Count("TriggerExit", "t"), n);
    if (c.expectContact) {
        EXPECT_LT(ra->position().x, 0) << "stopped by b";
    } else {
        EXPECT_GT(ra->position().x, 2) << "went through b";
        EXPECT_EQ(lzone->Count("TriggerStay"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayerFilter,
    ::testing::Values(LayerCase{"SameLayer", 8, 8, -1, -1, false, false, false, 0, 0, true},
                      LayerCase{"IgnoredPair", 8, 9, 8, 9, false, false, false, 0, 0, false},
                      LayerCase{"IgnoredReversed", 8, 9, 9, 8, false, false, false, 0, 0, false},
                      LayerCase{"IgnoredOnItsOwnLayer", 3, 3, 3, 3, false, false, false, 0, 0, false},
                      LayerCase{"IgnoreSetAfterColliders", 8, 9, 8, 9, false, true, false, 0, 0, false},
                      LayerCase{"LayerSetAfterColliders", 8, 9, 8, 9, false, false, true, 0, 0, false},
                      LayerCase{"LayerLeavesAnIgnoredPair", 0, 9, 8, 9, false, false, true, 8, 9, true},
                      LayerCase{"OtherPairIgnored", 8, 9, 8, 10, false, false, false, 0, 0, true},
                      LayerCase{"IgnoreLifted", 8, 9, 8, 9, true, false, false, 0, 0, true},
                      LayerCase{"IgnoreLiftedLate", 8, 9, 8, 9, true, true, false, 0, 0, true}),
    [](const auto& tp) { return std::string(tp.param.what); });

TEST_F(ContactEvents, DisablingAColliderGivesAnExitAndEnablingAnEnter) {
    GameObject* zone = Make("zone");
    CircleCollider2D* zc = StaticCircle(zone, 1, true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    GameObject* ball = Make("ball", {0.2f, 0});
    Ball(ball, 0.2f);
    auto* ballLog = ball->AddComponent<ContactLog>();
    Steps(3);
    ASSERT_EQ(ballLog->Count("TriggerEnter", "zone"), 1);

    // The fixture goes at once, while the exit is looked for after the next step. Both sides must
    // get it, as both objects are still active.
    zc->SetEnabled(false);
    EXPECT_FALSE(zc->HasFixture());
    Steps(1);
    EXPECT_EQ(ballLog->Count("TriggerExit", "zone"), 1);
    EXPECT_EQ(zoneLog->Count("TriggerExit", "ball"), 1) << "the zone's other components still hear it";
    const int staysBefore = ballLog->Count("TriggerStay");
    Steps(5);
    EXPECT_EQ(ballLog->Count("TriggerStay"), staysBefore);
    EXPECT_EQ(ballLog->Count("TriggerExit"), 1);

    zc->SetEnabled(true);
    Steps(2);
    EXPECT_EQ(ballLog->Count("TriggerEnter", "zone"), 2);
}

TEST_F(ContactEvents, DeactivatingABodyGivesTheOtherSideAnExit) {
    GameObject* zone = Make("zone");
    StaticCircle(zone, 1, true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    GameObject* ball = Make("ball", {0.2f, 0});
    Ball(ball, 0.2f);
    Steps(3);
    ASSERT_EQ(zoneLog->Count("TriggerEnter"), 1);
    // The zone must hear an exit although the ball's body has left the world. That closes the
    // pair, so bringing the ball back counts as a second enter.
    ball->SetActive(false);
    Steps(3);
    EXPECT_EQ(zoneLog->Count("TriggerExit", "ball"), 1);
    ball->SetActive(true);
    Steps(2);
    EXPECT_EQ(zoneLog->Count("TriggerEnter", "ball"), 2);
}

// What a receiver does to the world from inside its contact callback.
enum class Act { DestroySelf, DestroyOther, DestroyBoth, DeactivateOther, DeactivateSelf, DisableOwnCollider };

// Performs its act in each of the three callbacks below, stays included, so an act that leaves it
// in contact can run many times. The test must set calls before the first contact, because Do uses
// it without a null check.
class Vandal : public Component {
public:
    Act act = Act::DestroySelf;
    int* calls = nullptr;  // kept by the test: the vandal may be gone
    void OnCollisionEnter2D(const Collision2D& c) override { Do(c.gameObject); }
    void OnTriggerEnter2D(Collider2D* other) override { Do(other->gameObject()); }
    void OnTriggerStay2D(Collider2D* other) override { Do(other->gameObject()); }

private:
    void Do(GameObject* other) {
        ++*calls;
        switch (act) {
            case Act::DestroySelf: Destroy(gameObject()); break;
            case Act::DestroyOther: Destroy(other); break;
            case Act::DestroyBoth:
                Destroy(other);
                Destroy(gameObject());
                break;
            case Act::DeactivateOther: other->SetActive(false); break;
            case Act::DeactivateSelf: gameObject()->SetActive(false); break;
            case Act::DisableOwnCollider: GetComponent<Collider2D>()->SetEnabled(false); break;
        }
    }
};

struct VandalCase {
    const char* what;
    Act act;
    bool trigger;
    // These two count destroyed objects only. One that is merely switched off still exists, hence
    // the zeros in the deactivating rows.
    bool selfGone;
    int neighboursGone;
};

class DestroyInCallback : public PhysicsTest, public ::testing::WithParamInterface<VandalCase> {};

TEST_P(DestroyInCallback, IsSafeAndStopsFurtherCallbacks) {
    const VandalCase& c = GetParam();
    // Three balls in a row so the callbacks overlap in one step: the vandal
    // in the middle touches both neighbours at once.
    GameObject* left = Make("left", {-2, 0});
    GameObject* mid = Make("mid", {0, 0});
    GameObject* right = Make("right", {2, 0});
    Rigidbody2D* rl = Ball(left, 0.5f, c.trigger);
    // Solid in each row; in the trigger rows the neighbours are triggers, which is enough to make
    // both pairs trigger pairs.
    Ball(mid);
    Rigidbody2D* rr = Ball(right, 0.5f, c.trigger);
    int calls = 0;
    auto* vandal = mid->AddComponent<Vandal>();
    vandal->act = c.act;
    vandal->calls = &calls;
    auto* ll = left->AddComponent<ContactLog>();
    auto* lr = right->AddComponent<ContactLog>();
    // Each gap is 2 - 0.5 - 0.5 = 1 unit and closes at 0.08 units per step, so both neighbours
    // arrive together around step 13, well within the 40.
    rl->SetVelocity({4, 0});
    rr->SetVelocity({-4, 0});
    // A handle gives null once its object is destroyed, where a plain pointer would dangle, so the
    // checks after the steps go through handles.
    const Handle<GameObject> hl(left), hm(mid), hr(right);
    const Handle<ContactLog> hll(ll), hlr(lr);

    Steps(40);
    EXPECT_GE(calls, 1);
    EXPECT_EQ(hm.get() == nullptr, c.selfGone);
    EXPECT_EQ((hl.get() == nullptr) + (hr.get() == nullptr), c.neighboursGone);
    // Whatever happened, the world keeps stepping and reports sanely.
    for (const Handle<ContactLog>& h : {hll, hlr}) {
        ContactLog* log = h.get();
        if (!log) continue;
        const std::string kind = c.trigger ? "TriggerEnter" : "CollisionEnter";
        // At most one, not exactly one: the middle ball may be gone or switched off before this
        // neighbour's turn to be told.
        EXPECT_LE(log->Count(kind, "mid"), 1);
    }
    // Taken after the acts are done; 20 further steps must neither lose bodies nor bring removed
    // ones back.
    const int bodies = Physics2D::Get().bodyCount();
    Steps(20);
    EXPECT_EQ(Physics2D::Get().bodyCount(), bodies);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DestroyInCallback,
    ::testing::Values(VandalCase{"DestroySelfOnCollision", Act::DestroySelf, false, true, 0},
                      VandalCase{"DestroyOtherOnCollision", Act::DestroyOther, false, false, 2},
                      // Gone itself after the first partner: it hears no second one.
                      VandalCase{"DestroyBothOnCollision", Act::DestroyBoth, false, true, 1},
                      VandalCase{"DeactivateOtherOnCollision", Act::DeactivateOther, false, false, 0},
                      VandalCase{"DeactivateSelfOnCollision", Act::DeactivateSelf, false, false, 0},
                      VandalCase{"DisableColliderOnCollision", Act::DisableOwnCollider, false, false, 0},
                      VandalCase{"DestroySelfOnTrigger", Act::DestroySelf, true, true, 0},
                      VandalCase{"DestroyOtherOnTrigger", Act::DestroyOther, true, false, 2},
                      VandalCase{"DestroyBothOnTrigger", Act::DestroyBoth, true, true, 1},
                      VandalCase{"DeactivateOtherOnTrigger", Act::DeactivateOther, true, false, 0},
                      VandalCase{"DisableColliderOnTrigger", Act::DisableOwnCollider, true, false, 0}),
    [](const auto& tp) { return std::string(tp.param.what); });

// How a still shape comes to overlap a ball that has been at rest long enough
// to sleep.
enum class Reach { Created, Moved, Grown, StaticBodyCreated, StaticBodyMoved };

class StillShapeMeetsARestingBall : public PhysicsTest, public ::testing::WithParamInterface<Reach> {};

// Box2D does not update a contact when neither body is both awake and non-static, so a still shape
// could overlap a sleeping ball unnoticed unless the ball is woken. Each way of reaching the ball
// has to end in an enter.
TEST_P(StillShapeMeetsARestingBall, GetsAnEnter) {
    GameObject* ball = Make("ball", {0, 0});
    Ball(ball, 0.25f);
    auto* ballLog = ball->AddComponent<ContactLog>();
    Steps(60);  // more than Box2D's time to fall asleep
    ASSERT_FALSE(ball->GetComponent<Rigidbody2D>()->body()->IsAwake()) << "the fixture needs a sleeping ball";

    GameObject* hazard = Make("hazard", {3, 0});
    switch (GetParam()) {
        case Reach::Created:
            hazard->transform()->SetPosition({0.3f, 0, 0});
            StaticCircle(hazard, 0.5f, true);
            break;
        case Reach::Moved:
            StaticCircle(hazard, 0.5f, true);
            // These steps put the shape into the world where it touches nothing, so the move alone
            // brings the pair together.
            Steps(2);
            hazard->transform()->SetPosition({0.3f, 0, 0});
            break;
        case Reach::Grown:
            // The near edge starts at 1.5 - 0.5 = 1, clear of the ball's 0.25. Scaled by 3 the
            // radius is 1.5 and the edge reaches x = 0, though the centre has not moved.
            hazard->transform()->SetPosition({1.5f, 0, 0});
            StaticCircle(hazard, 0.5f, true);
            Steps(2);
            hazard->transform()->SetLocalScale({3, 3, 1});
            break;
        case Reach::StaticBodyCreated:
        case Reach::StaticBodyMoved: {
            const bool moved = GetParam() == Reach::StaticBodyMoved;
            if (!moved) hazard->transform()->SetPosition({0.3f, 0, 0});
            // Type and trigger flag are set inside the build, so that body and shape start out
            // this way instead of being changed afterwards.
            SceneManager::Get().BeginBuild();
            hazard->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
            hazard->AddComponent<CircleCollider2D>()->isTrigger = true;
            SceneManager::Get().EndBuild();
            if (moved) {
                Steps(2);
                hazard->transform()->SetPosition({0.3f, 0, 0});
            }
            break;
        }
    }
    // Had the setup already caused an enter, the count below would say nothing about the last
    // change.
    ASSERT_EQ(ballLog->Count("TriggerEnter"), 0);
    Steps(2);
    EXPECT_EQ(ballLog->Count("TriggerEnter", "hazard"), 1);
    EXPECT_GE(ballLog->Count("TriggerStay", "hazard"), 1);
}

// Looks the name up by the enum's value, so the table must keep the order of Reach and grow with
// it. GoogleTest needs these names to be unique and free of spaces and punctuation.
std::string ReachName(const ::testing::TestParamInfo<Reach>& info) {
    static const char* const names[] = {"Created", "Moved", "Grown", "StaticBodyCreated", "StaticBodyMoved"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Cases, StillShapeMeetsARestingBall,
                         ::testing::Values(Reach::Created, Reach::Moved, Reach::Grown, Reach::StaticBodyCreated,
                                           Reach::StaticBodyMoved),
                         ReachName);

// Which resting bodies a bodiless shape wakes when it changes. A move wakes
// what the shape's box touches once it is there, a change of shape what the
// new box touches; a move and a change of shape in one step wake both sets.
// The beam goes from tall (0.4 by 4) to wide (4 by 0.4) around (10, 0); each
// ball touches a different part of the two boxes.
enum class Change { Move, MoveAndWiden, Widen, ResizeByCode };

struct ChangeCase {
    const char* what;
    Change change;
    Vector2 start;
    std::vector<std::string> woken;
};

class ChangingStaticShape : public PhysicsTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangingStaticShape, WakesWhatItsBoxesTouch) {
    const ChangeCase& c = GetParam();
    GameObject* beam = Make("beam", c.start);
    beam->transform()->SetLocalScale({0.4f, 4, 1});
    BoxCollider2D* box = StaticBox(beam, {1, 1}, true);
    const struct {
        const char* name;
        Vector2 at;
    } balls[] = {
        {"both", {10, 0}},            // inside the tall and the wide box
        {"tallOnly", {10, 1.5f}},     // above the wide box
        {"wideOnly", {11.5f, 0}},     // beside the tall box
        {"corner", {11.5f, 1.5f}},    // within the box around both, outside each
    };
    std::vector<Rigidbody2D*> bodies;
    for (const auto& b : balls) bodies.push_back(Ball(Make(b.name, b.at), 0.25f));
    Steps(1);
    for (Rigidbody2D* rb : bodies) {
        rb->Sleep();
        ASSERT_FALSE(rb->IsAwake());
    }

    switch (c.change) {
        case Change::Move:
            beam->transform()->SetPosition({10, 0, 0});
            break;
        case Change::MoveAndWiden:
            beam->transform()->SetPosition({10, 0, 0});
            beam->transform()->SetLocalScale({4, 0.4f, 1});
            break;
        case Change::Widen:
            beam->transform()->SetLocalScale({4, 0.4f, 1});
            break;
        case Change::ResizeByCode:
            box->size = {10, 0.1f};
            box->Rebuild();
            break;
    }
    Steps(1);

    std::vector<std::string> woken;
    for (size_t i = 0; i < bodies.size(); ++i)
        if (bodies[i]->IsAwake()) woken.push_back(balls[i].name);
    std::sort(woken.begin(), woken.end());
    EXPECT_EQ(woken, c.woken);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangingStaticShape,
    ::testing::Values(ChangeCase{"Move", Change::Move, {0, -10}, {"both", "tallOnly"}},
                      ChangeCase{"MoveAndWiden", Change::MoveAndWiden, {0, -10}, {"both", "tallOnly", "wideOnly"}},
                      // A scale change is also a move to the same place: the
                      // tall box there wakes what it touches, as the wide one does.
                      ChangeCase{"Widen", Change::Widen, {10, 0}, {"both", "tallOnly", "wideOnly"}},
                      ChangeCase{"ResizeByCode", Change::ResizeByCode, {10, 0}, {"both", "wideOnly"}}),
    [](const auto& tp) { return std::string(tp.param.what); });

TEST_F(ContactEvents, DestroyedPartnerHearsNothingMore) {
    GameObject* zone = Make("zone");
    StaticCircle(zone, 1, true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    GameObject* ball = Make("ball", {0.2f, 0});
    Ball(ball, 0.2f);
    auto* ballLog = ball->AddComponent<ContactLog>();
    Steps(3);
    ASSERT_EQ(zoneLog->Count("TriggerEnter"), 1);
    Destroy(zone);
    Frames(1);  // the zone is gone at the end of this frame
    // Taken once the zone is gone, so whatever its destruction made the ball hear is already
    // counted and only later callbacks would fail the test.
    const size_t heard = ballLog->heard.size();
    Steps(5);
    EXPECT_EQ(ballLog->heard.size(), heard) << "nothing is heard from a destroyed partner";
    // The world must forget the pair as well, or it could go on reporting stays for a zone that no
    // longer exists.
    EXPECT_EQ(Physics2D::Get().touchingPairs(), 0u);
}

// Stays go out pair by pair in the order of the pairs' creation serials, not
// the order they began touching, and a pair that ends leaves the others'
// order as it was.
TEST_F(ContactEvents, StaysFollowTheOrderOfThePairsNotOfTheirEnters) {
    GameObject* ball = Make("ball", {5, 0});
    Rigidbody2D* rb = Ball(ball, 0.25f);
    auto* ballLog = ball->AddComponent<ContactLog>();
    std::vector<CircleCollider2D*> zones;
    const char* const names[] = {"z0", "z1", "z2"};
    for (int i = 0; i < 3; ++i) zones.push_back(StaticCircle(Make(names[i], {static_cast<float>(i), 0}), 2, true));
    rb->SetVelocity({-5, 0});  // meets z2 first, then z1, then z0
    auto staysOfLastStep = [&] {
        std::vector<std::string> order;
        for (const Heard& h : ballLog->heard)
            if (h.kind == "TriggerStay" && h.step == Physics2D::Get().stepCount()) order.push_back(h.other);
        return order;
    };
    Steps(30);  // x = 2.5: inside all three since a few steps
    ASSERT_EQ(ballLog->Count("TriggerEnter"), 3);
    ASSERT_EQ(ballLog->heard[0].other, "z2");
    EXPECT_EQ(staysOfLastStep(), (std::vector<std::string>{"z0", "z1", "z2"}));

    zones[1]->SetEnabled(false);
    Steps(2);
    ASSERT_EQ(ballLog->Count("TriggerExit", "z1"), 1);
    EXPECT_EQ(staysOfLastStep(), (std::vector<std::string>{"z0", "z2"}));
    zones[1]->SetEnabled(true);
    Steps(2);
    EXPECT_EQ(staysOfLastStep(), (std::vector<std::string>{"z0", "z1", "z2"}));
}

// A pair whose sides were found without listeners is not looked at again
// until an object gains or loses a component: a listener that arrives in the
// middle of a long overlap, on whichever object, hears every step from then on.
class LateStayListener : public PhysicsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LateStayListener, HearsEveryStepFromItsFirst) {
    GameObject* zone = Make("zone");
    StaticCircle(zone, 1, true);
    GameObject* holder = Make("holder", {0.3f, 0});
    holder->AddComponent<Rigidbody2D>()->linearDrag = 0;
    GameObject* part = Make("part", {0.3f, 0}, holder->transform());
    StaticCircle(part, 0.2f, true);
    Steps(20);
    const std::string where = GetParam();
    GameObject* to = where == "zone" ? zone : where == "holder" ? holder : part;
    auto* log = to->AddComponent<ContactLog>();
    Steps(10);
    EXPECT_EQ(log->Count("TriggerStay"), 10);
    // A second listener elsewhere, after the first was heard: both keep hearing.
    auto* other = (to == zone ? part : zone)->AddComponent<ContactLog>();
    Steps(5);
    EXPECT_EQ(log->Count("TriggerStay"), 15);
    EXPECT_EQ(other->Count("TriggerStay"), 5);
}

INSTANTIATE_TEST_SUITE_P(On, LateStayListener, ::testing::Values("zone", "holder", "part"),
                         [](const auto& tp) { return std::string(tp.param); });

}  // namespace
