/*
 * Tests a flower whose six petals are separate pooled walls, hinged to the flower's body. The
 * flower looks after its petals in a check that runs once in 30 frames: it drops those that have
 * left and dissolves when none is on screen. Because petals are pooled, one that left can be woken
 * again by another flower while the first still has a pointer to it, so the last test checks
 * ownership through Holds. The tests move or return petals by hand and then run enough frames for
 * the check.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "interiors/Tri_Flower_script.h"
#include "platform/physics/Joints.h"
#include "progress/Points_Manager.h"
#include "support/InteriorFixture.h"

namespace {

class TriFlowerTest : public InteriorTest {
protected:
    void SetUp() override { StartQuietRun(); }
    Tri_Flower_script* Flower(Vector2 at) { return Take<Tri_Flower_script>(IT::Tri_Flower, at); }
    // Enough frames for the flower's check, which runs one frame in 30.
    void Checks(int n = 1) { Frames(30 * n + 1); }
};

TEST_F(TriFlowerTest, HingesSixPetalsSixtyDegreesApartRoundItsCentre) {
    Tri_Flower_script* f = Flower({1, 1});
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->MyPetals.size(), 6u);
    const Vector2 c = f->transform()->position().xy();
    for (size_t i = 0; i < 6; ++i) {
        Basic_Wall* p = f->MyPetals[i];
        auto* hinge = p->GetComponent<HingeJoint2D>();
        ASSERT_NE(hinge, nullptr);
        EXPECT_EQ(hinge->connectedBody, f->rigidbody());
        EXPECT_TRUE(hinge->HasJoint());
        const Vector2 d = p->transform()->position().xy() - c;
        EXPECT_GE(d.magnitude(), 0.74f);
        EXPECT_LE(d.magnitude(), 0.86f);
        // The index wraps round, so petal 5 is compared with petal 0 and the ring is checked all
        // the way.
        const Vector2 n = f->MyPetals[(i + 1) % 6]->transform()->position().xy() - c;
        const float between = std::atan2(n.y, n.x) - std::atan2(d.y, d.x);
        // The angles jump where atan2 passes 180 degrees: from 130 to -170 the plain difference is
        // -300, which the remainder turns into 60. The positive sign also fixes the order of the
        // petals as anticlockwise.
        EXPECT_NEAR(std::remainder(between * Mathf::Rad2Deg, 360.0f), 60.0f, 0.5f);
        EXPECT_NEAR(std::remainder(f->MyPetals[(i + 1) % 6]->transform()->rotation() - p->transform()->rotation(), 360.0f),
                    60.0f, 0.01f);
    }
}

// Bounds for the share of harmful flowers. At level 24 about 20 / 101 = 0.198 is expected, and 400
// flowers keep chance well within 0.13 to 0.27. The range for level 9 includes 0, so none has to
// turn up there.
struct FlowerHarmCase {
    int level;
    double lo, hi;
};
class FlowerHarm : public TriFlowerTest, public ::testing::WithParamInterface<FlowerHarmCase> {};

TEST_P(FlowerHarm, PetalsShareOneDrawFromLevelNine) {
    Points_Manager::SkillPointLevel = GetParam().level;
    int harmful = 0;
    const int flowers = 400;
    for (int k = 0; k < flowers; ++k) {
        ClearArena();
        Tri_Flower_script* f = Flower({0, 0});
        ASSERT_NE(f, nullptr);
        const bool enemy = f->MyPetals[0]->CompareTag("Enemy");
        for (const Basic_Wall* p : f->MyPetals) ASSERT_EQ(p->CompareTag("Enemy"), enemy);
        harmful += enemy ? 1 : 0;
    }
    const double share = static_cast<double>(harmful) / flowers;
    EXPECT_GE(share, GetParam().lo);
    EXPECT_LE(share, GetParam().hi);
}

// Level 24: harmful below 20 of 0..100.
INSTANTIATE_TEST_SUITE_P(ByLevel, FlowerHarm,
                         ::testing::Values(FlowerHarmCase{8, 0, 0}, FlowerHarmCase{9, 0, 0.03},
                                           FlowerHarmCase{24, 0.13, 0.27}));

TEST_F(TriFlowerTest, StaysWhileAPetalIsOnScreenAndDissolvesWhenNoneIs) {
    Tri_Flower_script* f = Flower({1, 1});
    ASSERT_NE(f, nullptr);
    // Four petals gone: two left, on screen.
    for (size_t i = 0; i < 4; ++i) InteriorPool::ReturnObject(f->MyPetals[i]);
    Checks();
    EXPECT_FALSE(Asleep(f));
    EXPECT_EQ(f->MyPetals.size(), 2u) << "petals that left are dropped";
    // Carried out of every view: the flower and its last petals go.
    f->transform()->SetPosition({0, 40, 0});
    // The petals are moved as well, because one petal still in view would keep the flower awake.
    for (Basic_Wall* p : f->MyPetals) p->transform()->SetPosition({0, 41, 0});
    // The pointer is taken before the flower dissolves, since its list may no longer hold the
    // petal afterwards.
    Basic_Wall* last = f->MyPetals[0];
    // Two rounds are 61 frames, so the check runs at least twice after the move.
    Checks(2);
    EXPECT_TRUE(Asleep(f));
    EXPECT_TRUE(Asleep(last));
}

TEST_F(TriFlowerTest, NeverActsOnAPetalThatAnotherFlowerWokeSince) {
    Tri_Flower_script* a = Flower({1, 1});
    ASSERT_NE(a, nullptr);
    Basic_Wall* lent = a->MyPetals[5];
    InteriorPool::ReturnObject(lent);
    // The petal is put to sleep at once, before flower a has had a check of its own, so that the
    // next flower can wake it while a's list may still name it.
    InteriorPool::CheckToReturn();
    // The next flower takes the most recently returned petal first.
    Tri_Flower_script* b = Flower({-3, -1});
    ASSERT_NE(b, nullptr);
    // The rest of the test means something only if b really got this petal, so it stops here
    // otherwise.
    ASSERT_EQ(b->MyPetals.front(), lent);
    EXPECT_FALSE(a->Holds(lent));
    EXPECT_TRUE(b->Holds(lent));
    // Flower a loses its other petals off screen and dissolves: b's petal stays.
    for (size_t i = 1; i < 5; ++i) InteriorPool::ReturnObject(a->MyPetals[i]);
    a->transform()->SetPosition({0, 40, 0});
    a->MyPetals[0]->transform()->SetPosition({0, 41, 0});
    Checks(2);
    EXPECT_TRUE(Asleep(a));
    EXPECT_FALSE(Asleep(lent));
    // Staying awake is not enough: the hinge must still tie the petal to b after a has dissolved.
    EXPECT_EQ(lent->GetComponent<HingeJoint2D>()->connectedBody, b->rigidbody());
}

}  // namespace
