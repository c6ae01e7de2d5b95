/*
 * Wakes dotted paths from the object pool through the InteriorTest fixture and checks their life
 * from layout to end. A path has tail dots that must be touched in order and reward dots that lie
 * beyond them. Most tests call PlayerTouchMyElement directly and read WaitFor, the index of the
 * dot that counts next; one rolls the ball over the dots instead, so that contact drives the same
 * progress. The last tests end a path early, by lava or by an empty pool, and check that its dots
 * return. Tail lengths are drawn at random, so Path must supply a known length first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "interiors/PPath_script.h"
#include "powerups/PowerUp_Health_Script.h"
#include "progress/Points_Manager.h"
#include "support/InteriorFixture.h"

namespace {

class PPathTest : public InteriorTest {
protected:
    void SetUp() override { StartQuietRun(); }
    // A path of `tail` dots (drawn again until the draw gives that many).
    PPath_script* Path(int tail, Vector2 at = {4, 0}) {
        // The level must be set before the take, since it governs which tail lengths can be drawn:
        // levels 5 and 6 give only 3 dots, while 24 also allows the 5 and 6 asked for here.
        Points_Manager::SkillPointLevel = 24;
        for (int k = 0; k < 200; ++k) {
            ClearArena();
            auto* p = Take<PPath_script>(IT::PPath, at);
            if (p && p->TotalElements == tail) return p;
        }
        // The failure is recorded here and null goes back to the caller, which has to stop by
        // itself: an ASSERT cannot be used in a function that returns a value.
        ADD_FAILURE() << "no path of " << tail << " dots";
        return nullptr;
    }
    // While a dot is still popping in, its transform scale starts near zero, so the size it grows
    // towards, myScale, tells whether it is meant to be seen. Once the animation is over the real
    // scale decides.
    static bool Shown(const PPath_element_script* e) {
        return e->appearedAnim() ? e->myScale().x > 0 : e->transform()->localScale().x > 0.3f;
    }
};

TEST_F(PPathTest, TailAndRewardDotsLieOneUnitApartLeadingAwayFromThePlayer) {
    for (int tail : {3, 5, 6}) {
        PPath_script* p = Path(tail);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->MyTail.size(), static_cast<size_t>(tail));
        // The reward grows with the path: tails of 3, 5 and 6 dots carry 1, 3 and 4 reward dots.
        ASSERT_EQ(p->MyHead.size(), static_cast<size_t>(tail - 2));
        // Both lists are joined in order so that the spacing check also covers the step from the
        // last tail dot to the first reward dot.
        std::vector<PPath_element_script*> all = p->MyTail;
        all.insert(all.end(), p->MyHead.begin(), p->MyHead.end());
        for (size_t i = 1; i < all.size(); ++i)
            EXPECT_NEAR((all[i]->transform()->position().xy() - all[i - 1]->transform()->position().xy()).magnitude(), 1, 1e-4f);
        // The first dot is the placement point; the second lies further from the ball.
        EXPECT_NEAR((all[0]->transform()->position().xy() - Vector2{4, 0}).magnitude(), 0, 1e-4f);
        EXPECT_GT((all[1]->transform()->position().xy() - ballPos()).magnitude(), 4.0f);
        for (const PPath_element_script* h : p->MyHead) EXPECT_TRUE(h->IsHead);
    }
}

TEST_F(PPathTest, AtLevelFiveOrSixAPathAlwaysHasThreeDots) {
    for (int level : {5, 6})
        for (int k = 0; k < 50; ++k) {
            ClearArena();
            Points_Manager::SkillPointLevel = level;
            auto* p = Take<PPath_script>(IT::PPath, {4, 0});
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->TotalElements, 3);
        }
}

TEST_F(PPathTest, OnlyTheDotAwaitedCountsAndWaitingBringsTheTouchedDotsBackLatestFirst) {
    PPath_script* p = Path(5);
    ASSERT_NE(p, nullptr);
    p->PlayerTouchMyElement(1);
    EXPECT_EQ(p->WaitFor, 0) << "out of order does nothing";
    for (int n : {0, 1, 2}) p->PlayerTouchMyElement(n);
    // WaitFor is 3 by now, so a second touch of dot 2 no longer matches and must not move the
    // count.
    p->PlayerTouchMyElement(2);
    EXPECT_EQ(p->WaitFor, 3) << "a hidden dot again does nothing";
    EXPECT_FALSE(Shown(p->MyTail[2]));
    // One step back takes about 1.2 s. The count goes 3, 2, 1, 0 over the three runs, and each
    // step shows the dot whose index WaitFor has just reached.
    RunFor(1.25f);
    EXPECT_EQ(p->WaitFor, 2);
    EXPECT_TRUE(Shown(p->MyTail[2]));
    EXPECT_FALSE(Shown(p->MyTail[1]));
    RunFor(1.2f);
    EXPECT_EQ(p->WaitFor, 1);
    RunFor(1.2f);
    EXPECT_EQ(p->WaitFor, 0);
    EXPECT_FLOAT_EQ(p->TimeToRevertTail, 0) << "the countdown stops at the first dot";
    RunFor(2);
    EXPECT_EQ(p->WaitFor, 0);
}

TEST_F(PPathTest, TheLastTouchTurnsTheRewardDotsIntoPickupsAndEndsThePath) {
    PPath_script* p = Path(6);
    ASSERT_NE(p, nullptr);
    // Health and power-ups are added together because a reward dot may become either. The count
    // before the touches is subtracted, which leaves 4 for a tail of 6.
    const int asked = world().HealthAsked + world().PowerUpsAsked;
    // A copy is kept so that the dots can still be examined after the path has ended, whatever
    // happens to its own list.
    std::vector<PPath_element_script*> tail = p->MyTail;
    for (int n = 0; n < 6; ++n) p->PlayerTouchMyElement(n);
    EXPECT_EQ(world().HealthAsked + world().PowerUpsAsked - asked, 4);
    EXPECT_EQ(world().PathsCompleted, 1);
    RunFor(1.5f);
    EXPECT_TRUE(Asleep(p));
    for (const PPath_element_script* e : tail) EXPECT_TRUE(Asleep(e)) << "the touched dots shrink away";
    EXPECT_EQ(Used(IT::PPath_element), 0u);
}

TEST_F(PPathTest, ABallRunningAlongThePathCompletesIt) {
    PPath_script* p = Path(3, {3, 0});
    ASSERT_NE(p, nullptr);
    Frames(20);  // the dots pop in
    // The loop walks a copy because the last contact ends the path while the loop is still
    // running.
    for (PPath_element_script* e : std::vector<PPath_element_script*>(p->MyTail)) {
        PlaceBall(0, e->transform()->position().xy());
        Frames(3);
    }
    EXPECT_EQ(world().PathsCompleted, 1);
}

TEST_F(PPathTest, ADotLavaTakesDissolvesThePathInsteadOfLeavingItUnfinishable) {
    PPath_script* p = Path(3);
    ASSERT_NE(p, nullptr);
    // With the middle dot gone, dot 0 could still be touched but WaitFor would then stay at 1 for
    // good.
    PPath_element_script* taken = p->MyTail[1];
    GameObject* lava = MakeBox("lava", taken->transform()->position().xy(), {0.5f, 0.5f}, WORLD::Layers::Lava, "Lava", 0, true);
    Frames(3);
    Destroy(lava);
    EXPECT_TRUE(p->ended());
    Frames(2);
    EXPECT_TRUE(Asleep(p));
    EXPECT_EQ(Used(IT::PPath_element), 0u);
}

TEST_F(PPathTest, AnEmptyDotPoolGivesTheWholePathUp) {
    while (Free(IT::PPath_element) > 2) ASSERT_NE(Take(IT::PPath_element, {20, 20}), nullptr);
    // The count includes the dots parked at (20, 20). Only two are free, and the shortest path
    // needs 3 tail dots and 1 reward dot, so the wake must run out part way.
    const size_t before = Used(IT::PPath_element);
    Points_Manager::SkillPointLevel = 24;
    auto* p = Take<PPath_script>(IT::PPath, {4, 0});
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->ended());
    // No frames run in this test, so the pool's return step is called by hand.
    InteriorPool::CheckToReturn();
    EXPECT_TRUE(Asleep(p));
    EXPECT_EQ(Used(IT::PPath_element), before) << "the dots it took went back";
}

}  // namespace
