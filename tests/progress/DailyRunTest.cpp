/*
 * Pins the seed of a day, checks that beginning a daily run reseeds the shared random generator,
 * and checks the stored best time of each day. A run becomes daily when Asked is set before
 * BeginRun, stays daily over a restart, and is an ordinary run again after LeaveRuns.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "progress/DailyRun.h"
#include "progress/ProgressFixture.h"

namespace {

class DailyRunTest : public ProgressTest {};

// Every player's game must agree on a day's seed, whatever build they play.
TEST_F(DailyRunTest, ADaysSeedIsFixed) {
    EXPECT_EQ(DailyRun::SeedFor(20261224), 11580225169425912344ull);
    EXPECT_NE(DailyRun::SeedFor(20261225), DailyRun::SeedFor(20261224));
    EXPECT_NE(DailyRun::SeedFor(20271224), DailyRun::SeedFor(20261224));
}

TEST_F(DailyRunTest, ADailyRunAndItsRestartDrawFromTheDaysSeed) {
    DailyRun::Today = 20260301;
    Random day(DailyRun::SeedFor(20260301));
    const uint32_t first = day.NextU32();
    // The second start does not set Asked again, yet it must replay the same stream as the first.
    for (int start = 0; start < 2; ++start) {
        if (start == 0) DailyRun::Asked = true;
        Random::Global().NextU32();  // whatever was drawn before
        DailyRun::BeginRun();
        EXPECT_TRUE(DailyRun::ThisRun);
        EXPECT_EQ(Random::Global().NextU32(), first) << "start " << start;
    }
    DailyRun::LeaveRuns();
    Random::Global().Seed(5);
    const uint32_t plain = Random(5).NextU32();
    DailyRun::BeginRun();
    EXPECT_FALSE(DailyRun::ThisRun);
    EXPECT_EQ(Random::Global().NextU32(), plain) << "another run keeps the stream it had";
}

TEST_F(DailyRunTest, KeepsEachDaysBestForTheLatestDays) {
    EXPECT_TRUE(DailyRun::NoteTime(20261224, 40));
    EXPECT_FALSE(DailyRun::NoteTime(20261224, 30));
    EXPECT_TRUE(DailyRun::NoteTime(20261224, 55.5));
    EXPECT_TRUE(DailyRun::NoteTime(20261223, 10));
    EXPECT_EQ(DailyRun::BestOn(20261224), 55.5);
    EXPECT_EQ(DailyRun::BestOn(20261223), 10);
    EXPECT_EQ(DailyRun::BestOn(20261222), 0);
    // These newer days fill the table exactly: those of 2026 drop out, while the first new one,
    // with its time of 1, still fits.
    for (int d = 1; d <= DailyRun::kDaysKept; ++d) DailyRun::NoteTime(20270000 + d, d);
    EXPECT_EQ(DailyRun::BestOn(20261224), 0) << "the oldest days went";
    EXPECT_EQ(DailyRun::BestOn(20270001), 1);
    // An array is not the record's shape. It reads as no best times at all, and a new time can
    // still be noted over it.
    store().SetString(WORLD::MyPP::DailyBest, "[1,2]");
    EXPECT_EQ(DailyRun::BestOn(20270001), 0);
    EXPECT_TRUE(DailyRun::NoteTime(20270001, 3));
}

}  // namespace
