/*
 * Drives the interior pool through whole frames of play and checks which objects lie on its free
 * and used lists. A test starts a run, takes objects at chosen places, lets frames pass, and then
 * asks whether each object is still awake or has gone back. The lists, the pause flag and the
 * frame counter are static and shared, so each test starts its own run or scene before it reads
 * them. Several tests shift an object's place in the staggered checks, or wait a full cycle of
 * them, so that the result does not depend on the frame they began in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "interiors/InteriorTemplates.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneManager.h"
#include "support/InteriorFixture.h"

namespace {

using IT = Basic_Wall::InteriorType;
// Types are walked as the integers from 0 up to this bound and cast back to the enum.
constexpr int kTypes = Basic_Wall::InteriorTypeCount;

class InteriorPoolTest : public InteriorTest {
protected:
    // Gathers objects by address from both lists of every type. Two results are equal when the
    // same objects exist, whichever list each is on and in whatever order.
    static std::set<Basic_Wall*> Everything() {
        std::set<Basic_Wall*> all;
        for (int t = 0; t < kTypes; ++t) {
            for (Basic_Wall* b : InteriorPool::FreeList(static_cast<IT>(t))) all.insert(b);
            for (Basic_Wall* b : InteriorPool::UsedList(static_cast<IT>(t))) all.insert(b);
        }
        return all;
    }
    // With walls on, the run's set-up places objects itself, so the used lists are not empty when
    // a test begins.
    static RunSetup WithWalls() {
        RunSetup s;
        s.walls = true;
        return s;
    }
    static size_t AllUsed() {
        size_t n = 0;
        for (int t = 0; t < kTypes; ++t) n += Used(static_cast<IT>(t));
        return n;
    }
};

TEST_F(InteriorPoolTest, TheFirstSceneMakesEachTypeOnceAndANewRunFilesThemAllAsFree) {
    StartRun(WithWalls());
    int expected = 0;
    for (int t = 0; t < kTypes; ++t) {
        expected += InteriorTemplates::Count(t);
        // The set-up has already moved some objects to the used lists, so only the sum of both
        // lists can match the template count.
        EXPECT_EQ(Free(static_cast<IT>(t)) + Used(static_cast<IT>(t)), static_cast<size_t>(InteriorTemplates::Count(t)))
            << "type " << t;
    }
    EXPECT_EQ(InteriorPool::Made, expected);

    ASSERT_NE(Take(IT::Mine, {4, 2}), nullptr);
    ASSERT_NE(Take(IT::Tri_Wind, {-4, 2}), nullptr);
    Frames(5);
    const std::set<Basic_Wall*> before = Everything();
    // More than the two just taken, so objects from the set-up are in play as well when the run
    // restarts.
    ASSERT_GT(AllUsed(), 2u);

    Restart();
    EXPECT_EQ(InteriorPool::Made, expected) << "no object is made twice";
    EXPECT_EQ(Everything(), before) << "the same objects serve the new run";
    // Awake now is exactly what the new run's set-up placed; the rest sleeps.
    int placed = 0;
    for (int t = 0; t < kTypes; ++t) placed += world().Placed[t];
    // An object left on a used list from the old run would make this sum larger than what the new
    // set-up placed.
    EXPECT_EQ(AllUsed(), static_cast<size_t>(placed));
    for (int t = 0; t < kTypes; ++t) {
        for (Basic_Wall* b : InteriorPool::FreeList(static_cast<IT>(t))) EXPECT_FALSE(b->gameObject()->activeSelf());
        for (Basic_Wall* b : InteriorPool::UsedList(static_cast<IT>(t))) EXPECT_TRUE(b->gameObject()->activeSelf());
    }
}

TEST_F(InteriorPoolTest, AnObjectThatAskedToGoBackAsTheSceneUnloadedStaysWhenPlacedAgain) {
    StartRun(WithWalls());
    ASSERT_GT(Used(IT::Wall), 0u);
    // The requests are made, but the scene goes before a return pass runs.
    WORLD::IsPause = true;
    // Looping over the live list works because a request only marks the object; the list itself
    // changes in the pool's pass, which the pause holds back.
    for (Basic_Wall* b : InteriorPool::UsedList(IT::Wall)) InteriorPool::ReturnObject(b);
    Restart();
    // If the pause outlived the restart, no pass would run in the next frames and the checks below
    // would prove nothing.
    ASSERT_FALSE(WORLD::IsPause);
    // A copy, because an object wrongly taken back would leave the live list and the loop below
    // would never look at it.
    const std::vector<Basic_Wall*> placed = InteriorPool::UsedList(IT::Wall);
    ASSERT_FALSE(placed.empty());
    Frames(2);
    for (Basic_Wall* b : placed) {
        EXPECT_TRUE(b->gameObject()->activeSelf()) << "taken back in its first frame";
        EXPECT_FALSE(b->MustBeReturnedToPool());
    }
}

TEST_F(InteriorPoolTest, AnExhaustedTypePlacesNothingAndChangesNothing) {
    StartQuietRun();
    const size_t n = Free(IT::HexaChest);
    ASSERT_GT(n, 0u);
    // Empties the free list, setting the objects 3 units apart from x = -6: -6, -3, 0 and so on.
    for (size_t i = 0; i < n; ++i) ASSERT_NE(Take(IT::HexaChest, {-6.0f + 3.0f * static_cast<float>(i), 3}), nullptr);
    const std::vector<Basic_Wall*> used = InteriorPool::UsedList(IT::HexaChest);
    const int asked = InteriorPool::Requested[static_cast<int>(IT::HexaChest)];

    EXPECT_EQ(Take(IT::HexaChest, {0, -3}), nullptr);
    EXPECT_EQ(InteriorPool::Requested[static_cast<int>(IT::HexaChest)], asked + 1) << "the request is counted";
    EXPECT_FALSE(world().CreateThisInterior(IT::HexaChest, 0.3f, 0.5f, nullptr, false));
    EXPECT_EQ(InteriorPool::UsedList(IT::HexaChest), used);
    EXPECT_EQ(Free(IT::HexaChest), 0u);
    // GetFree gives a share, not a count: 0 with none left, and 0.5 when one of two is left.
    EXPECT_FLOAT_EQ(InteriorPool::GetFree(static_cast<int>(IT::HexaChest)), 0);
    Frames(3);
    EXPECT_EQ(InteriorPool::UsedList(IT::HexaChest), used);
}

// A scene may give the pool fewer templates or counts than there are types.
struct ShortListCase {
    // How many entries each list gets; 17 is the full length, which brings no message.
    size_t templates, sizes;
};
class ShortLists : public InteriorPoolTest, public ::testing::WithParamInterface<ShortListCase> {};

TEST_P(ShortLists, ArePointedOutAndTheTypesTheyCoverStillWork) {
    const ShortListCase& c = GetParam();
    Debug::SetCapture(true);
    Debug::ClearCaptured();
    SceneManager& sm = SceneManager::Get();
    sm.BeginBuild();
    auto* pool = sm.CreateGameObject("InteriorPool")->AddComponent<InteriorPool>();
    // Both lists are filled before EndBuild and the log is read after it, so the messages must
    // come while the scene is being built.
    for (size_t t = 0; t < c.templates; ++t) pool->m_template.push_back(InteriorTemplates::For(static_cast<int>(t)));
    for (size_t t = 0; t < c.sizes; ++t) pool->m_size.push_back(t < 3 ? 2 : 1);
    sm.EndBuild();
    const std::string log = Debug::Captured();
    Debug::SetCapture(false);
    EXPECT_EQ(log.find("Please set LSize to current object count") != std::string::npos, c.templates != 17);
    EXPECT_EQ(log.find("Please set m_size to current object count") != std::string::npos, c.sizes != 17);

    // Sizes are 2 for the first three types and 1 for the rest. With 3 templates and 17 sizes,
    // going by the longer list would ask for 3 * 2 + 14 * 1 = 20 objects; the shorter one gives 3
    // * 2 = 6.
    EXPECT_EQ(InteriorPool::Made, 6) << "two of each of the three types both lists cover";
    EXPECT_EQ(Free(IT::Mine), 2u);
    EXPECT_EQ(Free(IT::Pulsar), 0u);
    EXPECT_FLOAT_EQ(InteriorPool::GetFree(static_cast<int>(IT::Pulsar)), 0) << "a type with no objects";
    EXPECT_EQ(Take(IT::Pulsar, {1, 1}), nullptr);
    ASSERT_NE(Take(IT::Wall, {1, 1}), nullptr);
    EXPECT_FLOAT_EQ(InteriorPool::GetFree(static_cast<int>(IT::Wall)), 0.5f);
    Frames(2);
}

INSTANTIATE_TEST_SUITE_P(Pool, ShortLists, ::testing::Values(ShortListCase{3, 17}, ShortListCase{17, 3}, ShortListCase{3, 3}));

struct FarCase {
    IT type;
    float distance;  // from the only camera
    bool returned;
};
class FarObjects : public InteriorPoolTest, public ::testing::WithParamInterface<FarCase> {};

TEST_P(FarObjects, GoBackAtThirtyUnitsAndFrozenEnemiesWhenOutOfSight) {
    const FarCase& c = GetParam();
    StartQuietRun();
    Basic_Wall* b = Take(c.type, cameraPos() + Vector2{c.distance, 0});
    ASSERT_NE(b, nullptr);
    // Any 20 frames in a row hold one frame of each test, so the object's own place in the cycle
    // does not matter.
    Frames(21);  // the 30-unit test comes once in 20 frames, the sight test once in 15
    EXPECT_EQ(Asleep(b), c.returned);
    EXPECT_EQ(b->gameObject()->activeSelf(), !c.returned);
}

// The walls at 29.5 and 30.5 bracket the distance limit. At 12 units a wall and a mine stay while
// both enemy types go, which shows that the sight test is for the enemies alone.
INSTANTIATE_TEST_SUITE_P(Pool, FarObjects,
                         ::testing::Values(FarCase{IT::Wall, 12, false}, FarCase{IT::Wall, 29.5f, false},
                                           FarCase{IT::Wall, 30.5f, true}, FarCase{IT::Pulsar, 30.5f, true},
                                           FarCase{IT::Mine, 12, false}, FarCase{IT::Enemy_Wall, 3, false},
                                           FarCase{IT::Enemy_Wall, 12, true}, FarCase{IT::Enemy_RR_Wall, 12, true}));

TEST_F(InteriorPoolTest, AReturnedObjectStaysInPlayUntilTheEndOfThePass) {
    StartQuietRun();
    Basic_Wall* b = Take(IT::Wall, {3, 0});
    ASSERT_NE(b, nullptr);
    InteriorPool::ReturnObject(b);
    EXPECT_TRUE(b->gameObject()->activeSelf());
    EXPECT_EQ(Used(IT::Wall), 1u);
    Frames(1);
    EXPECT_TRUE(Asleep(b));
    // The request is cleared with the return; left set, it would send the object back as soon as
    // it was placed again.
    EXPECT_FALSE(b->MustBeReturnedToPool());
}

// The pool's pass stands still in a pause: a wind does not turn (it follows
// real time) and a wall far out is not taken back until play goes on.
TEST_F(InteriorPoolTest, APauseHoldsEveryObjectWhereItIs) {
    StartQuietRun();
    Basic_Wall* wind = Take(IT::Tri_Wind, cameraPos() + Vector2{3, 0});
    Basic_Wall* far = Take(IT::Wall, cameraPos() + Vector2{40, 0});
    ASSERT_NE(wind, nullptr);
    ASSERT_NE(far, nullptr);
    // A wind with no speed would stand still in play too, and the comparison under pause would
    // mean nothing.
    ASSERT_NE(wind->RotationSpeed, 0);
    const float from = wind->transform()->rotation();
    WORLD::IsPause = true;
    // Long enough for the 30-unit test to fall due twice if the pass were running.
    Frames(41);
    EXPECT_EQ(wind->transform()->rotation(), from);
    EXPECT_FALSE(Asleep(far));
    WORLD::IsPause = false;
    Frames(21);
    EXPECT_NE(wind->transform()->rotation(), from);
    EXPECT_TRUE(Asleep(far));
}

struct TurnCase {
    float timeScale;
};
class Turning : public InteriorPoolTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(Turning, FollowsRealTimeNotGameTime) {
    StartQuietRun();
    auto* wind = Take(IT::Tri_Wind, {3, 0});
    ASSERT_NE(wind, nullptr);
    ASSERT_NE(wind->RotationSpeed, 0);
    // At a scale of 0.5, a wind that followed game time would turn only half its speed in these
    // frames.
    Time::SetTimeScale(GetParam().timeScale);
    const float from = wind->transform()->rotation();
    Frames(60);
    // DeltaAngle takes the shortest signed way round, so a turn from 350 to 20 degrees counts as
    // 30. It holds for turns of less than half a circle.
    const float turned = Mathf::DeltaAngle(from, wind->transform()->rotation());
    EXPECT_NEAR(turned, static_cast<float>(wind->RotationSpeed), 1.0f) << "degrees in one real second";
}

INSTANTIATE_TEST_SUITE_P(Pool, Turning, ::testing::Values(TurnCase{1}, TurnCase{0.5f}));

// A wall's frame is skipped when no staggered check falls on it and the wall
// neither turns, goes nor grows: each of those must still move it on every
// frame between the checks.
TEST_F(InteriorPoolTest, TurningGoingAndGrowingGoOnBetweenTheStaggeredChecks) {
    struct Case {
        const char* what;
        IT type;
        bool growing, going;
        float (*measure)(const Basic_Wall&);
    };
    // These lambdas capture nothing, so they convert to the plain function pointer in the table.
    auto turn = [](const Basic_Wall& b) { return b.transform()->rotation(); };
    auto size = [](const Basic_Wall& b) { return b.transform()->localScale().x; };
    const Case cases[] = {
        {"turning", IT::Tri_Wind, false, false, turn},
        {"going", IT::Wall, false, true, size},
        {"growing", IT::Wall, true, false, size},
    };
    for (const Case& c : cases) {
        StartQuietRun();
        // The flag is up only while the object is taken, which makes it start with its growing
        // animation; the assertion on appearedAnim confirms it.
        WORLD::IsFirstStart = c.growing;
        Basic_Wall* b = Take(c.type, cameraPos() + Vector2{3, 0});
        WORLD::IsFirstStart = false;
        ASSERT_NE(b, nullptr) << c.what;
        ASSERT_EQ(b->appearedAnim(), c.growing) << c.what;
        if (c.going) {
            // With a single life left, one hit is enough to start it going.
            b->MyLives = 1;
            b->HitBySomething();
            Frames(20);  // past the pause before it shrinks
        } else if (c.growing) {
            // Turns the pause in seconds into frames at 60 a second, with two more to be past it:
            // 0.5 s gives 32.
            Frames(static_cast<int>(b->pauseToAppearedAnim() * 60) + 2);
        }
        // Two frames past a check of every kind, so the next frames have none due.
        b->SetFNNum(((2 - WORLD::FrameCount) % 60 + 60) % 60);
        // The phase starts at 2, so three frames stay well short of the next checks at 15 and 20.
        // The measure must change in each one, not just over the three together.
        for (int f = 0; f < 3; ++f) {
            const float before = c.measure(*b);
            Frames(1);
            EXPECT_NE(c.measure(*b), before) << c.what << ", frame " << f;
        }
    }
}

struct DueCase {
    const char* what;
    IT type;
    int phase;  // the object's place in the staggering cycle in the next frame
    bool returned;
};
class DueFrames : public InteriorPoolTest, public ::testing::WithParamInterface<DueCase> {};

// Far from the camera and out of sight, a wall goes back on the frames of the
// 30-unit test (every 20th) and a frozen enemy also on those of the sight test
// (every 15th); on the frames between, however near a check, neither goes.
TEST_P(DueFrames, TheStaggeredChecksFallOnTheirFramesOnly) {
    const DueCase& c = GetParam();
    StartQuietRun();
    Basic_Wall* b = Take(c.type, cameraPos() + Vector2{40, 0});
    ASSERT_NE(b, nullptr);
    Frames(1);
    // Had it gone already, the result below would say nothing about the chosen phase.
    ASSERT_FALSE(Asleep(b)) << c.what;
    // Picks the number that, added to FrameCount, gives the wanted phase modulo 60, the common
    // cycle of 15 and 20. For phase 20 at frame 130: -110 % 60 is -50, plus 60 is 10, and 140 % 60
    // is 20. The added 60 is needed because % keeps the minus sign.
    b->SetFNNum(((c.phase - WORLD::FrameCount) % 60 + 60) % 60);
    Frames(1);
    EXPECT_EQ(Asleep(b), c.returned) << c.what;
}

// Phases 15 and 45 separate the two tests: the wall stays and the frozen enemy goes. Phases such
// as 5, 10, 25 and 35 share a factor with the periods but are multiples of neither, so nothing
// goes there.
INSTANTIATE_TEST_SUITE_P(Pool, DueFrames,
                         ::testing::Values(DueCase{"wall, 20", IT::Wall, 20, true}, DueCase{"wall, 40", IT::Wall, 40, true},
                                           DueCase{"wall, 0", IT::Wall, 0, true}, DueCase{"wall, 15", IT::Wall, 15, false},
                                           DueCase{"wall, 45", IT::Wall, 45, false}, DueCase{"wall, 25", IT::Wall, 25, false},
                                           DueCase{"wall, 10", IT::Wall, 10, false}, DueCase{"wall, 21", IT::Wall, 21, false},
                                           DueCase{"frozen, 15", IT::Enemy_Wall, 15, true},
                                           DueCase{"frozen, 45", IT::Enemy_Wall, 45, true},
                                           DueCase{"frozen, 20", IT::Enemy_Wall, 20, true},
                                           DueCase{"frozen, 5", IT::Enemy_Wall, 5, false},
                                           DueCase{"frozen, 10", IT::Enemy_Wall, 10, false},
                                           DueCase{"frozen, 35", IT::Enemy_Wall, 35, false}));
}  // namespace
