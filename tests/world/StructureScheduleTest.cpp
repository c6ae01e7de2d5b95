/*
 * Checks when, where and how often the world places walls, mines, pulsars, special structures,
 * bosses and lava. Most tests begin with `StartQuietRun`, which empties the arena and holds the
 * schedules; a test then releases the schedule it is about, sets its countdown close to zero and
 * runs frames or calls the world directly. Results are read from the class-wide request counts of
 * `InteriorPool`, the world's own placement counts and the positions of the pieces in use. The
 * boss tests mostly use `StartRun` instead, since holding the schedules would also clear the boss
 * switches. The last test plays whole headless runs and looks only at their summaries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bosses/Boss_Script.h"
#include "objects/PlayerScript.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneManager.h"
#include "progress/Points_Manager.h"
#include "scenes/HeadlessRun.h"
#include "support/InteriorFixture.h"

namespace {

using IT = Basic_Wall::InteriorType;

class StructureSchedule : public InteriorTest {
protected:
    // Degrees from +x of the way from the ball to `p`.
    float AngleFromBall(Vector2 p) const {
        // The result lies between -180 and 180 degrees: a point straight above the ball gives 90,
        // one straight to the left 180. Compare it with another angle through `Mathf::DeltaAngle`
        // unless that angle is well away from the wrap.
        const Vector2 d = p - ballPos();
        return std::atan2(d.y, d.x) * Mathf::Rad2Deg;
    }
    // Belongs to the current world, whereas `requested` below is class-wide. Tests of either
    // compare with a value read just before the step under test, so neither has to start at zero.
    int placed(IT t) const { return world().Placed[static_cast<int>(t)]; }
    static int requested(IT t) { return InteriorPool::Requested[static_cast<int>(t)]; }
};

// ---- which rows run at which level -----------------------------------------------

struct SpecialRow {
    // A pointer to member, so that one loop can read and set each row's countdown with
    // `world().*r.timer`.
    float WORLD::*timer;
    int level, lo, hi;  // unlock level and the range of the next interval, seconds
    int first;          // the first wait of a run is up to this, seconds
};
// The first row reads: chests are unlocked at level 6, come again after 30 to 60 s, and their
// first wait in a run is 0 to 80 s.
const SpecialRow kSpecialRows[] = {
    {&WORLD::TimeToHexaChest, 6, 30, 60, 80}, {&WORLD::TimeToTriWind, 2, 2, 15, 15},
    {&WORLD::TimeToCarabiner, 10, 20, 40, 30}, {&WORLD::TimeToRCover, 4, 20, 60, 30},
    {&WORLD::TimeToTriFlower, 8, 20, 60, 30}, {&WORLD::TimeToPPath, 5, 10, 40, 30},
    {&WORLD::TimeToSWave, 6, 10, 30, 30},     {&WORLD::TimeToMimic, 10, 30, 60, 40},
};

// Redraws the countdowns 200 times in one world and keeps the longest wait of each row. The bounds
// are checked on every draw, the spread only at the end.
TEST_F(StructureSchedule, TheFirstWaitsOfARunAreWholeSecondsUpToTheirBound) {
    StartQuietRun();
    std::vector<float> longest(std::size(kSpecialRows), 0.0f);
    for (int start = 0; start < 200; ++start) {
        world().StartStructureCountdowns();
        for (size_t i = 0; i < std::size(kSpecialRows); ++i) {
            const float t = world().*kSpecialRows[i].timer;
            ASSERT_GE(t, 0);
            ASSERT_LE(t, static_cast<float>(kSpecialRows[i].first)) << i;
            ASSERT_EQ(t, std::floor(t)) << i;
            longest[i] = std::max(longest[i], t);
        }
    }
    // Catches a draw that stays in range but uses only the low part of it. For a bound of 15 the
    // longest of the 200 waits must reach 12, for a bound of 80 it must reach 64.
    for (size_t i = 0; i < std::size(kSpecialRows); ++i)
        EXPECT_GE(longest[i], 0.8f * static_cast<float>(kSpecialRows[i].first)) << "row " << i << " waits too little";
}

class SpecialRows : public StructureSchedule, public ::testing::WithParamInterface<int> {};

// Fires each row alone at the given level and reads its countdown after a single frame. The other
// rows sit at 1000 s meanwhile, so whatever is requested comes from the row under test.
TEST_P(SpecialRows, RunFromTheirLevelAndRestartInTheirRange) {
    RunSetup s;
    s.level = GetParam();
    StartQuietRun(s);
    // `StartQuietRun` left this set; the rows need it cleared to run.
    world().NoWalls = false;
    // One row at a time, so that pieces placed in front do not meet.
    for (const SpecialRow& r : kSpecialRows) world().*r.timer = 1000;
    for (const SpecialRow& r : kSpecialRows) {
        ClearArena();
        // Shorter than one frame of 1/60 s, so an unlocked row fires in the next frame. A locked
        // row must still show exactly this value; had it counted down it would be near -0.016.
        world().*r.timer = 0.001f;
        // Three kinds stand as samples that a row asks for its own piece. The remaining rows are
        // checked by their countdown alone.
        const int chests = requested(IT::HexaChest), winds = requested(IT::Tri_Wind), carabiners = requested(IT::Carabiner);
        Frames(1);
        const float t = world().*r.timer;
        if (s.level >= r.level) {
            EXPECT_GE(t, static_cast<float>(r.lo)) << "unlocked at " << r.level;
            EXPECT_LE(t, static_cast<float>(r.hi)) << "unlocked at " << r.level;
            EXPECT_EQ(t, std::floor(t)) << "whole seconds";
        } else {
            EXPECT_FLOAT_EQ(t, 0.001f) << "a locked row does not even count down (unlocked at " << r.level << ")";
        }
        const bool fired = s.level >= r.level;
        // Each comparison works both ways: the count must rise when its own row fires, and must
        // stay put when another row fires or the row is locked.
        EXPECT_EQ(requested(IT::HexaChest) > chests, fired && r.timer == &WORLD::TimeToHexaChest);
        EXPECT_EQ(requested(IT::Tri_Wind) > winds, fired && r.timer == &WORLD::TimeToTriWind);
        EXPECT_EQ(requested(IT::Carabiner) > carabiners, fired && r.timer == &WORLD::TimeToCarabiner);
        // Out of the way again before the next row gets its turn.
        world().*r.timer = 1000;
    }
}

// Takes in every unlock level of the table, two levels below the lowest one and one far above the
// highest. At level 4, for example, only the rows of levels 2 and 4 may fire.
INSTANTIATE_TEST_SUITE_P(Schedule, SpecialRows, ::testing::Values(0, 1, 2, 4, 5, 6, 8, 10, 24));

struct PaceCase {
    int level;
    float maxTotalTime;  // a best run over 40 s brings mines at any level
    bool mines, pulsars;
};
class PacedRows : public StructureSchedule, public ::testing::WithParamInterface<PaceCase> {};

// Runs twelve seconds, which ends before the first twenty-second shrink of the intervals, then
// compares what was placed with what the level and the best run allow.
TEST_P(PacedRows, BringWallsAlwaysMinesOnceAllowedAndPulsarsFromLevelEight) {
    const PaceCase& c = GetParam();
    RunSetup s;
    s.level = c.level;
    s.maxTotalTime = c.maxTotalTime;
    StartQuietRun(s);
    world().NoWalls = false;
    world().CanPlayerClone = false;  // clones from level 7 would shoulder walls out of place
    RunFor(12);
    EXPECT_GT(placed(IT::Wall), 10);
    EXPECT_EQ(placed(IT::Mine) > 0, c.mines);
    EXPECT_EQ(placed(IT::Pulsar) > 0, c.pulsars);
    // Walls come 13.5 to 27 units from the ball; none within the screen.
    for (const Basic_Wall* w : InteriorPool::UsedList(IT::Wall)) {
        // Measured at the end of the run from where the ball is then. This works because no axis
        // is set, so the ball is not steered away from where the walls were placed around it. The
        // limits leave 0.1 unit of slack on each side.
        const float d = (w->transform()->position().xy() - ballPos()).magnitude();
        EXPECT_GE(d, 13.4f);
        EXPECT_LE(d, 27.1f);
    }
}

// The cases sit on both sides of each limit: level 1 with and without a best run over 40 s, level
// 2 where mines come regardless, and levels 7 and 8 around the first pulsars.
INSTANTIATE_TEST_SUITE_P(Schedule, PacedRows,
                         ::testing::Values(PaceCase{1, 0, false, false}, PaceCase{1, 50, true, false},
                                           PaceCase{2, 0, true, false}, PaceCase{7, 0, true, false},
                                           PaceCase{8, 0, true, true}));

// Mines and pulsars are held by the state of the wall pool, not of their own, so all three counts
// must stand still while no wall is free.
TEST_F(StructureSchedule, AWallPoolEntirelyInUseStopsWallsMinesAndPulsarsUntilPiecesReturn) {
    StartQuietRun();
    std::vector<Basic_Wall*> taken;
    // Ends when the pool has no free wall, whatever its size. The walls go in rows of 14 above the
    // ball: piece 0 at (-10, 9), piece 13 at (9.5, 9), piece 14 starts the next row at (-10,
    // 11.5).
    for (int i = 0; !InteriorPool::FreeList(IT::Wall).empty(); ++i)
        taken.push_back(Take(IT::Wall, ballPos() + Vector2{-10.0f + 1.5f * static_cast<float>(i % 14), 9.0f + 2.5f * static_cast<float>(i / 14)}));
    EXPECT_FLOAT_EQ(InteriorPool::GetFree(static_cast<int>(IT::Wall)), 0);
    // As after the last piece of each: the countdowns are wound up.
    world().WallTime = WORLD::TimeToWall;
    world().EnemyMineTime = world().TimeToEnemyMine;
    world().PulsarEnemyTime = world().TimeToPulsarEnemy;
    world().NoWalls = false;
    // Read after the pool was drained, so that the draining itself cannot count as a placement.
    const int walls = placed(IT::Wall), mines = placed(IT::Mine), pulsars = placed(IT::Pulsar);
    RunFor(5);
    EXPECT_EQ(placed(IT::Wall), walls);
    EXPECT_EQ(placed(IT::Mine), mines);
    EXPECT_EQ(placed(IT::Pulsar), pulsars);

    // `ClearArena` files returned pieces at once through `CheckToReturn`; here that is left to the
    // frames that follow.
    for (size_t i = 0; i < taken.size() / 2; ++i) InteriorPool::ReturnObject(taken[i]);
    RunFor(2);
    EXPECT_GT(placed(IT::Wall), walls) << "half the pool free: walls come again";
}

// Checks the order within one pass of `WallsManager`: the wall row comes first, and the later rows
// must look at the pool again, not at what was free when the pass began.
TEST_F(StructureSchedule, AWallTakingTheLastFreePieceHoldsTheMinesAndPulsarsOfTheSameFrame) {
    RunSetup s;
    s.level = 8;  // mines and pulsars both offered
    StartQuietRun(s);
    // Stops with one free wall left, just enough for the wall row to fire once and empty the pool.
    for (int i = 0; InteriorPool::FreeList(IT::Wall).size() > 1; ++i)
        Take(IT::Wall, ballPos() + Vector2{-10.0f + 1.5f * static_cast<float>(i % 14), 9.0f + 2.5f * static_cast<float>(i / 14)});
    ASSERT_GT(InteriorPool::GetFree(static_cast<int>(IT::Wall)), 0);
    // `WallsManager` is called directly, outside a frame, so the time step it counts down by is
    // set by hand.
    Time::s().deltaTime = 1.0f / 60;  // this frame's
    world().WallTime = 1e-6f;  // fires in this frame's pass
    // Two different values well above one time step. If either countdown ran it would drop by
    // 1/60, to about 2.983 or 3.983, so the exact comparisons below would notice.
    world().EnemyMineTime = 3;
    world().PulsarEnemyTime = 4;
    world().NoWalls = false;
    const int walls = placed(IT::Wall);
    world().WallsManager();
    ASSERT_EQ(placed(IT::Wall), walls + 1);
    // Without this the last two checks could pass or fail for another reason than an empty pool.
    ASSERT_EQ(InteriorPool::GetFree(static_cast<int>(IT::Wall)), 0);
    EXPECT_EQ(world().EnemyMineTime, 3) << "the rows after the wall see the pool it left: none free, no countdown";
    EXPECT_EQ(world().PulsarEnemyTime, 4);
}

// The chance of several pieces in percent, and the range of their number when there are several.
struct CountCase {
    IT type;
    int percent, lo, hi;
};
class SeveralPieces : public StructureSchedule, public ::testing::WithParamInterface<CountCase> {};

// Counts how many of 600 calls ask for more than one piece and compares the share with the
// percentage.
TEST_P(SeveralPieces, AreBuiltAsOftenAsThePercentSays) {
    const CountCase& c = GetParam();
    StartQuietRun();
    int several = 0;
    const int calls = 600;
    for (int i = 0; i < calls; ++i) {
        // Keeps the pool full and the arena empty, so that earlier pieces do not affect later
        // calls.
        ClearArena();
        const int before = requested(c.type);
        world().CreateThisSpetial(c.type, c.percent, c.lo, c.hi, 1, 1, false);
        const int n = requested(c.type) - before;
        ASSERT_GE(n, 1);
        ASSERT_LE(n, std::max(1, c.hi));
        // With 20 percent, the draws 81 to 100 qualify: 20 of 101 whole numbers, a share of 0.198.
        // The 0.04 tolerance accepts about 0.158 to 0.238.
        if (n > 1) {
            ++several;
            EXPECT_GE(n, c.lo);
        }
    }
    // Several pieces when a draw from [0, 100] is above 100 - percent.
    EXPECT_NEAR(static_cast<double>(several) / calls, c.percent / 101.0, 0.04);
}

// The Carabiner case covers zero percent: no draw exceeds 100, so each call must ask for exactly
// one piece.
INSTANTIATE_TEST_SUITE_P(Schedule, SeveralPieces,
                         ::testing::Values(CountCase{IT::Tri_Wind, 20, 2, 4}, CountCase{IT::HexaChest, 20, 2, 3},
                                           CountCase{IT::Carabiner, 0, 1, 1}));

TEST_F(StructureSchedule, PiecesInFrontOfThePlayerComeAlongItsHeading) {
    StartQuietRun();
    SetAxis(0, 1, 0);
    // Gives physics time to move the ball, since the heading comes from its movement. The
    // assertion after it confirms that the heading is settled.
    Frames(5);
    ASSERT_FLOAT_EQ(world().PlayerAngle[0], 0);
    for (int i = 0; i < 4; ++i) {
        ClearArena();  // (the next would find the last one in its way)
        ASSERT_TRUE(world().CreateThisInterior(IT::HexaChest, 1, 1, nullptr, true));
        // The newest piece is at the end of the used list. No frame runs between iterations, so
        // ball and heading are the same for all four chests.
        const Basic_Wall* chest = InteriorPool::UsedList(IT::HexaChest).back();
        const Vector2 p = chest->transform()->position().xy();
        // A plain comparison is enough here because the heading is 0, far from the wrap at 180
        // degrees.
        EXPECT_NEAR(AngleFromBall(p), 0, 5.6f);
        const float d = (p - ballPos()).magnitude();
        EXPECT_GE(d, 13.49f);
        EXPECT_LE(d, 15.01f);
    }
}

// ---- the probe ---------------------------------------------------------------------

struct ProbeCase {
    IT type;
    Vector2 blocker;  // a 0.1 box, relative to the point tested
    int layer;
    float rotation;
    int size;
    // The answer expected from the probe.
    bool free;
};
class Probe : public StructureSchedule, public ::testing::WithParamInterface<ProbeCase> {};

// Puts one small static box near a point and asks whether the piece fits there. The point is 8
// units above the ball, and the box is untagged, leaving its layer and offset to decide.
TEST_P(Probe, RefusesPointsWhereSomethingIs) {
    const ProbeCase& c = GetParam();
    StartQuietRun();
    const Vector2 at = ballPos() + Vector2{0, 8};
    MakeBox("blocker", at + c.blocker, {0.1f, 0.1f}, c.layer, "Untagged");
    EXPECT_EQ(world().CheckCanIBuildHere(c.type, {at.x, at.y, 0}, c.rotation, c.size), c.free);
}

// Objects on this layer do not block building.
constexpr int kDefault = 0;
// Pairs of offsets bracket a footprint. The box reaches 0.05 to each side, so a mine refused at
// 0.45 and accepted at 0.65 has a radius of at least 0.40 and less than 0.60. For Tri_Wind the
// same blocker stops size 2 but not size 3: there the larger number needs less room. For walls, a
// turn of 90 degrees swaps the axis along which the length counts.
INSTANTIATE_TEST_SUITE_P(
    Schedule, Probe,
    ::testing::Values(
        ProbeCase{IT::Wall, {0, 0}, WORLD::Layers::Wall, 0, 2, false}, ProbeCase{IT::Wall, {0, 0}, WORLD::Layers::Player, 0, 2, false},
        ProbeCase{IT::Wall, {0, 0}, WORLD::Layers::Enemy, 0, 2, false}, ProbeCase{IT::Wall, {0, 0}, WORLD::Layers::Lava, 0, 2, false},
        ProbeCase{IT::Wall, {0, 0}, WORLD::Layers::PowerUp, 0, 2, false}, ProbeCase{IT::Wall, {0, 0}, kDefault, 0, 2, true},
        ProbeCase{IT::Enemy_Wall, {0, 0}, WORLD::Layers::Wall, 0, 2, false},
        // the footprint of a wall follows its length and turn
        ProbeCase{IT::Wall, {0, 1.4f}, WORLD::Layers::Wall, 0, 3, false}, ProbeCase{IT::Wall, {0, 1.4f}, WORLD::Layers::Wall, 90, 3, true},
        ProbeCase{IT::Wall, {0, 1.4f}, WORLD::Layers::Wall, 0, 1, true}, ProbeCase{IT::Wall, {1.4f, 0}, WORLD::Layers::Wall, 90, 3, false},
        // the circles of the other kinds
        ProbeCase{IT::Mine, {0.45f, 0}, WORLD::Layers::Wall, 0, 1, false}, ProbeCase{IT::Mine, {0.65f, 0}, WORLD::Layers::Wall, 0, 1, true},
        ProbeCase{IT::Pulsar, {0.45f, 0}, WORLD::Layers::Enemy, 0, 1, false},
        ProbeCase{IT::Tri_Wind, {1.4f, 0}, WORLD::Layers::Wall, 0, 3, true}, ProbeCase{IT::Tri_Wind, {1.4f, 0}, WORLD::Layers::Wall, 0, 2, false},
        ProbeCase{IT::Carabiner, {0.9f, 0}, WORLD::Layers::Wall, 0, 1, false}, ProbeCase{IT::SWave, {1.1f, 0}, WORLD::Layers::Wall, 0, 1, true},
        ProbeCase{IT::TF_petal, {0.45f, 0}, WORLD::Layers::Wall, 0, 1, true}, ProbeCase{IT::RCover_element, {0.25f, 0}, WORLD::Layers::Wall, 0, 1, false},
        ProbeCase{IT::Mimic, {0.35f, 0}, WORLD::Layers::Wall, 0, 1, true},
        // kinds the world never places need no room
        ProbeCase{IT::Enemy_Bomb_Wall, {0, 0}, WORLD::Layers::Wall, 0, 1, true}));

// The second pass matters most: a probe that looked only at the first player's view could accept a
// point beside the second.
TEST_F(StructureSchedule, InSplitScreenNothingIsBuiltInViewOfEitherPlayer) {
    RunSetup s;
    s.players = 2;
    StartQuietRun(s);
    Frames(1);
    for (int p = 0; p < 2; ++p) {
        const Vector2 near = ballPos(p) + Vector2{1, 1}, far = ballPos(p) + Vector2{0, 40};
        EXPECT_FALSE(world().CheckCanIBuildHere(IT::Mine, {near.x, near.y, 0}, 0, 1)) << p;
        EXPECT_TRUE(world().CheckCanIBuildHere(IT::Mine, {far.x, far.y, 0}, 0, 1)) << p;
    }
}

// ---- bosses ------------------------------------------------------------------------

struct BossCase {
    int level, meanRunTime;
    int unlocked, lo, hi;  // bosses that come, and the range of one step of the schedule
};
class BossSchedule : public StructureSchedule, public ::testing::WithParamInterface<BossCase> {};

// Reads the timetable as the run's set-up left it, without running a frame. `StartQuietRun` would
// not do, as it switches all bosses off.
TEST_P(BossSchedule, UnlocksByLevelAndSpacesTheTimes) {
    const BossCase& c = GetParam();
    RunSetup s;
    s.level = c.level;
    s.meanRunTime = c.meanRunTime;
    StartRun(s);
    const WORLD& w = world();
    int unlocked = 0;
    for (int j = 0; j < WORLD::TotalBosses; ++j) {
        // Boss 0 comes from level 3, and each further one two levels later, so level 9 unlocks
        // bosses 0 to 3 and level 15 all seven.
        EXPECT_EQ(w.CanBosses[j], c.level >= 3 + 2 * j) << j;
        unlocked += w.CanBosses[j];
        const GameObject* boss = w.Bosses.at(static_cast<size_t>(j));
        EXPECT_FALSE(boss->activeSelf()) << "prepared and hidden again, or never woken";
        EXPECT_EQ(boss->GetComponent<Boss_Script>()->prepared(), w.CanBosses[j]);
        EXPECT_EQ(static_cast<int>(boss->GetComponent<Boss_Script>()->TypeOfBoss), j);
        EXPECT_FALSE(w.MeetBosses[j]);
        // Below level 2 no timetable is drawn, so there are no distances to check, and the times
        // are expected to be zero further down.
        if (c.level < 2) continue;
        const float dist = w.DistToBosses.at(static_cast<size_t>(j));
        if (j == 2) {
            EXPECT_FLOAT_EQ(dist, 1.5f) << "the Snake comes from furthest";
        }
        EXPECT_GE(dist, 0.8f);
        EXPECT_LE(dist, 1.5f);
    }
    EXPECT_EQ(unlocked, c.unlocked);
    if (c.level < 2) {
        for (float t : w.MaxTimeToBosses) EXPECT_EQ(t, 0);
        return;
    }
    // The unlocked bosses come at the growing times in a shuffled order; the
    // others keep theirs in place.
    std::vector<float> sorted(std::begin(w.MaxTimeToBosses), std::end(w.MaxTimeToBosses));
    // Sorting undoes the shuffle, so that the gaps between successive times can be checked.
    std::sort(sorted.begin(), sorted.end());
    // At level 9 bosses 4 to 6 must hold the fifth to seventh times. That leaves the four earliest
    // for the unlocked bosses, so no early time is wasted on one that cannot come.
    for (int j = c.unlocked; j < WORLD::TotalBosses; ++j) EXPECT_EQ(w.MaxTimeToBosses[j], sorted[static_cast<size_t>(j)]);
    // A mean run under 30 s widens every gap by 4 s but not the first wait: at level 15 with a
    // mean of 12 s, the first time is 3 to 13 s and the gaps are 7 to 17 s.
    const float extra = c.meanRunTime < 30 ? 4.0f : 0.0f;
    EXPECT_GE(sorted[0], static_cast<float>(c.lo));
    EXPECT_LE(sorted[0], static_cast<float>(c.hi));
    for (size_t j = 1; j < sorted.size(); ++j) {
        EXPECT_GE(sorted[j] - sorted[j - 1], static_cast<float>(c.lo) + extra) << j;
        EXPECT_LE(sorted[j] - sorted[j - 1], static_cast<float>(c.hi) + extra) << j;
    }
}

// Level 2 has times but no boss to use them. The two level 15 cases differ only in mean run time,
// which singles out the extra gap.
INSTANTIATE_TEST_SUITE_P(Schedule, BossSchedule,
                         ::testing::Values(BossCase{1, 45, 0, 0, 0}, BossCase{2, 45, 0, 3, 18}, BossCase{3, 45, 1, 3, 17},
                                           BossCase{9, 45, 4, 3, 15}, BossCase{15, 45, 7, 3, 13},
                                           BossCase{15, 12, 7, 3, 13}, BossCase{24, 45, 7, 3, 10}));

// Level 3 unlocks boss 0 alone, so a placement count of 1 can only be this one.
TEST_F(StructureSchedule, ABossIsShownAheadOfThePlayerWhenItsTimeComesAndStandsThere) {
    RunSetup s;
    s.level = 3;
    StartRun(s);
    ASSERT_TRUE(world().CanBosses[0]);
    world().MaxTimeToBosses[0] = 0.5f;
    SetAxis(0, 1, 0);
    GameObject* boss = world().Bosses[0];
    // Returns in the very frame the boss appears. The distance and angle below rely on that,
    // because the steered ball moves on in later frames.
    ASSERT_TRUE(RunUntil([&] { return boss->activeSelf(); }, 1.5f));
    const Vector2 at = boss->transform()->position().xy();
    EXPECT_NEAR((at - ballPos()).magnitude(), world().DistToBosses[0] * WORLD::WorldRadius, 0.01f);
    // (In a frame without a physics step the ball has not moved and its heading is drawn at random.)
    EXPECT_LE(std::fabs(Mathf::DeltaAngle(world().PlayerAngle[0], AngleFromBall(at))), 45.01f);
    // A placed boss loses its switch, which keeps it from being placed again.
    EXPECT_FALSE(world().CanBosses[0]);
    EXPECT_EQ(world().BossesPlaced, 1);
    SetAxis(0, 0, 0);
    Frames(30);
    EXPECT_TRUE(boss->activeSelf());
    EXPECT_NEAR((boss->transform()->position().xy() - at).magnitude(), 0, 1e-3f);
    EXPECT_EQ(world().BossesPlaced, 1) << "each boss comes once";
}

// A failed placement must cost nothing: the boss keeps its switch and is due again at once,
// without waiting for a new time.
TEST_F(StructureSchedule, ABossWithNoRoomIsTriedAgainNextFrame) {
    RunSetup s;
    s.level = 3;
    StartRun(s);
    world().MaxTimeToBosses[0] = 0;
    // A wall round the whole ring of places the boss could take.
    const float r = world().DistToBosses[0] * WORLD::WorldRadius;
    // 72 boxes, 5 degrees apart, close the full circle at the exact distance the boss would be
    // put, whichever direction is tried.
    std::vector<GameObject*> ring;
    for (int k = 0; k < 72; ++k) {
        const float a = static_cast<float>(k) * 5.0f * Mathf::Deg2Rad;
        ring.push_back(MakeBox("ring", ballPos() + Vector2{std::cos(a), std::sin(a)} * r, {1.2f, 1.2f}, WORLD::Layers::Wall, "Wall"));
    }
    // Several failed tries in a row, to show that failing does not use the boss up.
    Frames(10);
    EXPECT_FALSE(world().Bosses[0]->activeSelf());
    EXPECT_TRUE(world().CanBosses[0]);
    for (GameObject* g : ring) Destroy(g);
    // Far too short for any new wait of whole seconds, so the boss must have been tried again
    // straight away.
    Frames(2);
    EXPECT_TRUE(world().Bosses[0]->activeSelf());
}

// ---- lava --------------------------------------------------------------------------

TEST_F(StructureSchedule, SteeringOneWayForSecondsBringsTheLavaAheadOfThePlayer) {
    // Level 2 is below the first boss, so none can disturb the run.
    RunSetup s;
    s.level = 2;
    StartQuietRun(s);
    // Lets the steering trigger work again after `StartQuietRun` held it, while the 1000 s
    // countdown below keeps the timed lava away.
    world().CalledLavaByPlyerMeanDir = false;
    world().TimeToLava = 1000;
    // The run clock is moved forward by hand; the waits below are measured on `Time::time`, which
    // this does not change.
    Points_Manager::TotalTime = 10.01f;
    SetAxis(0, 1, 0);
    GameObject* lava = world().Lava;
    const float from = Time::time();
    // Stops in the frame the lava appears, so its place can be compared with the ball and heading
    // of that moment.
    ASSERT_TRUE(RunUntil([&] { return lava->activeSelf(); }, 12));
    EXPECT_GT(Time::time() - from, 5.0f) << "a mean of several seconds";
    EXPECT_LT(Time::time() - from, 10.0f);
    const Vector2 at = lava->transform()->position().xy();
    EXPECT_NEAR((at - ballPos()).magnitude(), 15.0f, 0.01f);
    EXPECT_LE(std::fabs(Mathf::DeltaAngle(world().PlayerAngle[0], AngleFromBall(at))), 30.01f);
    const Vector2 toBall = (ballPos() - at).normalized();
    // For unit vectors a dot product above 0.9999 means less than about 0.8 degrees off.
    EXPECT_GT(Vector2::Dot(lava->transform()->up().xy(), toBall), 0.9999f) << "facing the player";
    EXPECT_TRUE(world().CalledLavaByPlyerMeanDir);
    EXPECT_FALSE(world().CanLava);
    EXPECT_EQ(world().LavaPlaced, 1);
    // The axis is still held over, so the condition that brought the lava goes on being met.
    RunFor(3);
    EXPECT_EQ(world().LavaPlaced, 1) << "the trigger fires once";
}

// Arms both ways lava can come, the expired countdown and the steering, and steers both balls the
// same way. The 12 s are longer than the 10 s within which one player's steering brings it.
TEST_F(StructureSchedule, NoLavaComesInATwoPlayerRun) {
    RunSetup s;
    s.players = 2;
    StartQuietRun(s);
    world().CalledLavaByPlyerMeanDir = false;
    world().CanLava = true;
    world().TimeToLava = -1;
    Points_Manager::TotalTime = 10.01f;
    SetAxis(0, 1, 0);
    SetAxis(1, 1, 0);
    RunFor(12);
    EXPECT_FALSE(world().Lava->activeSelf());
    EXPECT_EQ(world().LavaPlaced, 0);
}

// ---- a whole run -------------------------------------------------------------------

TEST(StructureScheduleRun, AtLevelTenWallsMinesAndPulsarsArePlacedAndMinesGoOff) {
    int exploded = 0;
    // A mine goes off only where the pilot happens to pass: over several seeds some do.
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        // The run is described entirely by these options, so no fixture is needed. The store is in
        // memory and leaves nothing for the next seed.
        RunOptions o;
        o.seed = seed;
        o.level = 10;
        o.seconds = 60;
        o.dataDir = kMemoryStore;
        const RunSummary r = RunHeadless(o);
        EXPECT_GT(r.walls, 20) << seed;
        EXPECT_GT(r.mines, 0) << seed;
        EXPECT_GT(r.pulsars, 0) << seed;
        EXPECT_LE(r.lavaPlaced, 2);
        // Summed over the seeds, as a single run may rightly end without an explosion; the
        // placement counts above must hold for every seed.
        exploded += r.minesExploded;
    }
    EXPECT_GT(exploded, 0);
}

}  // namespace
