/*
 * Checks what a pooled wall looks like and does just after it wakes: its length, whether it harms,
 * the pickups it holds and the size of its parts. Again sends one object to sleep and wakes it
 * with new values, so the tests can count outcomes over many wakes and also catch anything left
 * over from the wake before. Harmful checks that tag, colliders and sprites agree before it
 * reports the result. The last suite starts whole runs instead and follows the arena's walls as
 * they grow in.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "interiors/Enemy_interior_script.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "progress/Points_Manager.h"
#include "support/InteriorFixture.h"

namespace {

using IT = Basic_Wall::InteriorType;

class WallWakeUp : public InteriorTest {
protected:
    void SetUp() override { StartQuietRun(); }
    // The object back to sleep and woken again with these values (the pool
    // hands the most recently returned object out first).
    static Basic_Wall* Again(Basic_Wall* b, int size, int makeItEnemy, Vector2 at = {3, 0}) {
        InteriorPool::ReturnObject(b);
        // The return has to be finished before Get, or the pool could not hand this object out
        // again. No frame passes here that would do it.
        InteriorPool::CheckToReturn();
        Basic_Wall* n = InteriorPool::Get(b->TypeOfInterior, {at.x, at.y, 0}, 0, size, makeItEnemy);
        // The callers' counts rest on reusing one object, so a different one from the pool is
        // reported as a failure.
        EXPECT_EQ(n, b);
        return n;
    }
    // Harmful or harmless through and through: tags of the object and of
    // every collider's object, and the colour of every body sprite.
    static bool Harmful(const Basic_Wall* b) {
        // The object's own tag sets what is expected of its parts, so a half-changed wall, such as
        // an Enemy with a collider tagged Wall, fails whichever way the draw went.
        const bool enemy = b->CompareTag("Enemy");
        const char* tag = enemy ? "Enemy" : "Wall";
        const Color c = enemy ? WORLD::EnemyColor : WORLD::WallsColor;
        for (const Collider2D* col : b->MyColliders) EXPECT_TRUE(col->CompareTag(tag)) << col->gameObject()->name;
        for (const SpriteRenderer* s : b->MyBodySprites) EXPECT_EQ(s->color, c);
        return enemy;
    }
    // A pickup may be health or a power-up, so only the sum tells whether one was asked for.
    int pickups() const { return world().HealthAsked + world().PowerUpsAsked; }
};

struct SizeCase {
    int size;
    float length;  // local y scale
};
class WallLength : public WallWakeUp, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(WallLength, FollowsTheSize) {
    // The first wake has another size and angle, so the object reaches the wake under test with
    // values already set by an earlier one.
    Basic_Wall* w = Take(IT::Wall, {3, 0}, 30, 3);
    ASSERT_NE(w, nullptr);
    w = Again(w, GetParam().size, 0);
    EXPECT_FLOAT_EQ(w->transform()->localScale().y, GetParam().length);
    EXPECT_FLOAT_EQ(w->transform()->localScale().x, 1);
}

// Sizes 1, 2 and 3 give 0.5, 0.75 and 1, a quarter more each time. Sizes -1 and 0 give the full
// length, as size 3 does.
INSTANTIATE_TEST_SUITE_P(Walls, WallLength,
                         ::testing::Values(SizeCase{-1, 1}, SizeCase{0, 1}, SizeCase{1, 0.5f}, SizeCase{2, 0.75f},
                                           SizeCase{3, 1}));

enum class Harm { Never, Sometimes, Always };
struct HarmCase {
    IT type;
    int level, makeItEnemy;
    Harm expected;
};
class Harmfulness : public WallWakeUp, public ::testing::WithParamInterface<HarmCase> {};

TEST_P(Harmfulness, IsDecidedByTheCallerOrByChanceAndLevel) {
    const HarmCase& c = GetParam();
    // The level is set before the first take because that wake is counted too.
    Points_Manager::SkillPointLevel = c.level;
    Basic_Wall* b = Take(c.type, {3, 0}, 0, 1, c.makeItEnemy);
    ASSERT_NE(b, nullptr);
    int harmful = 0;
    const int wakes = 1500;
    for (int i = 0; i < wakes; ++i) {
        // The first pass uses the object as it was taken, so exactly 1500 wakes are counted.
        if (i > 0) b = Again(b, 1, c.makeItEnemy);
        if (Harmful(b)) ++harmful;
    }
    switch (c.expected) {
        case Harm::Never: EXPECT_EQ(harmful, 0); break;
        case Harm::Always: EXPECT_EQ(harmful, wakes); break;
        case Harm::Sometimes:
            // chance < level: level in 101 wakes
            EXPECT_NEAR(static_cast<double>(harmful) / wakes, c.level / 101.0, 0.035);
            // At level 1 the expected share is 1 / 101, about 0.01, which is less than the
            // tolerance of 0.035. Without this line, no harmful wake at all would pass.
            EXPECT_GT(harmful, 0);
            break;
    }
}

// A makeItEnemy of 0 or 1 settles the matter for a wall at any level listed, and -1 leaves it to
// chance. At level 3 that chance is still nil for a wall, while the wind can already harm at level
// 1 and the carabiner at level 2. Cover blocks and petals stay harmless on -1, and the chest stays
// harmless even when asked with 1.
INSTANTIATE_TEST_SUITE_P(
    Walls, Harmfulness,
    ::testing::Values(HarmCase{IT::Wall, 24, 0, Harm::Never}, HarmCase{IT::Wall, 3, -1, Harm::Never},
                      HarmCase{IT::Wall, 24, -1, Harm::Sometimes}, HarmCase{IT::Wall, 0, 1, Harm::Always},
                      HarmCase{IT::Tri_Wind, 1, -1, Harm::Sometimes}, HarmCase{IT::Tri_Wind, 24, 0, Harm::Never},
                      HarmCase{IT::Carabiner, 2, -1, Harm::Sometimes}, HarmCase{IT::Carabiner, 0, 1, Harm::Always},
                      HarmCase{IT::RCover_element, 24, -1, Harm::Never}, HarmCase{IT::RCover_element, 0, 1, Harm::Always},
                      HarmCase{IT::TF_petal, 24, -1, Harm::Never}, HarmCase{IT::HexaChest, 24, 1, Harm::Never}));

TEST_F(WallWakeUp, AChestOfFiveHoldsAtMostTwoPowerUpsAndSmallerChestsHaveNoCap) {
    Basic_Wall* chest = Take(IT::HexaChest, {3, 0});
    ASSERT_NE(chest, nullptr);
    int sawFive = 0, threePowerUps = 0;
    for (int i = 0; i < 400; ++i) {
        // The world's counters keep adding up over the test, so each wake is measured as the
        // difference from the values noted just before it.
        const int h = world().HealthAsked, p = world().PowerUpsAsked;
        chest = Again(chest, 1, -1);
        const int health = world().HealthAsked - h, powerUps = world().PowerUpsAsked - p;
        const int n = health + powerUps;
        ASSERT_GE(n, 3);
        ASSERT_LE(n, 5);
        if (n == 5) {
            ++sawFive;
            EXPECT_LE(powerUps, 2);
        }
        if (n == 3 && powerUps == 3) ++threePowerUps;
    }
    // These two counts keep the test from passing without having met its cases: a chest of five
    // must turn up for the cap to be tried, and three power-ups in a chest of three show that two
    // is no limit there.
    EXPECT_GT(sawFive, 0);
    EXPECT_GT(threePowerUps, 0);
}

struct HoldCase {
    int makeItEnemy;
    double share;  // of wakes that hold a pickup
};
class CarabinerPickup : public WallWakeUp, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(CarabinerPickup, IsHeldAtTheCallersWishOrAQuarterOfTheTime) {
    Basic_Wall* c = Take(IT::Carabiner, {3, 0});
    ASSERT_NE(c, nullptr);
    int held = 0;
    const int wakes = 1500;
    for (int i = 0; i < wakes; ++i) {
        const int before = pickups();
        c = Again(c, 1, GetParam().makeItEnemy);
        const int got = pickups() - before;
        // One wake may ask for one pickup at most, so the sum of held is also the number of wakes
        // that held one.
        ASSERT_LE(got, 1);
        held += got;
    }
    EXPECT_NEAR(static_cast<double>(held) / wakes, GetParam().share, 0.035);
}

// A harmful carabiner ordered by the caller holds a pickup each time. With -1 or 0 the share is 25
// of 101 draws, about 0.248.
INSTANTIATE_TEST_SUITE_P(Walls, CarabinerPickup,
                         ::testing::Values(HoldCase{1, 1.0}, HoldCase{-1, 25 / 101.0}, HoldCase{0, 25 / 101.0}));

struct BladeCase {
    IT type;
    int size, level;
    float length;  // of the wind's blades, or the pulsar's body
};
class LongShortParts : public WallWakeUp, public ::testing::WithParamInterface<BladeCase> {};

TEST_P(LongShortParts, FollowSizeAndLevelAndComeBackAtTheNextWake) {
    const BladeCase& c = GetParam();
    Points_Manager::SkillPointLevel = c.level;
    Basic_Wall* b = Take(c.type, {3, 0}, 0, c.size, 0);
    ASSERT_NE(b, nullptr);
    // Measures the part that changes length. An Enemy_interior_script, which the pulsar is, has
    // one body to read; otherwise the objects of the colliders are the blades, and they must all
    // have the same length.
    auto length = [&] {
        if (auto* e = dynamic_cast<Enemy_interior_script*>(b)) return e->MyBody->localScale().y;
        float l = b->MyColliders.at(0)->transform()->localScale().y;
        for (const Collider2D* col : b->MyColliders) EXPECT_FLOAT_EQ(col->transform()->localScale().y, l);
        return l;
    };
    EXPECT_FLOAT_EQ(length(), c.length);
    // The level stays as it was and only the size drops to 1, so a length of 1 shows that the wake
    // resets the part and does not keep the scale from before.
    b = Again(b, 1, 0);
    EXPECT_FLOAT_EQ(length(), 1.0f);
}

// Size 3 matters only from a certain level: the wind's blades shrink to 0.75 from level 11 and the
// pulsar's body grows to 1.5 from level 12. Size 2 changes neither, even at level 24.
INSTANTIATE_TEST_SUITE_P(Walls, LongShortParts,
                         ::testing::Values(BladeCase{IT::Tri_Wind, 3, 11, 0.75f}, BladeCase{IT::Tri_Wind, 3, 10, 1},
                                           BladeCase{IT::Tri_Wind, 2, 24, 1}, BladeCase{IT::Pulsar, 3, 12, 1.5f},
                                           BladeCase{IT::Pulsar, 3, 11, 1}, BladeCase{IT::Pulsar, 2, 24, 1}));

// ---- the grow-in wave --------------------------------------------------------------

class FirstRunWalls : public InteriorTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FirstRunWalls, GrowInFromTheArenaCentreOnlyAfterTheMainMenu) {
    RunSetup s;
    s.firstStart = GetParam();
    s.walls = true;
    StartRun(s);
    HoldSchedules();
    // The list is copied so that the loop after the run visits the same walls, even if the pool's
    // own list has changed by then.
    const std::vector<Basic_Wall*> walls = InteriorPool::UsedList(IT::Wall);
    ASSERT_FALSE(walls.empty());
    for (const Basic_Wall* w : walls) {
        const Vector3 p = w->transform()->position();
        EXPECT_EQ(w->appearedAnim(), GetParam());
        if (!GetParam()) {
            // Without the grow-in a wall stands at its length at once. The shortest is 0.5, so 0.4
            // leaves a small margin.
            EXPECT_GT(w->transform()->localScale().y, 0.4f);
            continue;
        }
        EXPECT_EQ(w->transform()->localScale().x, 0);
        // The delay is the squared distance from the centre divided by 200: a wall 10 units out
        // waits 100 / 200 = 0.5 s and one 20 units out waits 2 s.
        EXPECT_NEAR(w->pauseToAppearedAnim(), p.sqrMagnitude() / 200.0f, 1e-5f) << "farther ones start later";
        // During the animation myScale keeps the final size while the transform starts from zero,
        // so the wall's length has to be read from here.
        EXPECT_FLOAT_EQ(w->myScale().x, 1);
        EXPECT_GE(w->myScale().y, 0.5f);
    }
    // The run has to cover the longest delay as well as the growing itself, since all walls must
    // have finished afterwards.
    RunFor(2.5f);
    for (const Basic_Wall* w : walls) {
        EXPECT_FALSE(w->appearedAnim());
        EXPECT_FLOAT_EQ(w->transform()->localScale().x, 1);
        EXPECT_GE(w->transform()->localScale().y, 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Walls, FirstRunWalls, ::testing::Bool());

}  // namespace
