/*
 * Checks the lifetime statistics: a record of eight whole numbers kept in memory and stored as one
 * JSON text under "Stats". Init reads that text once per process, Add and Set change the copy in
 * memory, and SaveStats writes it back. Most tests plant a text with Stored, act on it, and
 * compare the whole record as JSON, so a change to a wrong field shows up as well. Damaged texts
 * must give an all-zero record, out-of-range numbers are clamped, and unknown ids are refused with
 * a log line.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/core/ClassState.h"
#include "progress/ProgressFixture.h"
#include "progress/Stats_Manager.h"
#include "world/WORLD.h"

namespace {

class Stats : public ProgressTest {
protected:
    // The record as a new process finds it under "Stats".
    static void Stored(const std::string& text) {
        // The order matters: the text is in the store first, then the reset forgets the record and
        // the fact that it was read, and only then does Init read again. Without the reset Init
        // would keep what is in memory.
        store().SetString("Stats", text);
        ResetAllClassState();
        Stats_Manager::Init();
    }
    static std::string Text() { return Stats_Manager::ToJson(Stats_Manager::Get()); }
};

TEST_F(Stats, AreStoredAsCompactJsonInFieldOrder) {
    // The keys come in reverse order and the values all differ, so a swapped field or an output
    // that follows the input order would fail.
    Stored(R"({"ChallC":1,"BossD":0,"HLost":9,"HColl":2,"PUColl":4,"TRuns":3,"MRunT":41,"PlayT":125})");
    Stats_Manager::SaveStats();
    EXPECT_EQ(store().GetString("Stats"),
              R"({"PlayT":125,"MRunT":41,"TRuns":3,"PUColl":4,"HColl":2,"HLost":9,"BossD":0,"ChallC":1})");
}

TEST_F(Stats, EachCounterHasItsOwnId) {
    // The event counters go up by one without a value, the two times take an amount, and ChallC is
    // set outright. HLost is added twice so that its count differs from its neighbours.
    for (const char* id : {"HLost", "PUColl", "BossD", "TRuns", "HColl"}) Stats_Manager::Add(id);
    Stats_Manager::Add("HLost");
    Stats_Manager::Add("PlayT", 125);
    Stats_Manager::Add("MRunT", 41);
    Stats_Manager::Set("ChallC", 6);
    EXPECT_EQ(Text(), R"({"PlayT":125,"MRunT":41,"TRuns":1,"PUColl":1,"HColl":1,"HLost":2,"BossD":1,"ChallC":6})");
}

// A lambda without captures converts to this plain function pointer, which lets the table hold a
// different refused call per case.
struct RefusedCase {
    const char* what;
    void (*call)();
};

class RefusedId : public Stats, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedId, IsLoggedAndChangesNothing) {
    const std::string before = Text();
    GetParam().call();
    EXPECT_EQ(Text(), before);
    EXPECT_TRUE(Logged("None Stat")) << GetParam().what;
}

// An id is tied to its way of being changed: a known id used through the wrong overload is refused
// just like an unknown one.
INSTANTIATE_TEST_SUITE_P(
    Ids, RefusedId,
    ::testing::Values(RefusedCase{"Add ChallC", [] { Stats_Manager::Add("ChallC"); }},
                      RefusedCase{"Add PlayT without a value", [] { Stats_Manager::Add("PlayT"); }},
                      RefusedCase{"Add TRuns with a value", [] { Stats_Manager::Add("TRuns", 5); }},
                      RefusedCase{"Set PlayT", [] { Stats_Manager::Set("PlayT", 5); }},
                      RefusedCase{"ids are case-sensitive", [] { Stats_Manager::Add("hlost"); }},
                      RefusedCase{"ToString of nothing", [] { EXPECT_EQ(Stats_Manager::ToString("Nope"), ""); }}));

TEST_F(Stats, TimesAreShownAsTimes) {
    Stats_Manager::Add("MRunT", 75);
    Stats_Manager::Add("PlayT", 3725);
    Stats_Manager::Add("TRuns");
    EXPECT_EQ(Stats_Manager::ToString("MRunT"), WORLD::TimeToString(75));
    // Guards the comparison above: it would also hold if both sides were the bare number.
    EXPECT_NE(Stats_Manager::ToString("MRunT"), "75");
    EXPECT_EQ(Stats_Manager::ToString("PlayT"), WORLD::TimeToString(3725));
    EXPECT_EQ(Stats_Manager::ToString("TRuns"), "1");
}

TEST_F(Stats, ReadingToleratesMissingAndUnknownKeys) {
    // MRunT and others are absent and read as 0, while the unknown Coins is dropped when the
    // record is written again.
    Stored(R"({"PlayT":125,"TRuns":3,"Coins":77,"HLost":9})");
    EXPECT_EQ(Text(), R"({"PlayT":125,"MRunT":0,"TRuns":3,"PUColl":0,"HColl":0,"HLost":9,"BossD":0,"ChallC":0})");
    EXPECT_FALSE(Logged("Stats FromJson Error"));
}

TEST_F(Stats, AnEmptyTextMeansNoStatisticsYet) {
    // Empty text is not valid JSON, but it is what ResetStats leaves behind, so it must not be
    // logged as an error.
    Stored("");
    EXPECT_EQ(Text(), Stats_Manager::ToJson(StatsS{}));
    EXPECT_FALSE(Logged("Stats FromJson Error"));
}

// A damaged record is never half applied: every field stays 0.
class MalformedRecord : public Stats, public ::testing::WithParamInterface<const char*> {};

TEST_P(MalformedRecord, LeavesEveryFieldZero) {
    Stored(GetParam());
    EXPECT_EQ(Text(), Stats_Manager::ToJson(StatsS{}));
    EXPECT_TRUE(Logged("Stats FromJson Error: ")) << GetParam();
}

// The texts fail in three ways: broken syntax, valid JSON that is not an object, and an object
// with a field that is not a whole number. In the last group PlayT comes first and is valid, so a
// reader that assigned fields as it went would leave 125 behind.
INSTANTIATE_TEST_SUITE_P(Texts, MalformedRecord,
                         ::testing::Values("{", "not json", R"({"PlayT":125,"MRunT":)", "[1,2,3]", "null", "42",
                                           R"("PlayT")", R"({"PlayT":125,"TRuns":"three"})",
                                           R"({"PlayT":125,"MRunT":41.5})", R"({"PlayT":125,"HLost":[9]})",
                                           R"({"PlayT":125,"BossD":null})", R"({"PlayT":125,"ChallC":true})"));

TEST_F(Stats, OutOfRangeValuesAreClamped) {
    // 18446744073709551615 is the largest unsigned 64-bit value. Read as signed it would become -1
    // and be clamped to 0 instead of INT_MAX. HLost is in range and must be kept and stay out of
    // the log line.
    Stored(R"({"PlayT":-40,"MRunT":99999999999,"TRuns":18446744073709551615,"HLost":7})");
    EXPECT_EQ(Stats_Manager::Get().PlayT, 0);
    EXPECT_EQ(Stats_Manager::Get().MRunT, INT_MAX);
    EXPECT_EQ(Stats_Manager::Get().TRuns, INT_MAX);
    EXPECT_EQ(Stats_Manager::Get().HLost, 7);
    EXPECT_TRUE(Logged("out-of-range values clamped: PlayT, MRunT, TRuns")) << Debug::Captured();
}

TEST_F(Stats, CountersStopAtTheTopInsteadOfWrapping) {
    Stored(R"({"PlayT":2147483600,"HLost":2147483647})");
    // 2147483600 + 100 is 53 above INT_MAX, so the sum has to be limited before it is stored in an
    // int.
    Stats_Manager::Add("PlayT", 100);
    Stats_Manager::Add("HLost");
    EXPECT_EQ(Stats_Manager::Get().PlayT, INT_MAX);
    EXPECT_EQ(Stats_Manager::Get().HLost, INT_MAX);
}

TEST_F(Stats, AreReadOncePerProcess) {
    Stored(R"({"TRuns":3})");
    Stats_Manager::Add("TRuns");
    store().SetString("Stats", R"({"TRuns":50})");
    Stats_Manager::Init();
    EXPECT_EQ(Stats_Manager::Get().TRuns, 4) << "later starts keep what is in memory";
}

TEST_F(Stats, ResetClearsTheRecordForTheNextProcess) {
    Stored(R"({"PlayT":125,"TRuns":3})");
    Stats_Manager::ResetStats();
    // The key stays with an empty text; it is not removed.
    EXPECT_TRUE(store().HasKey("Stats"));
    EXPECT_EQ(store().GetString("Stats"), "");
    EXPECT_EQ(Text(), Stats_Manager::ToJson(StatsS{}));
    ResetAllClassState();
    Stats_Manager::Init();
    EXPECT_EQ(Stats_Manager::Get().TRuns, 0);
    EXPECT_FALSE(Logged("Stats FromJson Error"));
}

}  // namespace
