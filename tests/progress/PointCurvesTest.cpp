/*
 * Checks how a run's counters become points and how points are written as text. The two curves are
 * tested as plain functions with known values; the run tests then set the static counters of
 * Points_Manager directly or through its _Add methods and read the result through the GetPointsFor
 * methods. Those counters are shared by the whole process, so tests that touch them derive from
 * ProgressTest, which resets them around each test. Huge inputs must end at INT_MAX and negative
 * counters at 0.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include "progress/Points_Manager.h"
#include "progress/ProgressFixture.h"
#include "world/WORLD.h"

namespace {

struct CurveCase {
    int count, points, expected;
};
// GoogleTest finds this overload by the argument's type, so it must stay in the namespace of
// CurveCase. Without it a failing case would be listed as raw bytes.
void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.count << " x " << c.points << " -> " << c.expected; }

class PointFormulaCurve : public ::testing::TestWithParam<CurveCase> {};

TEST_P(PointFormulaCurve, GivesTheKnownPoints) {
    const CurveCase& c = GetParam();
    EXPECT_EQ(Points_Manager::PointFormula(c.count, c.points), c.expected) << c.count << " x " << c.points;
}

// The finite examples fit count x points x 1.07^count, rounded to the nearest whole number: 3 x 50
// x 1.225 = 183.76 gives 184, and 2 x 1000 x 1.1449 = 2289.8 gives 2290. The last three cases lie
// far beyond int and must saturate.
INSTANTIATE_TEST_SUITE_P(Examples, PointFormulaCurve,
                         ::testing::Values(CurveCase{0, 50, 0}, CurveCase{1, 50, 54}, CurveCase{2, 50, 114},
                                           CurveCase{3, 50, 184}, CurveCase{10, 50, 984}, CurveCase{1, 1000, 1070},
                                           CurveCase{2, 1000, 2290},
                                           // The 32-bit product count x points would wrap here.
                                           CurveCase{300, 10000000, INT_MAX}, CurveCase{1000, 50, INT_MAX},
                                           CurveCase{INT_MAX, 1000, INT_MAX}));

class PointTimeFormulaCurve : public ::testing::TestWithParam<CurveCase> {};

TEST_P(PointTimeFormulaCurve, GivesTheKnownPoints) {
    const CurveCase& c = GetParam();
    EXPECT_EQ(Points_Manager::PointTimeFormula(c.count, c.points), c.expected) << c.count << " s";
}

// The middle examples fit seconds x points with 4 % growth for every ten seconds: 60 x 10 x 1.04^6
// = 759.2 gives 759, and 300 x 10 x 1.04^30 = 9730.2 gives 9730. At 250000000 s even the plain
// product with 10 exceeds int.
INSTANTIATE_TEST_SUITE_P(Examples, PointTimeFormulaCurve,
                         ::testing::Values(CurveCase{0, 10, 0}, CurveCase{60, 10, 759}, CurveCase{300, 10, 9730},
                                           CurveCase{INT_MAX, 10, INT_MAX}, CurveCase{250000000, 10, INT_MAX}));

// The time curve grows with the run and never wraps into negative points,
// however long the run.
TEST(PointTimeFormula, NeverFallsAsTheRunGrows) {
    int previous = 0;
    // Steps of about one half cover the whole int range in few calls: 1, 2, 4, 7, 11 and so on.
    // The counter is 64 bits wide because seconds * 3 would overflow an int before the loop ends.
    for (int64_t seconds = 1; seconds < INT_MAX; seconds = seconds * 3 / 2 + 1) {
        const int p = Points_Manager::PointTimeFormula(static_cast<int>(seconds), 10);
        ASSERT_GE(p, previous) << seconds << " s";
        previous = p;
    }
    EXPECT_EQ(previous, INT_MAX);
}

class RunPoints : public ProgressTest {};

TEST_F(RunPoints, TimeIsCutToWholeSeconds) {
    Points_Manager::TotalTime = 60.99f;
    EXPECT_EQ(Points_Manager::GetPointsForTime(), 759);
    Points_Manager::TotalTime = 0.99f;
    EXPECT_EQ(Points_Manager::GetPointsForTime(), 0);
    // Converting a float this large straight to int is undefined in C++, so the value has to be
    // limited before the cast.
    Points_Manager::TotalTime = 1e12f;  // a run left going for ever
    EXPECT_EQ(Points_Manager::GetPointsForTime(), INT_MAX);
}

// The curve is steeper than linear, so where the counts are summed matters. Three of one kind give
// 184, but one each of three kinds gives 3 x 54 = 162; adding the counts first would give 184 for
// both.
TEST_F(RunPoints, EachPowerUpKindIsScoredByItself) {
    Points_Manager::PowerUPsPoints[2] = 3;
    EXPECT_EQ(Points_Manager::GetPointsForPowerUPs(), 184);
    Points_Manager::PowerUPsPoints[2] = 1;
    Points_Manager::PowerUPsPoints[0] = 1;
    Points_Manager::PowerUPsPoints[5] = 1;
    EXPECT_EQ(Points_Manager::GetPointsForPowerUPs(), 3 * 54);
}

TEST_F(RunPoints, BossesAreWorthAThousandEach) {
    Points_Manager::BOSSPoints[0] = 1;
    Points_Manager::BOSSPoints[6] = 2;
    // One boss of type 0 and two of type 6 go through the curve separately. Type 6 is also the
    // last valid index.
    EXPECT_EQ(Points_Manager::GetPointsForBOSS(), 1070 + 2290);
}

TEST_F(RunPoints, SumsOfHugeCountsSaturate) {
    // Each kind alone already reaches INT_MAX, so the addition over the kinds has to saturate too,
    // not just the formula.
    for (int& n : Points_Manager::BOSSPoints) n = 1000000;
    EXPECT_EQ(Points_Manager::GetPointsForBOSS(), INT_MAX);
    for (int& n : Points_Manager::PowerUPsPoints) n = 1000000;
    EXPECT_EQ(Points_Manager::GetPointsForPowerUPs(), INT_MAX);
}

// Ties a counter to the method that scores it and to a piece of the log text expected when the
// counter is negative. The pointer lets one test body write to a plain counter or to one array
// element.
struct NegativeCase {
    const char* logLine;
    int* counter;
    int (*points)();
};
void PrintTo(const NegativeCase& c, std::ostream* os) { *os << c.logLine; }

class NegativeCounter : public ProgressTest, public ::testing::WithParamInterface<NegativeCase> {};

TEST_P(NegativeCounter, CountsAsZeroAndIsSetToZero) {
    const NegativeCase& c = GetParam();
    *c.counter = -4;
    // The getter does the repair, so it must be called before the counter is read back.
    EXPECT_EQ(c.points(), 0);
    EXPECT_EQ(*c.counter, 0);
    EXPECT_TRUE(Logged(c.logLine)) << Debug::Captured();
}

INSTANTIATE_TEST_SUITE_P(
    Counters, NegativeCounter,
    ::testing::Values(NegativeCase{"if (Enemy_minePoints < 0)", &Points_Manager::Enemy_minePoints, &Points_Manager::GetPointsForEnemy_mine},
                      NegativeCase{"PowerUPsPoints[i] < 0", &Points_Manager::PowerUPsPoints[4], &Points_Manager::GetPointsForPowerUPs},
                      NegativeCase{"BOSSPoints[i] < 0", &Points_Manager::BOSSPoints[3], &Points_Manager::GetPointsForBOSS}));

TEST_F(RunPoints, CountersFreezeOnceTheRunIsOver) {
    Points_Manager::Enemy_minePoints_Add();
    Points_Manager::PowerUPsPoints_Add(1);
    Points_Manager::BOSSPoints_Add(2);
    Points_Manager::ChallengesPoints_Add(100);
    // From here the three counters must ignore further additions, while challenge points still add
    // up: 100 + 150 = 250.
    WORLD::IsGameOver = true;
    Points_Manager::Enemy_minePoints_Add();
    Points_Manager::PowerUPsPoints_Add(1);
    Points_Manager::BOSSPoints_Add(2);
    Points_Manager::ChallengesPoints_Add(150);  // rewards are paid after the run
    EXPECT_EQ(Points_Manager::Enemy_minePoints, 1);
    EXPECT_EQ(Points_Manager::PowerUPsPoints[1], 1);
    EXPECT_EQ(Points_Manager::BOSSPoints[2], 1);
    EXPECT_EQ(Points_Manager::ChallengesPoints, 250);
}

TEST_F(RunPoints, KindsOutOfRangeAreRefused) {
    // Valid kinds are 0 to 5 for power-ups and 0 to 6 for bosses, so 6 and 7 are the first indexes
    // past the arrays. Writing there would damage other memory, which is why the call is refused
    // and logged.
    Points_Manager::PowerUPsPoints_Add(6);
    Points_Manager::PowerUPsPoints_Add(-1);
    Points_Manager::BOSSPoints_Add(7);
    for (int n : Points_Manager::PowerUPsPoints) EXPECT_EQ(n, 0);
    for (int n : Points_Manager::BOSSPoints) EXPECT_EQ(n, 0);
    EXPECT_TRUE(Logged("no power-up kind 6"));
    EXPECT_TRUE(Logged("no boss type 7"));
}

TEST_F(RunPoints, ANewRunStartsFromNothing) {
    Points_Manager::TotalTime = 30;
    Points_Manager::Enemy_minePoints = 2;
    Points_Manager::PowerUPsPoints[0] = 1;
    Points_Manager::BOSSPoints[1] = 1;
    Points_Manager::ChallengesPoints = 100;
    Points_Manager::StartRun();
    EXPECT_EQ(Points_Manager::TotalTime, 0);
    EXPECT_EQ(Points_Manager::GetPointsForEnemy_mine() + Points_Manager::GetPointsForPowerUPs() +
                  Points_Manager::GetPointsForBOSS() + Points_Manager::ChallengesPoints,
              0);
}

struct FormatCase {
    int value;
    const char* text;
};
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.value << " -> \"" << c.text << "\""; }

class PointsPattern : public ::testing::TestWithParam<FormatCase> {};

TEST_P(PointsPattern, PutsABlankBeforeTheLastThreeDigits) {
    EXPECT_EQ(Points_Manager::FormatPoints(GetParam().value), GetParam().text);
}

// The text is split once, so 1234567 keeps four digits together in front. The sign does not count
// as a digit: -5 gets no blank. INT_MIN is listed because its positive value does not fit an int,
// so simply negating it would overflow.
INSTANTIATE_TEST_SUITE_P(Values, PointsPattern,
                         ::testing::Values(FormatCase{0, "0"}, FormatCase{7, "7"}, FormatCase{999, "999"},
                                           FormatCase{1000, "1 000"}, FormatCase{12345, "12 345"},
                                           FormatCase{150000, "150 000"}, FormatCase{1234567, "1234 567"},
                                           FormatCase{-1234, "-1 234"}, FormatCase{-5, "-5"},
                                           FormatCase{INT_MIN, "-2147483 648"}));

}  // namespace
