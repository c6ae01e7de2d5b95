/*
 * Plays single boss fights inside a simulated run and checks their mode timing, volleys, freezing,
 * defeat and effects on nearby bodies. A run is started without bosses of its own, a chosen boss
 * is then taken from the world's list, prepared and placed relative to the ball, and frames are
 * stepped one by one while its public state is read. One check is often repeated over several boss
 * types through parameters, with the expected timings kept in a table. Defeat is judged from the
 * world, the managers and the scene, because the boss object is gone by then. The border-cutting
 * checks need no run, as they call a static function.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bosses/BossTemplates.h"
#include "bosses/Boss_Script.h"
#include "bosses/BossScale_Script.h"
#include "bosses/Cell_Boss_Script.h"
#include "bosses/Snowflake_Boss_Script.h"
#include "platform/physics/Joints.h"
#include "bosses/Lazer_Script.h"
#include "objects/EnemyPool.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/services/Analytics.h"
#include "progress/Challenges_Manager.h"
#include "progress/Points_Manager.h"
#include "progress/Stats_Manager.h"
#include "support/GameFixture.h"
#include "world/WORLD.h"

namespace {

using BT = Boss_Script::BossType;

class BossTest : public GameTest {
protected:
    void SetUp() override {
        // Below level 2 no boss comes by itself; the tests bring their own.
        StartRun(RunSetup{.level = 0});
        Frames(1);
    }
    // The scene's boss of `type`, prepared the way the run set-up does it and
    // shown at `offset` from the ball, as the world shows it.
    Boss_Script& Show(BT type, Vector2 offset = {4, 0}) {
        // The list is indexed by the enum value, and at() throws if a type has no slot. A defeated
        // boss leaves a null slot behind, so Show works for a type only until that boss is beaten.
        GameObject* g = world().Bosses.at(static_cast<size_t>(type));
        // Two activations are needed: the first runs the preparation, after which the boss
        // switches itself off, and the second shows it. The position is set in between, while it
        // is hidden, so it first appears where the test wants it.
        g->SetActive(true);
        EXPECT_FALSE(g->activeSelf()) << "a boss hides again once prepared";
        const Vector2 p = ballPos() + offset;
        g->transform()->SetPosition({p.x, p.y, 0});
        g->SetActive(true);
        return *g->GetComponent<Boss_Script>();
    }
    // One Box enemy thrown at the boss from `from` away.
    static void Strike(const Boss_Script& b, Vector2 from) {
        const Vector2 at = b.transform()->position().xy() + from;
        // The throw points back along the offset: from {0, 3} the direction is {0, 1}, and times
        // -6000 it becomes {0, -6000}, straight down onto the boss. The offset must not be zero,
        // as it would give no direction.
        EnemyPool::Get(0, at, 0, from.normalized() * -6000.0f);
    }
    // Volleys draw from the same pool slot as Strike, so this total mixes both. Tests compare a
    // count taken before with one taken after instead of relying on the absolute number.
    int strikesHandedOut() const { return EnemyPool::HandedOut[0]; }
    // Gives up after 60 * 40 = 2400 frames, which is 40 s and longer than any cycle in the table
    // below. It runs no frame at all if the boss is already in the mode. A failed ASSERT ends only
    // this helper, not the test that called it.
    void RunUntilMode(const Boss_Script& b, int mode) {
        for (int f = 0; f < 60 * 40 && b.mode() != mode; ++f) Frames(1);
        ASSERT_EQ(b.mode(), mode);
    }
};

// The mode lengths each boss cycles through, in seconds, from its first mode.
struct CycleCase {
    BT type;
    int firstMode;                // the mode of the first frame
    std::vector<float> lengths;   // every mode's length, in mode order
};

class ModeCycle : public BossTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(ModeCycle, RunsTheFixedCycleWithEachModesLength) {
    const CycleCase& c = GetParam();
    Boss_Script& b = Show(c.type);
    Frames(1);
    EXPECT_EQ(b.mode(), c.firstMode);
    const int n = static_cast<int>(c.lengths.size());
    ASSERT_EQ(b.modes(), n);
    // Watch two whole cycles: each mode in turn, lasting its length.
    int mode = b.mode(), frames = 1, seen = 0;
    // Two full cycles in frames. The Triangle's 12 + 1 + 1.5 + 4 + 1 = 19.5 s give 2 * 60 * 19.5 =
    // 2340.
    const int total = static_cast<int>(2 * 60 * [&] { float s = 0; for (float l : c.lengths) s += l; return s; }());
    for (int f = 0; f < total; ++f) {
        Frames(1);
        if (b.mode() == mode) {
            ++frames;
            continue;
        }
        // Modes follow in index order and wrap at the end: with five modes, mode 4 gives (4 + 1) %
        // 5 = 0.
        EXPECT_EQ(b.mode(), (mode + 1) % n) << "from mode " << mode;
        // The first mode was entered part-way; the others run whole, a frame
        // more than their length (the first frame sees it all, the last 0).
        if (seen > 0) {
            // The Triangle's mode 2 lasts 1.5 s, so 1.5 * 60 + 1 = 91 frames are expected, give or
            // take 2.
            EXPECT_NEAR(frames, c.lengths[static_cast<size_t>(mode)] * 60 + 1, 2) << "mode " << mode;
        }
        ++seen;
        mode = b.mode();
        // The frame that revealed the change already belongs to the new mode, so its count starts
        // at 1 and not at 0.
        frames = 1;
    }
    // One change fewer than 2 * n is accepted. Each mode is seen for about a frame more than its
    // length, so over two cycles of five modes the tenth change slips some ten frames past the end
    // of the window.
    EXPECT_GE(seen, 2 * n - 1);
}

// The Cube skips mode 0 only on its first pass. When the cycle comes round again the mode is held
// to its 10 s like the others, which is why its length still stands first in the list.
INSTANTIATE_TEST_SUITE_P(Bosses, ModeCycle,
                         ::testing::Values(CycleCase{BT::Triangle, 0, {12, 1, 1.5f, 4, 1}},
                                           CycleCase{BT::Lazer, 0, {8, 2, 1, 18, 1}},
                                           CycleCase{BT::BlackHole, 0, {8, 2, 1.5f, 10, 3}},
                                           // Its first mode entry is 0: mode 0 ends at once.
                                           CycleCase{BT::Cube, 1, {10, 2, 1.5f, 8, 3}},
                                           CycleCase{BT::SnowFlake, 0, {5, 3, 3, 10, 4, 3}}),
                         [](const ::testing::TestParamInfo<CycleCase>& i) {
                             // The name becomes part of the test's name, so it has to be unique
                             // within the suite and made of characters that GoogleTest accepts
                             // there.
                             return std::string(Boss_Script::TypeName(i.param.type));
                         });

TEST_F(BossTest, TheSnakeNeverLeavesItsFirstMode) {
    Boss_Script& b = Show(BT::Snake);
    // 75 s is more than twice the longest cycle in the table above, the Lazer's 8 + 2 + 1 + 18 + 1
    // = 30 s, so a mode change on a similar clock would show up.
    for (int s = 0; s < 75; ++s) {
        RunFor(1);
        ASSERT_EQ(b.mode(), 0) << "after " << s + 1 << " s";
    }
}

TEST_F(BossTest, TheLaserBossTurnsItsBeamsOnForItsLaserModeOnly) {
    Boss_Script& b = Show(BT::Lazer);
    // With an empty list the loops over the beams would check nothing and the test would pass
    // without proof.
    ASSERT_FALSE(b.MyLazers.empty());
    while (b.mode() != 3) Frames(1);
    // Turned on in the first frame of the mode.
    for (Lazer_Script* l : b.MyLazers) EXPECT_TRUE(l->alreadyTurnOn());
    while (b.mode() == 3) Frames(1);
    // The loop before this ends on the first frame of mode 4, so the beams have to be off by the
    // end of the very frame in which the mode changes.
    for (Lazer_Script* l : b.MyLazers) EXPECT_FALSE(l->alreadyTurnOn());
}

TEST_F(BossTest, TheLaserBossInSplitScreenSkipsItsLaserPhase) {
    // Set ahead of Show, so that the boss is already prepared with two players and keeps that
    // value through the whole watch.
    WORLD::TotalPlayers = 2;
    Boss_Script& b = Show(BT::Lazer);
    // 40 s is more than one full 30 s cycle, so the turn of the laser mode is certain to come up
    // and be passed over.
    for (int f = 0; f < 60 * 40; ++f) {
        Frames(1);
        ASSERT_NE(b.mode(), 3);
    }
    for (Lazer_Script* l : b.MyLazers) EXPECT_FALSE(l->alreadyTurnOn());
}

TEST_F(BossTest, TheCubesPatternIndexRunsFromOneToTwoPointsShortOfAllAndWraps) {
    Boss_Script& b = Show(BT::Cube);
    const int points = static_cast<int>(b.MyInstantiatePoints.size());
    std::vector<int> seen;
    while (b.mode() != 3) Frames(1);
    while (b.mode() == 3) {
        Frames(1);
        // Only changes are recorded. The index stays the same over several frames between volleys,
        // and those repeats would break the comparison of neighbours below.
        if (seen.empty() || seen.back() != b.fireNum()) seen.push_back(b.fireNum());
    }
    // With 24 points the index takes the 22 values from 1 to 22, so a list of more than 24 entries
    // must hold at least one wrap for the loop below to check.
    ASSERT_GT(static_cast<int>(seen.size()), points);
    for (size_t k = 1; k < seen.size(); ++k) {
        // After 22, which is 24 - 2, the index returns to 1; otherwise it goes up by one.
        const int expected = seen[k - 1] == points - 2 ? 1 : seen[k - 1] + 1;
        EXPECT_EQ(seen[k], expected) << "after " << seen[k - 1];
    }
    // Every third point from the pattern index, at most six steps either side:
    // with index 1 of 24 points, 1, 4, ..., 19 (22 is a seventh step away).
    ASSERT_EQ(points, 24);
    std::vector<int> used;
    for (int i = 0; i < points; ++i)
        if (b.UsesPoint(i, 1)) used.push_back(i);
    // The last point is 1 + 3 * 6 = 19. The steps don't go round the ring either: one step back
    // from 1 would be -2, and point 22, which lies there on the ring, stays unused.
    EXPECT_EQ(used, (std::vector<int>{1, 4, 7, 10, 13, 16, 19}));
}

TEST_F(BossTest, TheTriangleOpensThenBlastsItsBodySixfoldOnceAndShrinksBack) {
    Boss_Script& b = Show(BT::Triangle);
    // The fire timer is reloaded from this value, so once reloaded it can't run out again during
    // the test and no stream of volleys disturbs the probe.
    b.MaxFireTimer = 1e6f;
    // Something to push, off to the side and well inside the blast's reach.
    Rigidbody2D* probe = MakeBox("probe", b.transform()->position().xy() + Vector2{0, 8}, {0.3f, 0.3f},
                                 WORLD::Layers::Wall, "Untagged", 2)
                             ->GetComponent<Rigidbody2D>();
    while (b.mode() != 3) Frames(1);
    EXPECT_TRUE(b.MyPatch->activeSelf()) << "opened: the eye shows";
    float biggest = 0;
    int pushes = 0;
    float lastSpeed = probe->speed();
    while (b.mode() == 3) {
        Frames(1);
        // The peak has to be sampled in each frame, because the body is back near scale 1 by the
        // time the mode ends.
        biggest = std::max(biggest, b.MyBody->localScale().x);
        // A blast shows as a jump in speed of more than 1 within one frame. Comparing with the
        // previous frame, not with the start, keeps one push from being counted again while the
        // probe coasts.
        if (probe->speed() > lastSpeed + 1) ++pushes;
        lastSpeed = probe->speed();
    }
    EXPECT_GT(biggest, 6.0f);
    EXPECT_EQ(pushes, 1) << "one blast per mode";
    EXPECT_NEAR(b.MyBody->localScale().x, 1, 0.05f);
    EXPECT_FALSE(b.MyAnimParts[3]->gameObject()->activeSelf()) << "the inner ring goes with the blast";
}

TEST_F(BossTest, AVolleyIsHeldBackWhileFarAndLeavesOnceNear) {
    // 40 units out: further than 30 from the camera, nearer than the far limit.
    Boss_Script& b = Show(BT::Triangle, {40, 0});
    const int before = strikesHandedOut();
    RunFor(2);
    EXPECT_EQ(strikesHandedOut(), before) << "no volley leaves out of reach";
    // A held volley isn't dropped or rescheduled. The timer runs below zero and stays there, so
    // the volley can leave as soon as the boss is near.
    EXPECT_LT(b.fireTimer(), 0) << "the volley is due, waiting";
    b.transform()->SetPosition({ballPos().x + 5, ballPos().y, 0});
    Frames(1);
    // A volley hands out one enemy for each instantiate point, all in the one frame after the
    // move.
    EXPECT_EQ(strikesHandedOut(), before + static_cast<int>(b.MyInstantiatePoints.size()));
    // The tolerance is far smaller than one frame's 1/60 s, so the timer must be reloaded in the
    // frame of the volley and not yet have been counted down.
    EXPECT_NEAR(b.fireTimer(), b.MaxFireTimer, 1e-6f);
}

TEST_F(BossTest, UnharmedUntilFrozenThenDefeatedAfterItsLives) {
    Boss_Script& b = Show(BT::Triangle, {5, 0});
    b.MaxFireTimer = 1e6f;  // its own volleys would get in the way
    Frames(2);
    const int lives = b.MyLives;
    ASSERT_GT(lives, 0);
    for (int k = 0; k < 4; ++k) {
        Strike(b, {0, 3});
        RunFor(0.5f);
    }
    EXPECT_EQ(b.MyLives, lives) << "strikes on a boss that is not frozen do nothing";
    // The strikes below take at most 20 * 0.3 = 6 s, which fits into the seven seconds of one
    // freeze, so the boss stays vulnerable through the whole loop.
    b.MakeMeWall();
    EXPECT_TRUE(b.imaWall());
    EXPECT_EQ(b.gameObject()->tag, "Wall");
    // A defeated boss is destroyed: the loop must not read it after that.
    for (int k = 0; k < 20 && !WORLD::BossDefeated; ++k) {
        Strike(b, {0, 3});
        RunFor(0.3f);
    }
    Frames(2);
    EXPECT_TRUE(WORLD::BossDefeated);
    EXPECT_EQ(world().BossesDefeated, 1);
    EXPECT_EQ(world().Bosses[static_cast<size_t>(BT::Triangle)], nullptr) << "the world forgets a destroyed boss";
    EXPECT_EQ(Points_Manager::BOSSPoints[static_cast<int>(BT::Triangle)], 1);
    EXPECT_EQ(Stats_Manager::Get().BossD, 1);
    bool reported = false;
    // The report is looked up as text, so the event name and the boss number have to stand
    // together in one recorded line.
    for (const std::string& line : Analytics::Recorded())
        reported = reported || line.find("\"BossDefeated\":0") != std::string::npos;
    EXPECT_TRUE(reported);
    // The debris stays in the world as loose pieces.
    const GameObject* debris = SceneManager::Get().Find("Boss_odds");
    ASSERT_NE(debris, nullptr);
    // Having no parent is what lets the debris outlive the boss: children would have been
    // destroyed along with it.
    EXPECT_EQ(debris->transform()->parent(), nullptr);
    EXPECT_TRUE(debris->activeSelf());
}

TEST_F(BossTest, AFreezeLastsSevenSecondsAndFreezesTheLasersWithIt) {
    Boss_Script& b = Show(BT::Cube);
    auto* rb = b.gameObject()->GetComponent<Rigidbody2D>();
    // The normal mass is read before the freeze, as the frozen one replaces it on the same body
    // and must be undone exactly at the end.
    const float norm = rb->mass;
    b.MakeMeWall();
    EXPECT_EQ(rb->mass, 3000);
    for (Lazer_Script* l : b.MyLazers) EXPECT_TRUE(l->imaWall());
    const int modeAtFreeze = b.mode();
    // 6.5 s and then 1 s more put the two checks on either side of the seven-second limit.
    RunFor(6.5f);
    EXPECT_TRUE(b.imaWall());
    // The Cube's modes 0 to 2 are over within about 3.5 s of its first frame, so a running clock
    // would have moved the mode on by now.
    EXPECT_EQ(b.mode(), modeAtFreeze) << "the mode clock stands still while frozen";
    RunFor(1);
    EXPECT_FALSE(b.imaWall());
    EXPECT_EQ(b.gameObject()->tag, "Enemy");
    EXPECT_EQ(rb->mass, norm);
    for (Lazer_Script* l : b.MyLazers) EXPECT_FALSE(l->imaWall());
}

TEST_F(BossTest, ABossSeenOnceIsMetAndCounted) {
    Boss_Script& b = Show(BT::BlackHole, {3, 0});
    RunFor(1.5f);
    EXPECT_TRUE(b.showedHimself());
    EXPECT_TRUE(WORLD::MeetBosses[static_cast<int>(BT::BlackHole)]);
    // The boss has been in view for some 90 frames, yet the meeting counts once.
    EXPECT_EQ(Challenges_Manager::Counters.MeetBossCount, 1);
}

class FrozenThroughAnyPart : public BossTest, public ::testing::WithParamInterface<BT> {};

// The freeze power-up freezes what it finds on each collider's object.
TEST_P(FrozenThroughAnyPart, EveryColliderOfItsBodyLeadsTheFreezeToTheBoss) {
    Boss_Script& b = Show(GetParam());
    std::vector<Collider2D*> colliders;
    b.gameObject()->GetComponentsInChildren<Collider2D>(colliders);
    std::vector<GameObject*> body;
    BasicObject* part = nullptr;
    for (Collider2D* c : colliders) {
        GameObject* g = c->gameObject();
        // Debris waits for the defeat; a beam follows its owner's freeze.
        if (g->name == "odd" || g->name == "LazerBeam") continue;
        // Looks on the collider's own object only, not on its parents, so each part with a
        // collider has to carry a component that passes the freeze on.
        BasicObject* found = g->GetComponent<BasicObject>();
        ASSERT_NE(found, nullptr) << g->name << " leads a freeze nowhere";
        // Prefers a part that isn't the boss itself. The first find is taken whatever it is, later
        // finds replace it unless they are the boss, so the boss is frozen directly only if it has
        // no other part.
        if (found != &b || !part) part = found;
        body.push_back(g);
    }
    ASSERT_NE(part, nullptr);
    part->MakeMeWall();
    EXPECT_TRUE(b.imaWall());
    // The tag has to change on every collider's object of the body, not just on the one the freeze
    // came through.
    for (GameObject* g : body) EXPECT_EQ(g->tag, "Wall") << g->name;
}

// The SnowFlake's freeze through its flash plate has a test of its own further down.
INSTANTIATE_TEST_SUITE_P(Bosses, FrozenThroughAnyPart,
                         ::testing::Values(BT::Triangle, BT::Lazer, BT::Snake, BT::BlackHole, BT::Cube),
                         [](const ::testing::TestParamInfo<BT>& i) { return std::string(Boss_Script::TypeName(i.param)); });

struct CutCase {
    Vector2 in, out;
};

class CutByBorders : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutByBorders, ShortensAlongItsOwnDirectionToTheRectangle) {
    const CutCase& c = GetParam();
    // The limits are 4 to either side and 2 up or down, and both parts shrink by the same factor.
    // {10, 1} is scaled by 4 / 10 to {4, 0.4}; {-8, -8} takes the smaller of 4 / 8 and 2 / 8 and
    // becomes {-2, -2}.
    const Vector2 r = Boss_Script::CutThisByBorders(c.in, 4, 2);
    EXPECT_NEAR(r.x, c.out.x, 1e-5f);
    EXPECT_NEAR(r.y, c.out.y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Offsets, CutByBorders,
                         ::testing::Values(CutCase{{10, 1}, {4, 0.4f}}, CutCase{{2, 10}, {0.4f, 2}},
                                           CutCase{{-8, -8}, {-2, -2}}, CutCase{{1, 1}, {1, 1}},
                                           // Straight along an axis: no division by zero.
                                           CutCase{{9, 0}, {4, 0}}, CutCase{{-9, 0}, {-4, 0}},
                                           CutCase{{0, 7}, {0, 2}}, CutCase{{0, -7}, {0, -2}},
                                           CutCase{{0, 0}, {0, 0}}));

// ---- the Cell and the SnowFlake -------------------------------------------------------------

TEST_F(BossTest, ACellWhoseChasedBallIsDestroyedKeepsGoingWithoutIt) {
    auto& cell = static_cast<Cell_Boss_Script&>(Show(BT::Cell, {9, 0}));
    GameObject* clone = SceneManager::Get().CreateGameObject("a clone about to be lost");
    clone->transform()->SetPosition({6, 0, 0});
    cell.MyTarget = clone->transform();
    // The cell chases the clone for two frames first, so that the target is lost in the middle of
    // a chase.
    Frames(2);
    SceneManager::Get().Destroy(clone);
    RunFor(3);
    // The target has to read as empty once its object is destroyed, and the joint stays on, so the
    // cell isn't left standing.
    EXPECT_FALSE(cell.MyTarget);
    EXPECT_TRUE(cell.MyTargetJoint2D->enabled());
}

TEST_F(BossTest, TheCellChasesItsPlayerAndAFrozenCellStopsPulling) {
    auto& cell = static_cast<Cell_Boss_Script&>(Show(BT::Cell, {9, 0}));
    ASSERT_FALSE(cell.DoNothing);
    ASSERT_NE(cell.MyTargetJoint2D, nullptr);
    const float start = (cell.transform()->position().xy() - ballPos()).magnitude();
    RunFor(8);
    EXPECT_LT((cell.transform()->position().xy() - ballPos()).magnitude(), start - 2) << "it drifts toward its player";
    EXPECT_LT((cell.MyTargetJoint2D->target() - ballPos()).magnitude(), 2.9f) << "its point is near the player, jittered";
    cell.MakeMeWall();
    Frames(2);
    EXPECT_FALSE(cell.MyTargetJoint2D->enabled());
    // Thawing alone doesn't switch the joint back on; the next aim does, and the extra 1.5 s
    // leaves time for it.
    RunFor(Boss_Script::FreezeSeconds + 1.5f);
    EXPECT_FALSE(cell.imaWall());
    EXPECT_TRUE(cell.MyTargetJoint2D->enabled()) << "thawed, its next aim pulls again";
}

TEST_F(BossTest, TheSnowFlakesFlashShowsFromModeOneToTheEndOfModeFour) {
    auto& flake = static_cast<Snowflake_Boss_Script&>(Show(BT::SnowFlake));
    float biggest = 0;
    // 30 s cover the whole cycle of 5 + 3 + 3 + 10 + 4 + 3 = 28 s, so each of the six modes is
    // visited.
    for (int f = 0; f < 60 * 30; ++f) {
        Frames(1);
        const int m = flake.mode();
        if (m == 0 || m == 5) {
            ASSERT_FALSE(flake.flashShown()) << "mode " << m;
        } else {
            ASSERT_TRUE(flake.flashShown()) << "mode " << m;
            biggest = std::max(biggest, flake.MyBody->localScale().x);
        }
        if (m == 3) {
            EXPECT_FALSE(flake.doRotate());
        }
    }
    EXPECT_NEAR(biggest, flake.MaxFlashScale, 0.05f);
}

TEST_F(BossTest, AStrikeOnTheFlashPlateCountsAgainstTheFrozenSnowFlake) {
    auto& flake = static_cast<Snowflake_Boss_Script&>(Show(BT::SnowFlake));
    // The flash is shown in mode 3, so the plate is out to be frozen and struck.
    RunUntilMode(flake, 3);
    auto* plate = flake.MyBody->gameObject()->GetComponent<BossScale_Script>();
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->MyBoss, &flake);
    plate->MakeMeWall();
    EXPECT_TRUE(flake.imaWall()) << "a freeze that finds the plate freezes the boss";
    const int lives = flake.MyLives;
    Strike(flake, {0, 4.5f});
    RunFor(1);
    EXPECT_LT(flake.MyLives, lives);
}

}  // namespace
