/*
 * Checks the cover that lays a square grid of blocks when it wakes and then goes back to the pool,
 * leaving the blocks in use. Build does one such wake, after which the tests read the blocks from
 * the pool's used list and the grid's figures from the sleeping cover. Grid side, angle and
 * harmfulness are drawn at random, so the tests repeat wakes on a cleared arena and look at what
 * the blocks have in common or at the share of harmful grids.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "interiors/RCover_script.h"
#include "progress/Points_Manager.h"
#include "support/InteriorFixture.h"

namespace {

class RCoverTest : public InteriorTest {
protected:
    void SetUp() override { StartQuietRun(); }
    // One cover woken at `at` and filed back; its blocks stay.
    RCover_script* Build(Vector2 at) {
        auto* c = Take<RCover_script>(IT::RCover, at);
        EXPECT_NE(c, nullptr);
        // This carries out the return the cover has asked for during its wake. The pointer handed
        // back is thus a sleeping object, but its lastGridSide and lastBlocksPlaced can still be
        // read.
        InteriorPool::CheckToReturn();
        return c;
    }
};

TEST_F(RCoverTest, LaysOutAGridOfOneAngleAndGoesBackAtOnce) {
    std::set<int> sides;
    // The side is random, so wakes go on until both 3 and 4 have been seen, with 60 tries as the
    // limit.
    for (int k = 0; k < 60 && sides.size() < 2; ++k) {
        ClearArena();
        RCover_script* c = Build({0, 0});
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(Asleep(c)) << "a grid cover never shows itself";
        const int n = c->lastGridSide();
        ASSERT_TRUE(n == 3 || n == 4);
        sides.insert(n);
        const auto& blocks = InteriorPool::UsedList(IT::RCover_element);
        ASSERT_EQ(blocks.size(), static_cast<size_t>(n * n));
        EXPECT_EQ(c->lastBlocksPlaced(), n * n);
        const float angle = blocks[0]->transform()->rotation();
        Vector2 mean{};
        for (const Basic_Wall* b : blocks) {
            // The remainder folds the difference into -180 to 180, so that 359 and -1 degrees
            // count as the same angle.
            EXPECT_NEAR(std::remainder(b->transform()->rotation() - angle, 360.0f), 0, 1e-3f);
            mean = mean + b->transform()->position().xy();
        }
        // Only the length of the mean is compared later, so the grid's random angle does not
        // matter. For a side of 4 it is 0.35 × √2, about 0.495.
        mean = mean * (1.0f / static_cast<float>(n * n));
        // Rows and columns 0.7 apart: the first two blocks are neighbours.
        EXPECT_NEAR((blocks[1]->transform()->position().xy() - blocks[0]->transform()->position().xy()).magnitude(),
                    RCover_script::spacing, 1e-4f);
        // A 3 × 3 grid is centred on its point; a 4 × 4 one sits half a block off it.
        EXPECT_NEAR(mean.magnitude(), n == 3 ? 0.0f : 0.35f * std::sqrt(2.0f), 1e-3f);
    }
    EXPECT_EQ(sides.size(), 2u) << "both grid sizes turn up";
}

TEST_F(RCoverTest, AnEmptyBlockPoolLeavesGaps) {
    // Drain all but five.
    while (Free(IT::RCover_element) > 5) ASSERT_NE(Take(IT::RCover_element, {20, 20}), nullptr);
    RCover_script* c = Build({0, 0});
    ASSERT_NE(c, nullptr);
    // A grid asks for 9 or 16 blocks, so five free ones run out with either side and the count is
    // the same.
    EXPECT_EQ(c->lastBlocksPlaced(), 5);
    EXPECT_EQ(Free(IT::RCover_element), 0u);
}

// The bounds leave room for chance around the expected share. Level 10 means 6 of 101 draws, about
// 0.059, and level 24 means 20 of 101, about 0.198.
struct GridHarmCase {
    int level;
    double lo, hi;  // share of harmful grids
};
class RCoverHarm : public RCoverTest, public ::testing::WithParamInterface<GridHarmCase> {};

TEST_P(RCoverHarm, AllBlocksOfAGridShareOneDrawThatTheLevelRaises) {
    Points_Manager::SkillPointLevel = GetParam().level;
    int harmful = 0;
    const int grids = 600;
    for (int k = 0; k < grids; ++k) {
        ClearArena();
        Build({0, 0});
        const auto& blocks = InteriorPool::UsedList(IT::RCover_element);
        ASSERT_FALSE(blocks.empty());
        const bool enemy = blocks[0]->CompareTag("Enemy");
        // Comparing each block with the first would expose a separate draw for each block, which
        // the share alone could hide.
        for (const Basic_Wall* b : blocks) ASSERT_EQ(b->CompareTag("Enemy"), enemy);
        harmful += enemy ? 1 : 0;
    }
    const double share = static_cast<double>(harmful) / grids;
    EXPECT_GE(share, GetParam().lo);
    EXPECT_LE(share, GetParam().hi);
}

// Level L: harmful when the draw 0..100 is below L - 4.
INSTANTIATE_TEST_SUITE_P(ByLevel, RCoverHarm,
                         ::testing::Values(GridHarmCase{4, 0, 0}, GridHarmCase{5, 0, 0.03},
                                           GridHarmCase{10, 0.03, 0.10}, GridHarmCase{24, 0.15, 0.25}));

}  // namespace
