/*
 * Runs enemies through their whole life in the pool: handed out, pushed, slowed, burst, frozen
 * into wall pieces, taken back and handed out again. Tests get an enemy from EnemyPool::Get, move
 * time on by frames, physics steps or seconds, and then look at which list the enemy stands in.
 * Going back takes two stages: the enemy is first marked for return, and a later pass of the pool
 * moves it to the free list, so some tests check the mark and the list separately. The pools,
 * their counters and the WORLD values are reached statically, so counts are compared with a value
 * read earlier in the same test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "interiors/InteriorPool.h"
#include "objects/EnemyPool.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"
#include "support/GameFixture.h"
#include "world/WORLD.h"

namespace {

using Kind = EnemyScript::EnemyType;
using IT = Basic_Wall::InteriorType;

// Compares pointers, so it tells whether this very enemy is in use, not just one of its kind. A
// wrong kind searches another list and gives false.
bool IsOut(const EnemyScript* e, int kind) {
    const auto& used = EnemyPool::UsedList(kind);
    return std::find(used.begin(), used.end(), e) != used.end();
}

bool IsFree(const EnemyScript* e, int kind) {
    const auto& free = EnemyPool::FreeList(kind);
    return std::find(free.begin(), free.end(), e) != free.end();
}

// A running count of requests for one interior type. Callers take the difference of two readings,
// as the run started in SetUp may already have asked for pieces.
int Requested(IT t) { return InteriorPool::Requested[static_cast<int>(t)]; }

// Each test begins one frame into a started run, so the pools are filled and an enemy can be taken
// at once.
class EnemyPoolTest : public GameTest {
protected:
    void SetUp() override {
        StartRun();
        Frames(1);
    }
    // Makes the enemy's far test run at its next MyUpdate.
    static void FarTestNow(EnemyScript* e) { e->SetFNNum((15 - WORLD::FrameCount % 15) % 15); }
};

// Empties the box list onto a grid that is wholly on screen, which leaves the pool neither a free
// box nor one it may reuse.
TEST_F(EnemyPoolTest, WithEveryBoxOutAndOnScreenAThrowGetsNone) {
    const size_t n = EnemyPool::FreeList(0).size();
    // Boxes 3 and 7 are moved by index below, so there must be at least eight.
    ASSERT_GE(n, 8u);
    ASSERT_LE(n, 40u) << "the grid below holds 40";
    std::vector<Vector2> where;
    for (size_t i = 0; i < n; ++i) {
        // Eight columns, two units apart, from x = -7 to 7, with rows going up from y = -4. Box 13
        // is in column 5 of row 1, at (3, -2). Forty boxes fill five rows, up to y = 4.
        const Vector2 p{-7.0f + 2.0f * static_cast<float>(i % 8), -4.0f + 2.0f * static_cast<float>(i / 8)};
        ASSERT_NE(EnemyPool::Get(0, p, 0, {}), nullptr) << i;
        where.push_back(p);
    }
    EXPECT_TRUE(EnemyPool::FreeList(0).empty());
    // A copy, not a reference: the live list is compared with it after the reuse further down.
    const std::vector<EnemyScript*> used = EnemyPool::UsedList(0);
    ASSERT_EQ(used.size(), n);
    EXPECT_EQ(EnemyPool::Get(0, {1, 1}, 0, {}), nullptr);
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(used[i]->transform()->position().xy(), where[i]) << "nothing moved";

    // Off screen ones are reused where they stand in the list, first one first.
    used[7]->transform()->SetPosition({0, -20, 0});
    // Box 7 was moved out before box 3, so getting box 3 first shows that the order of the list
    // decides, not the order in which they left the screen.
    used[3]->transform()->SetPosition({30, 0, 0});
    EXPECT_EQ(EnemyPool::Get(0, {2.5f, -1.5f}, 45, {}), used[3]);
    EXPECT_EQ(used[3]->transform()->position().xy(), Vector2(2.5f, -1.5f));
    EXPECT_NEAR(used[3]->transform()->eulerZ(), 45, 1e-4f);
    // Box 3 is back on screen at its new place, which leaves box 7 as the one that can be reused.
    EXPECT_EQ(EnemyPool::Get(0, {3.5f, -1.5f}, 0, {}), used[7]);
    EXPECT_EQ(EnemyPool::UsedList(0), used) << "reuse keeps the order of the list";
    // Both are on screen again, so the pool is back to having nothing to give.
    EXPECT_EQ(EnemyPool::Get(0, {4.5f, -1.5f}, 0, {}), nullptr);
}

TEST_F(EnemyPoolTest, AnEnemyTakenBackIsHandedOutAgain) {
    EnemyScript* e = EnemyPool::Get(2, {4, 2}, 0, {});
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->gameObject()->activeSelf());
    EXPECT_TRUE(IsOut(e, 2));
    EnemyPool::ReturnObject(e);
    // The return is complete after a frame, so the lists are looked at only then.
    Frames(1);
    EXPECT_FALSE(e->gameObject()->activeSelf());
    EXPECT_FALSE(IsOut(e, 2));
    EXPECT_TRUE(IsFree(e, 2));
    EXPECT_FALSE(e->MustBeReturnedToPool());
    EXPECT_EQ(EnemyPool::Get(2, {-4, 2}, 0, {}), e) << "the last one filed is the next one out";
}

TEST_F(EnemyPoolTest, AThrowPushesTheEnemyOnceWithItsForce) {
    EnemyScript* e = EnemyPool::Get(0, {-5, 3}, 0, {0, -2800});
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->myColor(), WORLD::EnemyColor);
    EXPECT_EQ(e->MyBodySprites[0]->color, WORLD::EnemyColor);
    Steps(1);
    const float v = e->rigidbody()->velocity().y;
    // The push gives -2800 * 0.02 / 5 = -11.2, and drag in the same step divides it by 1.011,
    // which leaves about -11.08.
    EXPECT_NEAR(v, -2800 * 0.02f / 5 / (1 + 0.02f * 0.55f), 0.05f);
    Steps(1);
    // The velocity is negative, so greater means slower. A force still acting would have taken it
    // to about -22.
    EXPECT_GT(e->rigidbody()->velocity().y, v) << "no force after the first step, only drag";
}

// ---- the box vanishes once it has slowed down ------------------------------

struct SpeedCase {
    // The speed set on the box, and whether the box should then start to vanish. The cases lie on
    // both sides of 1.5, and 0 stands apart: a box at rest is not counted as slow.
    float speed;
    bool vanishes;
};

class BoxSpeed : public EnemyPoolTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(BoxSpeed, StartsToVanishOnlyWhenSlowButMoving) {
    EnemyScript* box = EnemyPool::Get(0, {3, 3}, 0, {});
    ASSERT_NE(box, nullptr);
    box->rigidbody()->SetVelocity({0, GetParam().speed});
    // Kept short because drag works on the speed too: at 0.55 per second, 1.6 would fall below 1.5
    // after about 0.12 s and the case would no longer test what it says.
    Frames(3);
    EXPECT_EQ(box->removeAlreadyStart(), GetParam().vanishes);
    if (GetParam().vanishes) {
        RunFor(0.8f);
        EXPECT_FALSE(IsOut(box, 0));
        EXPECT_FALSE(box->gameObject()->activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, BoxSpeed,
                         ::testing::Values(SpeedCase{0, false}, SpeedCase{1.4f, true}, SpeedCase{1.49f, true},
                                           SpeedCase{0.2f, true}, SpeedCase{1.6f, false}, SpeedCase{3, false}));

TEST_F(EnemyPoolTest, ABoxStoppedDeadStaysWhereItIs) {
    EnemyScript* box = EnemyPool::Get(0, {3, 3}, 0, {});
    RunFor(3);
    EXPECT_TRUE(IsOut(box, 0));
    EXPECT_TRUE(box->gameObject()->activeSelf());
    // Full scale shows that shrinking has not even begun.
    EXPECT_EQ(box->transform()->localScale().x, 1);
}

// A box's frame is skipped when none of its checks is due and it is not
// going: one that is going must shrink on every frame, checks due or not.
TEST_F(EnemyPoolTest, ABoxThatHitABallShrinksOnEveryFrame) {
    EnemyScript* box = EnemyPool::Get(0, {3, 3}, 0, {});
    ASSERT_NE(box, nullptr);
    box->HitPlayer();
    Frames(13);  // past the pause before it shrinks
    // Makes the sum with the frame count leave 1 when divided by 60, so a multiple of 15 is more
    // than ten frames away. The difference is negative and C++ keeps the sign in a remainder,
    // hence the added 60: at frame 100, -99 % 60 is -39, which becomes 21, and 21 + 100 = 121.
    box->SetFNNum(((1 - WORLD::FrameCount) % 60 + 60) % 60);  // no far test in the next frames
    for (int f = 0; f < 4; ++f) {
        const float before = box->transform()->localScale().x;
        Frames(1);
        EXPECT_LT(box->transform()->localScale().x, before) << "frame " << f;
    }
}

TEST_F(EnemyPoolTest, AThrownBoxVanishesOnceDragHasSlowedIt) {
    EnemyScript* box = EnemyPool::Get(0, {-6, -4}, 0, {1500, 0});  // about 6 units per second
    ASSERT_NE(box, nullptr);
    RunFor(1);
    // After one second the speed is still about 6 e^(-0.55) = 3.5, well above 1.5.
    EXPECT_FALSE(box->removeAlreadyStart());
    RunFor(2.5f);  // 6 e^(-0.55 t) falls below 1.5 after about 2.5 s
    // By now the box may be shrinking or already be back in its pool, and either one counts as
    // vanished.
    EXPECT_TRUE(box->removeAlreadyStart() || !IsOut(box, 0));
}

// ---- the bomb ---------------------------------------------------------------

TEST_F(EnemyPoolTest, ABombBlinksThenBurstsIntoBoxesFlyingOutward) {
    EnemyScript* bomb = EnemyPool::Get(1, {6, 3}, 0, {});
    ASSERT_NE(bomb, nullptr);
    const SpriteRenderer* body = bomb->MyBodySprites[0];
    const int handed = EnemyPool::HandedOut[0];
    const float t0 = Time::time();
    bool early = false, blinked = false, full = false;
    float age = 0;
    // The burst is noticed by the count of boxes handed out. The limit of 3 s ends the loop if no
    // burst comes.
    while (EnemyPool::HandedOut[0] == handed && age < 3) {
        Frames(1);
        age = Time::time() - t0;
        const bool dim = body->color != WORLD::EnemyColor;
        if (age < 1.98f && dim) early = true;
        // Between 2 s and the burst both colours must be seen, each setting its own flag. The
        // margins of 0.02 s keep frames at the edges of the blinking from counting for either
        // side.
        if (age > 2.02f && age < 2.48f) (dim ? blinked : full) = true;
    }
    EXPECT_FALSE(early) << "no blinking before 2 s";
    EXPECT_TRUE(blinked);
    EXPECT_TRUE(full) << "it blinks, it does not just dim";
    EXPECT_NEAR(age, 2.5f, 0.03f) << "the burst";

    const size_t n = bomb->MyInstantiatePoints.size();
    ASSERT_EQ(EnemyPool::HandedOut[0], handed + static_cast<int>(n)) << "one box per instantiate point";
    const auto& used = EnemyPool::UsedList(0);
    ASSERT_GE(used.size(), n);
    const Vector2 c = bomb->transform()->position().xy();
    // Boxes just handed out stand at the end of the used list, in the order of the bomb's points,
    // so box k belongs to point k. The copy stays valid when the list changes later.
    std::vector<EnemyScript*> boxes(used.end() - static_cast<long>(n), used.end());
    // The bomb starts shrinking in the frame it bursts, which pulls its points
    // in; the boxes left from where the points were at full size.
    for (size_t k = 0; k < n; ++k) {
        const Transform* point = bomb->MyInstantiatePoints[k];
        const Vector2 off = boxes[k]->transform()->position().xy() - c;
        // The local position does not shrink with the bomb, so it still gives the distance at full
        // size. The direction is taken from the world position, as an even shrink leaves it alone.
        EXPECT_NEAR(off.magnitude(), point->localPosition().magnitude(), 1e-4f) << "box " << k;
        EXPECT_GT(Vector2::Dot(off.normalized(), (point->position().xy() - c).normalized()), 0.9999f) << "box " << k;
        EXPECT_NEAR(boxes[k]->transform()->eulerZ(), point->eulerZ(), 1e-3f) << "box " << k;
    }
    EXPECT_TRUE(bomb->removeAlreadyStart());
    // The push shows up in the velocity only after a physics step.
    Steps(1);
    for (size_t k = 0; k < n; ++k) {
        const Vector2 out = (bomb->MyInstantiatePoints[k]->position().xy() - c).normalized();
        const Vector2 v = boxes[k]->rigidbody()->velocity();
        // A dot product of 0.8 lets a box stray up to about 37 degrees from straight outward.
        EXPECT_GT(Vector2::Dot(v.normalized(), out), 0.8f) << "box " << k;
        EXPECT_GT(v.magnitude(), 6) << "box " << k;
    }
    RunFor(0.5f);
    EXPECT_FALSE(IsOut(bomb, 1)) << "the bomb shrinks away at once and goes back to its pool";
    EXPECT_FALSE(bomb->gameObject()->activeSelf());
}

// ---- far from the cameras ---------------------------------------------------

struct FarCase {
    // An enemy of this kind, put this far out along x, and whether its far test should send it
    // back. The limits are inclusive: 15 for an RR, 30 for a box or a bomb.
    Kind kind;
    float distance;
    bool returned;
};

class FarEnemy : public EnemyPoolTest, public ::testing::WithParamInterface<FarCase> {};

TEST_P(FarEnemy, GoesBackToItsPoolAtItsNextFarTest) {
    const FarCase& c = GetParam();
    const int kind = static_cast<int>(c.kind);
    EnemyScript* e = EnemyPool::Get(kind, {c.distance, 0}, 0, {});
    ASSERT_NE(e, nullptr);
    FarTestNow(e);
    // Called directly, with no frame in between, so the frame count is still the one FarTestNow
    // reckoned with. This sets the mark, and CheckToReturn then acts on it.
    e->MyUpdate();
    EXPECT_EQ(e->MustBeReturnedToPool(), c.returned);
    EnemyPool::CheckToReturn();
    EXPECT_EQ(IsOut(e, kind), !c.returned);
    EXPECT_EQ(e->gameObject()->activeSelf(), !c.returned);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FarEnemy,
                         ::testing::Values(FarCase{Kind::RR, 15, true}, FarCase{Kind::RR, 14.99f, false},
                                           FarCase{Kind::Box, 15, false}, FarCase{Kind::Box, 29.99f, false},
                                           FarCase{Kind::Box, 30, true}, FarCase{Kind::Bomb, 15, false},
                                           FarCase{Kind::Bomb, 30, true}));

// The pool's pass stands still in a pause: a box far out stays out however
// many far tests would have come, and goes at the first one after it.
TEST_F(EnemyPoolTest, APauseHoldsEveryEnemyWhereItIs) {
    EnemyScript* box = EnemyPool::Get(0, {0, 40}, 0, {});
    ASSERT_NE(box, nullptr);
    WORLD::IsPause = true;
    // Longer than two rounds of 15 frames, so more than one far test would have fallen due in
    // play.
    Frames(31);
    EXPECT_FALSE(box->MustBeReturnedToPool()) << "no far test ran";
    EXPECT_TRUE(IsOut(box, 0));
    EXPECT_TRUE(box->gameObject()->activeSelf());
    WORLD::IsPause = false;
    Frames(16);
    EXPECT_FALSE(IsOut(box, 0));
}

// Both stand 20 away, between the limits of the two kinds, and 16 frames cover a full round of 15
// whatever numbers they got.
TEST_F(EnemyPoolTest, FarTestsComeOnceEveryFifteenFramesInPlay) {
    EnemyScript* rr = EnemyPool::Get(2, {0, 20}, 0, {});
    EnemyScript* box = EnemyPool::Get(0, {0, -20}, 0, {});
    ASSERT_NE(rr, nullptr);
    ASSERT_NE(box, nullptr);
    Frames(16);
    EXPECT_FALSE(IsOut(rr, 2)) << "an RR 20 away is far";
    EXPECT_TRUE(IsOut(box, 0)) << "a box 20 away is not";
    RunFor(1);
    EXPECT_TRUE(IsOut(box, 0));
}

// ---- freezing -------------------------------------------------------------

class EnemyFreeze : public EnemyPoolTest {
protected:
    // Freezes `e` at `p` and tells whether a wall piece was asked for.
    bool FreezeAt(EnemyScript* e, Vector2 p, IT form) {
        e->transform()->SetPosition({p.x, p.y, 0});
        const int before = Requested(form);
        e->MakeMeWall();
        EXPECT_TRUE(e->MustBeReturnedToPool());
        // Drops the mark before a pass can act on it, so the same enemy stays out and can be
        // frozen again and again.
        e->ForgetReturnRequest();
        return Requested(form) == before + 1;
    }
};

TEST_F(EnemyFreeze, TwoFreezesAtOnePlaceMakeOneWallPiece) {
    EnemyScript* e = EnemyPool::Get(0, {2, 2}, 30, {});
    ASSERT_NE(e, nullptr);
    const size_t pieces = InteriorPool::UsedList(IT::Enemy_Wall).size();
    const int asked = Requested(IT::Enemy_Wall);
    e->MakeMeWall();
    e->MakeMeWall();
    EXPECT_EQ(Requested(IT::Enemy_Wall), asked + 1);
    ASSERT_EQ(InteriorPool::UsedList(IT::Enemy_Wall).size(), pieces + 1);
    const Basic_Wall* piece = InteriorPool::UsedList(IT::Enemy_Wall).back();
    EXPECT_EQ(piece->transform()->position().xy(), Vector2(2, 2));
    EXPECT_NEAR(piece->transform()->eulerZ(), 30, 1e-3f);
    EXPECT_TRUE(e->MustBeReturnedToPool());
    Frames(1);
    EXPECT_FALSE(IsOut(e, 0)) << "the frozen enemy itself goes back to its pool";
}

// The first place and the 33 after it make 34 remembered places, and the next new one, (50, 50),
// pushes out the oldest. The refused freeze in between does not renew the first place, or it would
// still be known after that.
TEST_F(EnemyFreeze, ThePlaceIsRememberedForThirtyFourFreezes) {
    EnemyScript* e = EnemyPool::Get(0, {2, 2}, 0, {});
    ASSERT_NE(e, nullptr);
    const Vector2 first{2, 2};
    ASSERT_TRUE(FreezeAt(e, first, IT::Enemy_Wall));
    for (int i = 0; i < 33; ++i) ASSERT_TRUE(FreezeAt(e, {10.0f + static_cast<float>(i), -10}, IT::Enemy_Wall)) << i;
    EXPECT_FALSE(FreezeAt(e, first, IT::Enemy_Wall)) << "33 freezes later the place is still known";
    ASSERT_TRUE(FreezeAt(e, {50, 50}, IT::Enemy_Wall));
    EXPECT_TRUE(FreezeAt(e, first, IT::Enemy_Wall)) << "34 freezes later it is forgotten";
    // The freeze just before put the place back among the remembered ones.
    EXPECT_FALSE(FreezeAt(e, first, IT::Enemy_Wall));
}

TEST_F(EnemyFreeze, EachKindFreezesIntoItsOwnPiece) {
    struct Case {
        int kind;
        IT form;
        Vector2 at;
    };
    // Guards against an enemy asking for a plain wall on top of its own form.
    const int plainWalls = Requested(IT::Wall);
    for (const Case c : {Case{0, IT::Enemy_Wall, {1, 3}}, Case{1, IT::Enemy_Bomb_Wall, {3, 3}},
                         Case{2, IT::Enemy_RR_Wall, {5, 3}}}) {
        EnemyScript* e = EnemyPool::Get(c.kind, c.at, 0, {});
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(FreezeAt(e, c.at, c.form)) << "kind " << c.kind;
    }
    EXPECT_EQ(Requested(IT::Wall), plainWalls);
}

TEST_F(EnemyFreeze, ANewRunForgetsTheFrozenPlaces) {
    EnemyScript* e = EnemyPool::Get(0, {2, 2}, 0, {});
    ASSERT_TRUE(FreezeAt(e, {2, 2}, IT::Enemy_Wall));
    Restart();
    EnemyScript* again = EnemyPool::Get(0, {2, 2}, 0, {});
    ASSERT_NE(again, nullptr);
    // The same place as before the restart, so a memory carried over would refuse this piece.
    EXPECT_TRUE(FreezeAt(again, {2, 2}, IT::Enemy_Wall));
}

// ---- a new run ----------------------------------------------------------

TEST_F(EnemyPoolTest, ANewRunFilesEveryEnemyAsFreeWithoutMakingNewOnes) {
    std::set<EnemyScript*> all[3];
    // Taken while the enemies are all still free, so each set holds the whole stock of its kind.
    for (int k = 0; k < 3; ++k) all[k].insert(EnemyPool::FreeList(k).begin(), EnemyPool::FreeList(k).end());
    const size_t objects = SceneManager::Get().objectCount();
    for (int i = 0; i < 5; ++i) ASSERT_NE(EnemyPool::Get(0, {-6.0f + 2 * static_cast<float>(i), 3}, 0, {}), nullptr);
    ASSERT_NE(EnemyPool::Get(1, {-4, -3}, 0, {}), nullptr);
    ASSERT_NE(EnemyPool::Get(1, {4, -3}, 0, {}), nullptr);
    ASSERT_NE(EnemyPool::Get(2, {0, -4}, 0, {}), nullptr);
    Frames(2);

    Restart();
    Frames(1);
    EXPECT_EQ(SceneManager::Get().objectCount(), objects);
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(EnemyPool::UsedList(k).empty()) << "kind " << k;
        const auto& free = EnemyPool::FreeList(k);
        EXPECT_EQ(std::set<EnemyScript*>(free.begin(), free.end()), all[k]) << "kind " << k;
        // A set hides duplicates, so the size is compared as well: an enemy filed twice would pass
        // the line above and fail here.
        EXPECT_EQ(free.size(), all[k].size()) << "kind " << k;
        for (const EnemyScript* e : free) EXPECT_FALSE(e->gameObject()->activeSelf());
    }
    EXPECT_NE(EnemyPool::Get(0, {1, 1}, 0, {}), nullptr);
}

}  // namespace
