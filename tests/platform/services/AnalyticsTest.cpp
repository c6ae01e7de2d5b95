/*
 * Exercises the usage log, which writes one JSON object per line to a file and keeps recent lines
 * in memory. Analytics is reached through static calls, so its state is shared by the tests, and
 * the fixture opens and resets it around each one. A test opens a folder, or memory mode with an
 * empty path, records events, then compares the file's lines, Recorded() and the captured debug
 * log. The failure cases cover a torn last line, an unusable folder and bytes that are not UTF-8.
 */
#include "platform/services/Analytics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::SetCapture(true);
        Debug::ClearCaptured();
        // The process id and test name keep runs that go on side by side out of each other's
        // folder.
        folder_ = fs::temp_directory_path() /
                  ("torim-analytics-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        // Switches to memory mode before the folder goes, so that the shared state no longer
        // refers to a file in it.
        Analytics::Open({});
        fs::remove_all(folder_);
        Debug::SetCapture(false);
    }
    fs::path file() const { return folder_ / "usage-events.jsonl"; }
    std::vector<std::string> Lines() const {
        std::ifstream in(file());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // The raw file contents, shown in failure messages where the split into lines is itself in
    // doubt.
    std::string Bytes() const {
        std::ifstream in(file(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path folder_;
};

TEST_F(AnalyticsTest, WritesOneJsonObjectALine) {
    Analytics::Open(folder_);
    Analytics::ScreenVisit("SettingsScreen");
    Analytics::LevelStart(3);
    Analytics::CustomEvent("MaxTotalTime", {{"MaxTotalTime", 60}});
    Analytics::CustomEvent("GameFinal");
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 4u) << Bytes();
    std::vector<nlohmann::json> events;
    for (const std::string& l : lines) {
        // With exceptions turned off, a bad line parses to a discarded value, which the is_object
        // check below reports along with the line.
        const nlohmann::json j = nlohmann::json::parse(l, nullptr, false);
        ASSERT_TRUE(j.is_object()) << l;
        ASSERT_TRUE(j["time"].is_string()) << l;
        // Ten characters of date, the T, twelve of time with milliseconds and the Z make 24.
        EXPECT_EQ(j["time"].get<std::string>().size(), 24u) << "yyyy-mm-ddThh:mm:ss.mmmZ: " << l;
        EXPECT_EQ(j["time"].get<std::string>().back(), 'Z');
        events.push_back(j);
    }
    EXPECT_EQ(events[0]["event"], "screen");
    EXPECT_EQ(events[0]["name"], "SettingsScreen");
    EXPECT_EQ(events[1]["event"], "level_start");
    EXPECT_EQ(events[1]["level"], 3);
    EXPECT_EQ(events[2]["event"], "custom");
    EXPECT_EQ(events[2]["name"], "MaxTotalTime");
    EXPECT_EQ(events[2]["values"], (nlohmann::json{{"MaxTotalTime", 60}})) << "a number is written as a number";
    EXPECT_FALSE(events[3].contains("values")) << "an event without values has none";
    EXPECT_EQ(Analytics::Recorded(), lines);
}

TEST_F(AnalyticsTest, AppendsAcrossSessions) {
    Analytics::Open(folder_);
    Analytics::LevelStart(1);
    Analytics::Close();
    Analytics::Open(folder_);
    Analytics::LevelStart(2);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"level\":1"), std::string::npos);
    EXPECT_NE(lines[1].find("\"level\":2"), std::string::npos);
    // The file holds both sessions, while reopening starts the in-memory list afresh.
    EXPECT_EQ(Analytics::Recorded().size(), 1u) << "the memory holds this session's lines";
}

TEST_F(AnalyticsTest, ALineCutOffByACrashDoesNotSwallowTheNext) {
    {
        // Leaves one whole line and one cut off in mid-string, with no newline at its end.
        std::ofstream out(file(), std::ios::binary);
        out << R"({"time":"2024-01-01T00:00:00.000Z","event":"level_start","level":1})" << "\n"
            << R"({"time":"2024-01-01T00:00:0)";
    }
    Analytics::Open(folder_);
    Analytics::LevelStart(2);
    const std::vector<std::string> lines = Lines();
    // The torn line has to be ended before the new event is added. Without that, the event would
    // be glued to the fragment, giving two lines and losing the event.
    ASSERT_EQ(lines.size(), 3u) << Bytes();
    EXPECT_TRUE(nlohmann::json::parse(lines[2], nullptr, false).is_object()) << lines[2];
}

TEST_F(AnalyticsTest, AFolderThatCannotBeWrittenIsReportedOnceAndPlayGoesOn) {
    // A regular file used as a folder makes opening fail whatever rights the test runs with.
    const fs::path notAFolder = folder_ / "plain-file";
    std::ofstream(notAFolder) << "x";
    Analytics::Open(notAFolder);
    for (int i = 0; i < 3; ++i) Analytics::LevelStart(i);
    Analytics::CustomEvent("BossDefeated", {{"Boss", "2"}});
    const std::string log = Debug::Captured();
    const size_t first = log.find("Analytics: cannot open");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("Analytics:", first + 1), std::string::npos) << "one line, not one per event: " << log;
    // Three level starts and one custom event: all four are still recorded in memory although no
    // file could be opened.
    EXPECT_EQ(Analytics::Recorded().size(), 4u);
    EXPECT_TRUE(Analytics::FilePath().empty());
}

TEST_F(AnalyticsTest, MemoryModeWritesNothing) {
    Analytics::Open({});
    Analytics::ScreenVisit("Gallery");
    ASSERT_EQ(Analytics::Recorded().size(), 1u);
    EXPECT_NE(Analytics::Recorded()[0].find(R"("event":"screen","name":"Gallery")"), std::string::npos);
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_TRUE(Debug::Captured().empty()) << Debug::Captured();
}

TEST_F(AnalyticsTest, TextThatIsNotUtf8IsStillWritten) {
    Analytics::Open(folder_);
    // 0xff and 0xfe never occur in UTF-8, and 0xc3 needs a following byte. The name, a key and a
    // value are each spoiled, since a strict JSON dump would throw on any of them.
    Analytics::CustomEvent("Bad\xff", {{"k\xfe", "v\xc3"}});
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(nlohmann::json::parse(lines[0], nullptr, false).is_object()) << lines[0];
}

TEST_F(AnalyticsTest, MemoryKeepsOnlyTheMostRecentLines) {
    Analytics::Open({});
    for (size_t i = 0; i < Analytics::MaxKeptLines + 5; ++i) Analytics::LevelStart(static_cast<int>(i));
    ASSERT_EQ(Analytics::Recorded().size(), Analytics::MaxKeptLines);
    // Levels run from 0 to MaxKeptLines + 4, so the five oldest, 0 to 4, are dropped and 5 is in
    // front. The closing brace keeps the search from matching 50.
    EXPECT_NE(Analytics::Recorded().front().find("\"level\":5}"), std::string::npos) << Analytics::Recorded().front();
}

TEST_F(AnalyticsTest, ValuesKeepTheirType) {
    Analytics::Open({});
    // 1 << 40 does not fit in 32 bits, so it shows that wide integers are not narrowed on the way.
    Analytics::CustomEvent("Mixed", {{"count", 7}, {"big", int64_t{1} << 40}, {"ratio", 0.5}, {"state", "Rate"},
                                     {"broken", std::nan("")}});
    const nlohmann::json j = nlohmann::json::parse(Analytics::Recorded().back());
    EXPECT_TRUE(j["values"]["count"].is_number_integer());
    EXPECT_EQ(j["values"]["count"], 7);
    EXPECT_EQ(j["values"]["big"], int64_t{1} << 40);
    EXPECT_TRUE(j["values"]["ratio"].is_number_float());
    EXPECT_EQ(j["values"]["state"], "Rate");
    EXPECT_TRUE(j["values"]["broken"].is_null()) << "JSON has no NaN";
}

}  // namespace
