/*
 * Offers runs to the stored table of best runs and checks their rank, the order read back, the
 * handling of damaged JSON and the printed text. Offer returns the place a run took, counted from
 * 1, or 0 when it was not kept.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/BestRuns.h"
#include "progress/ProgressFixture.h"

namespace {

class BestRunsTest : public ProgressTest {
protected:
    // Fills in the fields the order does not depend on. The date is a number in year, month, day
    // order: 20261224 prints as 2026-12-24.
    static BestRuns::Run RunOf(double seconds, int points = 0, std::string replay = "") {
        BestRuns::Run r;
        r.seconds = seconds;
        r.points = points;
        r.date = 20261224;
        r.level = 7;
        r.replay = std::move(replay);
        return r;
    }
    static std::vector<double> Times() {
        std::vector<double> out;
        for (const BestRuns::Run& r : BestRuns::Load()) out.push_back(r.seconds);
        return out;
    }
};

TEST_F(BestRunsTest, KeepsTheTenLongestBestFirst) {
    const double times[] = {30, 90, 12, 45, 200, 61, 8, 150, 75, 33, 19, 120};
    for (double t : times) BestRuns::Offer(RunOf(t));
    // Twelve went in, so the two shortest, 8 and 12, are missing.
    EXPECT_EQ(Times(), (std::vector<double>{200, 150, 120, 90, 75, 61, 45, 33, 30, 19}));
    EXPECT_EQ(BestRuns::Offer(RunOf(5)), 0) << "shorter than the tenth: not kept";
    // Goes in behind 200, 150 and 120, and pushes out the 19.
    EXPECT_EQ(BestRuns::Offer(RunOf(100)), 4);
    EXPECT_EQ(BestRuns::Load().size(), static_cast<size_t>(BestRuns::kKept));
    EXPECT_EQ(Times().back(), 30) << "the shortest left";
}

TEST_F(BestRunsTest, AmongEqualTimesMorePointsFirstAndAnEqualRunComesAfter) {
    BestRuns::Offer(RunOf(50, 10, "a.bin"));
    EXPECT_EQ(BestRuns::Offer(RunOf(50, 30, "b.bin")), 1);
    EXPECT_EQ(BestRuns::Offer(RunOf(50, 10, "c.bin")), 3);
    const std::vector<BestRuns::Run> runs = BestRuns::Load();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].replay, "b.bin");
    EXPECT_EQ(runs[1].replay, "a.bin");
    EXPECT_EQ(runs[2].replay, "c.bin");
    EXPECT_EQ(BestRuns::Replays(), (std::vector<std::string>{"b.bin", "a.bin", "c.bin"}));
}

TEST_F(BestRunsTest, ADamagedTableReadsAsWhatCanBeRead) {
    store().SetString(WORLD::MyPP::BestRuns, "{not json");
    EXPECT_TRUE(BestRuns::Load().empty());
    store().SetString(WORLD::MyPP::BestRuns,
                      R"([{"seconds":"long"},{"seconds":12.5,"level":"high","points":40,"replay":7},7,)"
                      R"({"seconds":-3},{"seconds":99,"date":20261101,"level":30,"run":2,"daily":true}])");
    // The entries with text or -3 for seconds and the bare 7 are dropped. The 12.5 s run stays
    // with defaults for its bad fields, sorted behind the 99.
    const std::vector<BestRuns::Run> runs = BestRuns::Load();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].seconds, 99);
    EXPECT_EQ(runs[0].level, 0) << "a level out of range reads as 0";
    EXPECT_EQ(runs[0].run, 2);
    EXPECT_TRUE(runs[0].daily);
    EXPECT_EQ(runs[1].points, 40);
    EXPECT_EQ(runs[1].replay, "");
    // A good run goes in over what was left.
    EXPECT_EQ(BestRuns::Offer(RunOf(50)), 2);
}

TEST_F(BestRunsTest, TheTableListsEachRunOnALine) {
    BestRuns::Offer(RunOf(83.47, 1234, "/data/replays/x.bin"));
    const std::string text = BestRuns::Table(BestRuns::Load());
    // 83.47 s is cut to tenths, not rounded: 1:23.4.
    EXPECT_NE(text.find("  1:23.4  2026-12-24      7    1234  /data/replays/x.bin (run 1)"), std::string::npos) << text;
    EXPECT_NE(BestRuns::Table({}).find("no runs yet"), std::string::npos);
}

}  // namespace
