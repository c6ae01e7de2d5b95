// The game killed at random moments (SIGKILL: no clean-up of any kind) while it plays and
// totals runs, and while it repairs a damaged store. After every kill the store must be whole,
// hold every score the game reported, and hold each totalling entirely or not at all.
//
// TORIM_KILLS sets the number of kills of the playing phase (default 30, scripts/kill.sh runs
// 200); the repair phase has a third as many. The moments come from a fixed seed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

int Kills() {
    const char* v = std::getenv("TORIM_KILLS");
    const int n = v ? std::atoi(v) : 30;
    return n > 0 ? n : 30;
}

struct Saved {
    bool whole = false;    // quick_check says ok
    int totalScore = 0;
    int runs = 0;          // TRuns of the statistics
    int playSeconds = 0;   // PlayT of the statistics
};

Saved ReadSaved(const fs::path& file) {
    Saved s;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return s;
    }
    auto text = [&](const char* sql) {
        std::string out;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW &&
            sqlite3_column_text(st, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        return out;
    };
    s.whole = text("PRAGMA quick_check") == "ok";
    const std::string score = text("SELECT value FROM kv WHERE key = 'TotalSCORE'");
    s.totalScore = score.empty() ? 0 : std::stoi(score);
    const std::string stats = text("SELECT value FROM kv WHERE key = 'Stats'");
    if (!stats.empty()) {
        const nlohmann::json j = nlohmann::json::parse(stats, nullptr, false);
        if (j.is_object()) {
            s.runs = j.value("TRuns", 0);
            s.playSeconds = j.value("PlayT", 0);
        }
    }
    sqlite3_close(db);
    return s;
}

// Starts the game with stdout into `out`, lets it live `micros`, kills it. False if it had
// already ended by itself. `micros` 0: waits for the game to end.
bool PlayAndKill(const std::vector<std::string>& args, const fs::path& out, useconds_t micros) {
    // A game killed before it opens these must not leave the last game's lines to be read as its own.
    fs::remove(out);
    fs::remove(out.string() + ".log");
    const pid_t child = fork();
    if (child == 0) {
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int log = ::open((out.string() + ".log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(log, 2);
        std::vector<char*> argv;
        std::string binary = TORIM_BINARY;
        argv.push_back(binary.data());
        std::vector<std::string> copy = args;
        for (std::string& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        std::_Exit(127);
    }
    int status = 0;
    if (micros == 0) {  // no kill: plays to the end
        waitpid(child, &status, 0);
        return false;
    }
    usleep(micros);
    const bool alive = kill(child, SIGKILL) == 0;
    waitpid(child, &status, 0);
    return alive && WIFSIGNALED(status);
}

// The summaries the game printed before it died: one per run that was totalled.
std::vector<nlohmann::json> Reported(const fs::path& out) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object()) lines.push_back(j);  // a line cut by the kill is no report
    }
    return lines;
}

// The files beside the store, for a failure's message.
std::string Listing(const fs::path& dir) {
    std::string names;
    for (const auto& e : fs::directory_iterator(dir)) names += " " + e.path().filename().string();
    return names;
}

// Sets the lifetime score back to 0 before it reaches its cap, where it could no longer grow.
void LowerTheScore(const fs::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "UPDATE kv SET value = 0 WHERE key IN ('TotalSCORE', 'SkillPointLevel')", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

std::vector<fs::path> DamagedCopies(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".damaged-") != std::string::npos) found.push_back(e.path());
    return found;
}

// A table of filler whose first page is overwritten: the store's own rows still read.
void DamageOutsideTheEntries(const fs::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=DELETE; DROP TABLE IF EXISTS filler;"
                           "CREATE TABLE filler(id INTEGER PRIMARY KEY, data);"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100)"
                           "  INSERT INTO filler(data) SELECT randomblob(400) FROM n;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    int page = 0, root = 0;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT (SELECT page_size FROM pragma_page_size), rootpage FROM sqlite_master WHERE name = 'filler'",
                       -1, &st, nullptr);
    if (sqlite3_step(st) == SQLITE_ROW) {
        page = sqlite3_column_int(st, 0);
        root = sqlite3_column_int(st, 1);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    ASSERT_GT(root, 1);
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(static_cast<std::streamoff>(root - 1) * page);
    f << std::string(static_cast<size_t>(page), '\xa5');
}

class KillTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("torim-kill-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::vector<std::string> Args(int runs) const {
        return {"--headless", "--runs", std::to_string(runs), "--seconds", "8", "--seed", "4",
                "--data-dir", dir_.string()};
    }
    // The checks after a kill; `before` is what the store held before this game started.
    void Check(const Saved& before, const std::vector<nlohmann::json>& reported, Saved& now, const char* phase) {
        const fs::path db = dir_ / "torim.db";
        if (!fs::exists(db) && before.runs == 0 && before.totalScore == 0) {
            // Killed before it made its store (a slow start on a busy machine): nothing was
            // saved yet, so nothing can be lost, as long as it reported nothing either.
            EXPECT_TRUE(reported.empty()) << phase << ": runs were reported but no store was made";
            now = before;
            return;
        }
        now = ReadSaved(db);
        ASSERT_TRUE(now.whole) << phase << ": the store is damaged or gone:" << Listing(dir_);
        EXPECT_GE(now.totalScore, before.totalScore) << phase << ": the lifetime score went down";
        const int printedRuns = static_cast<int>(reported.size());
        if (printedRuns > 0) {
            EXPECT_GE(now.totalScore, reported.back()["total_score"].get<int>()) << phase << ": a reported score is lost";
        }
        // Each reported run was totalled; one more may have been totalled just before the kill.
        EXPECT_GE(now.runs - before.runs, printedRuns)
            << phase << ": a totalled run is lost; score " << before.totalScore << " -> " << now.totalScore
            << ", runs " << before.runs << " -> " << now.runs << ", reported scores "
            << (printedRuns ? reported.front()["total_score"].get<int>() : -1) << " .. "
            << (printedRuns ? reported.back()["total_score"].get<int>() : -1) << ", files:" << Listing(dir_)
            << "\nthe game said:\n" << GameLog();
        EXPECT_LE(now.runs - before.runs, printedRuns + 1) << phase;
        // Runs of eight seconds always earn time points: a run counted without its points (or the
        // points without the run) is a totalling saved in pieces.
        EXPECT_EQ(now.runs > before.runs, now.totalScore > before.totalScore)
            << phase << ": runs " << before.runs << " -> " << now.runs << ", score " << before.totalScore << " -> "
            << now.totalScore;
        EXPECT_EQ(now.runs > before.runs, now.playSeconds > before.playSeconds) << phase;
    }

    std::string GameLog() const {
        std::ifstream in(dir_ / "out.jsonl.log");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir_;
};

TEST_F(KillTest, NoTotalledScoreIsLostOrHalfSaved) {
    std::mt19937 moments(20261224);
    std::uniform_int_distribution<useconds_t> when(1, 400000);
    Saved before;
    int killed = 0, runs = 0;
    const int kills = Kills();
    for (int k = 0; k < kills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k));
        const fs::path out = dir_ / "out.jsonl";
        if (PlayAndKill(Args(50), out, when(moments))) ++killed;
        Saved now;
        Check(before, Reported(out), now, "playing");
        if (HasFatalFailure()) return;
        if (now.totalScore > 100000) {
            LowerTheScore(dir_ / "torim.db");
            now = ReadSaved(dir_ / "torim.db");
        }
        runs += now.runs - before.runs;
        before = now;
    }
    std::printf("kills: %d of %d games killed while playing; %d runs totalled\n", killed, kills, runs);
    EXPECT_TRUE(DamagedCopies(dir_).empty());
    EXPECT_GT(runs, 0) << "no run was ever totalled: the kills came too early to test anything";
    EXPECT_GT(killed, kills / 2) << "most games ended by themselves before the kill";
}

TEST_F(KillTest, ARepairCutShortLosesNothing) {
    // Some progress first, played to the end.
    PlayAndKill(Args(2), dir_ / "out.jsonl", 0);
    Saved before = ReadSaved(dir_ / "torim.db");
    ASSERT_GT(before.totalScore, 0);

    std::mt19937 moments(17);
    std::uniform_int_distribution<useconds_t> when(1, 40000);  // the repair comes first
    const int kills = std::max(Kills() / 3, 5);
    int cutShort = 0;
    for (int k = 0; k < kills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k));
        DamageOutsideTheEntries(dir_ / "torim.db");
        if (HasFatalFailure()) return;
        const fs::path out = dir_ / "out.jsonl";
        PlayAndKill(Args(1), out, when(moments));
        // The next start finishes what the killed one began; it must find every entry.
        const fs::path rescued = dir_ / "torim.db.rescued";
        Saved now;
        if (fs::exists(rescued)) ++cutShort;
        if (fs::exists(rescued) || !ReadSaved(dir_ / "torim.db").whole) {
            PlayAndKill(Args(1), out, 0);
            now = ReadSaved(dir_ / "torim.db");
            ASSERT_TRUE(now.whole) << "not repaired by the next start:" << Listing(dir_);
            EXPECT_GE(now.totalScore, before.totalScore) << "the repair lost the score";
        } else {
            Check(before, Reported(out), now, "repairing");
        }
        if (HasFatalFailure()) return;
        EXPECT_GE(now.totalScore, before.totalScore);
        before = now;
    }
    std::printf("kills: %d during repairs, %d of them after the rescue was made and before it was in place; "
                "lifetime score %d\n",
                kills,
                cutShort, before.totalScore);
}

}  // namespace
