/*
 * Creates health and power-up pickups through the world's own factory and checks how they are
 * collected, refused, destroyed, marked and moved. Some tests let physics bring pickup and ball
 * together; others call the contact handlers directly, to control what happens within one step.
 * The last groups cover which kinds a pickup may take at a given level and what it does while
 * waiting to be reached.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "ingame_ui/TargetFrame_anim_Script.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "powerups/PowerUpFixture.h"
#include "powerups/PowerUp_Health_Script.h"
#include "progress/Stats_Manager.h"

namespace {

class Pickup : public PowerUpTest {
protected:
    // A pickup made by the world's factory at `offset` from the ball, started.
    PowerUp_Health_Script* Make(bool powerUp, Vector2 offset, bool start = true) {
        const Vector2 p = ballPos() + offset;
        if (powerUp)
            world().CreatePoweUp(0, p, false);
        else
            world().CreateHealth(0, p, false);
        // The factory's result is not used here, so the pickup is looked up afterwards. Newest
        // keeps the last match, which relies on the search listing objects in the order they were
        // created.
        PowerUp_Health_Script* made = Newest();
        if (start) Frames(1);
        return made;
    }
    static PowerUp_Health_Script* Newest() {
        PowerUp_Health_Script* last = nullptr;
        for (GameObject* g : SceneManager::Get().FindGameObjectsWithTag("Untagged"))
            if (auto* p = g->GetComponent<PowerUp_Health_Script>()) last = p;
        return last;
    }
    // Leaves out objects already marked for destruction, which may still be found for a while.
    static int Live() {
        int n = 0;
        for (GameObject* g : SceneManager::Get().FindGameObjectsWithTag("Untagged"))
            if (g->GetComponent<PowerUp_Health_Script>() && !g->destroyPending()) ++n;
        return n;
    }
};

TEST_F(Pickup, AHealthPickupTouchedByTriggerAndBodyInOneStepHealsOnce) {
    player().HitBySomething({1, 0});
    // Set after the hit, so the start is 1 whatever the hit cost. A pickup used twice would then
    // show as 3 instead of 2.
    player().MyLives = 1;
    // Close enough that both its trigger and its body overlap the ball in the first step.
    Make(false, {0.3f, 0}, false);
    Frames(2);
    EXPECT_EQ(player().MyLives, 2);
    EXPECT_EQ(world().PickupsTaken[0], 1);
    EXPECT_EQ(Stats_Manager::Get().HColl, 1);
    EXPECT_EQ(Live(), 0);
}

TEST_F(Pickup, BothContactPathsInOneStepUseThePickupOnce) {
    player().MyLives = 1;
    PowerUp_Health_Script* p = Make(false, {4, 0});
    Collider2D* ball = player().gameObject()->GetComponent<Collider2D>();
    Collision2D c;
    c.gameObject = player().gameObject();
    c.collider = ball;
    // Both handlers run with no frame in between, so destroying the object later cannot prevent a
    // second use; the pickup itself has to remember that it was taken.
    p->OnTriggerEnter2D(ball);
    p->OnCollisionEnter2D(c);
    EXPECT_EQ(player().MyLives, 2);
    EXPECT_EQ(world().PickupsTaken[0], 1);
}

TEST_F(Pickup, AFullBallOrAFullShieldLeavesThePickupInPlayStillComing) {
    PowerUp_Health_Script* health = Make(false, {3, 0});
    Collider2D* ball = player().gameObject()->GetComponent<Collider2D>();
    // The ball still has all its lives, so there is nothing to heal and the pickup must refuse.
    health->OnTriggerEnter2D(ball);
    EXPECT_FALSE(health->taken());
    ASSERT_TRUE(Pick(PT::HoloShield));
    ASSERT_TRUE(Pick(PT::HoloShield));
    PowerUp_Health_Script* shield = Make(true, {-3, 0});
    // The kind is drawn at random, so the one under test is forced before the contact.
    shield->TypeOfPowerUp = PT::HoloShield;
    shield->OnTriggerEnter2D(ball);
    EXPECT_FALSE(shield->taken());
    const float d0 = (shield->transform()->position().xy() - ballPos()).magnitude();
    RunFor(1);
    EXPECT_FALSE(shield->gameObject()->destroyPending());
    EXPECT_LT((shield->transform()->position().xy() - ballPos()).magnitude(), d0 - 0.3f) << "it keeps steering in";
}

TEST_F(Pickup, LavaDestroysAPickup) {
    PowerUp_Health_Script* p = Make(true, {3, 3});
    GameObject* lava = MakeBox("lava", {}, {1, 1}, WORLD::Layers::Lava, "Lava", 0, true);
    p->OnTriggerEnter2D(lava->GetComponent<Collider2D>());
    EXPECT_TRUE(p->gameObject()->destroyPending());
    // Slot 1 counts power-ups and slot 0 health. Being destroyed by lava must not count as taken.
    EXPECT_EQ(world().PickupsTaken[1], 0);
}

TEST_F(Pickup, AnOutOfViewCloneCannotCollectOneInViewCan) {
    PowerUp_Health_Script* p = Make(false, {3, 0});
    // One life short, so that the first refusal can come from the position alone and not from a
    // full ball.
    player().MyLives = 2;
    player().Clone = true;
    const Vector2 seen = ballPos();
    PlaceBall(0, seen + Vector2{100, 100});  // the camera has not followed yet
    p->IDoMyBest(&player());
    EXPECT_FALSE(p->taken());
    // Back at the old place and with no frame played, the same call succeeds; nothing but the
    // position has changed.
    PlaceBall(0, seen);
    p->IDoMyBest(&player());
    EXPECT_TRUE(p->taken());
}

// Kinds are numbered from 0. The rows fit the smallest of discovered, level and 5 as the highest
// kind: {2, 24} gives 2, {6, 3} gives 3 and {9, 24} gives 5.
struct KindCase {
    int discovered, level;
    int maxKind;      // highest kind offered
    bool randomSeen;  // the changing kind arises at all
};
class Kinds : public Pickup, public ::testing::WithParamInterface<KindCase> {};

TEST_P(Kinds, ComeFromTheDiscoveredKindsAsFarAsTheLevelAllows) {
    const KindCase& c = GetParam();
    PowerUp_Manager::PowerUpsAvailable = c.discovered;
    Points_Manager::SkillPointLevel = c.level;
    std::set<int> kinds;
    int random = 0, made = 0;
    for (int batch = 0; batch < 20; ++batch) {
        std::vector<PowerUp_Health_Script*> ps;
        // Apart, away from the ball and near enough not to be dropped as far off.
        for (int k = 0; k < 20; ++k) ps.push_back(Make(true, {-12.0f + 1.2f * static_cast<float>(k), 9}, false));
        Frames(1);
        for (PowerUp_Health_Script* p : ps) {
            kinds.insert(static_cast<int>(p->TypeOfPowerUp));
            random += p->RandomPU ? 1 : 0;
            ++made;
            Destroy(p->gameObject());
        }
        // Lets the destroyed pickups go before the next batch is placed on the same spots.
        Frames(1);
    }
    EXPECT_EQ(*kinds.rbegin(), c.maxKind);
    // Together with the highest kind, this count shows that there are no gaps: with 3 as the
    // highest, 0, 1, 2 and 3 must all have come up.
    EXPECT_EQ(static_cast<int>(kinds.size()), c.maxKind + 1);
    if (c.randomSeen)
        EXPECT_NEAR(static_cast<double>(random) / made, 10.0 / 101.0, 0.04);
    else
        EXPECT_EQ(random, 0);
}

INSTANTIATE_TEST_SUITE_P(Pickups, Kinds,
                         ::testing::Values(KindCase{6, 0, 0, false}, KindCase{0, 24, 0, false}, KindCase{2, 24, 2, false},
                                           KindCase{6, 3, 3, false}, KindCase{6, 24, 5, true}, KindCase{9, 24, 5, true}));

TEST_F(Pickup, APickupMarkedAfterADelayShowsItsFrameOnlyAfterThatLongInView) {
    PowerUp_Health_Script* p = Make(true, {6, 0}, false);  // on screen, and not reached in the time
    // Set before the first frame, which is why Make was told not to play one.
    p->ShowMyPosTime = 0.5f;
    Frames(1);
    // Stops a little short of the 0.5, and the further 0.2 below passes it.
    RunFor(0.4f);
    EXPECT_FALSE(p->ShowMyPos);
    EXPECT_EQ(SceneManager::Get().FindObjectOfType<TargetFrame_anim_Script>(), nullptr);
    RunFor(0.2f);
    // A pickup collected meanwhile would make the checks after it meaningless.
    ASSERT_FALSE(p->taken());
    EXPECT_TRUE(p->ShowMyPos);
    EXPECT_NE(SceneManager::Get().FindObjectOfType<TargetFrame_anim_Script>(), nullptr);
}

TEST_F(Pickup, OffScreenThePickupDriftsInTowardTheBall) {
    PowerUp_Health_Script* p = Make(false, {9, 5});
    const float d0 = (p->transform()->position().xy() - ballPos()).magnitude();
    EXPECT_FALSE(p->ShowMyPos);
    RunFor(3);
    // The start is about 10.3 away (9 across, 5 up), and in three seconds the pickup has to close
    // more than 2 of that.
    EXPECT_LT((p->transform()->position().xy() - ballPos()).magnitude(), d0 - 2);
}

}  // namespace
