/*
 * Tests the SQLite-backed key-value store, and the code that picks and locks the data folder. Most
 * store tests follow one path: prepare a file through the store, with raw SQL or as plain bytes,
 * open it, check the values, then close and reopen to see what really reached the disk. Child
 * processes stand in for crashes, hangs and full disks, because those would take the test runner
 * with them. Damaged files are expected to be kept beside the fresh one, and a store that cannot
 * save is expected to go on working from memory. The folder tests change the environment and
 * working directory and put both back.
 */
#include "platform/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs SQL straight against a file, to build the files a store has to cope with.
void Sql(const fs::path& file, const std::string& script) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, script.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << "\n in: " << script;
    // SQLite allocates the message and the caller must free it; freeing null is allowed, so
    // success needs no separate path.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Returns the first column of the first row as text. A failed open, a failed query, no row and a
// NULL all give an empty string, so callers compare with something non-empty. Opening read-only
// keeps a check from creating or changing the file.
std::string QueryText(const fs::path& file, const std::string& query) {
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, query.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(s, 0);
            result = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(s);
    }
    // Needed even when the open failed, since SQLite usually hands back a handle in that case too.
    sqlite3_close(db);
    return result;
}

// The value column has no declared type, so SQLite stores whatever kind of value it is given. In
// the type column of the planted rows, 1 is int, 2 is float and 3 is string; 9 is used as a code
// the store does not know.
constexpr const char* kSchema = "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);";

// Gives each test an empty folder of its own and the path of a database in it that does not exist
// yet.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        // Test name, process id and counter together keep repeated and parallel runs apart.
        root_ = fs::temp_directory_path() / ("torim-storage-" + name + "-" + std::to_string(getpid()) + "-" +
                                             std::to_string(counter++));
        fs::remove_all(root_);
        fs::create_directories(root_);
        file_ = root_ / "prefs.db";
    }
    void TearDown() override {
        // The error_code overload does not throw, so a failed clean-up does not turn into a test
        // failure.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // The main files of damaged copies beside `file`, without their -wal/-shm/-journal.
    std::vector<fs::path> DamagedCopies(const fs::path& file) const {
        std::vector<fs::path> found;
        const std::string prefix = file.filename().string() + ".damaged-";
        for (const auto& entry : fs::directory_iterator(file.parent_path())) {
            const std::string name = entry.path().filename().string();
            // Matches on the prefix alone, because the rest is a time stamp and two copies made in
            // the same second need differing names.
            if (name.rfind(prefix, 0) != 0) continue;
            if (name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal")) continue;
            found.push_back(entry.path());
        }
        return found;
    }

    // A store holding the kv rows `insertRows` and a table of 200 scores whose
    // root page is then overwritten: damage outside the kv table.
    void WriteWithDamagedScores(const std::string& insertRows) const {
        Sql(file_, std::string(kSchema) + insertRows +
                       "CREATE TABLE scores(id INTEGER PRIMARY KEY, data);"
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)"
                       "  INSERT INTO scores(data) SELECT randomblob(500) FROM n;");
        // The damage is placed by page: SQLite numbers pages from 1, so with 4096-byte pages a
        // root page of 3 starts at byte 8192.
        const int page = std::stoi(QueryText(file_, "PRAGMA page_size"));
        const int root = std::stoi(QueryText(file_, "SELECT rootpage FROM sqlite_master WHERE name = 'scores'"));
        // Opening for both input and output keeps the existing bytes; output alone would truncate
        // the file.
        std::fstream f(file_, std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(static_cast<std::streamoff>(root - 1) * page);
        f << std::string(static_cast<size_t>(page), '\xa5');
    }

    fs::path root_;
    fs::path file_;
};

using KeyValueStoreTest = StorageTest;

TEST_F(KeyValueStoreTest, ValuesSurviveCloseAndReopen) {
    const std::vector<std::pair<std::string, int>> ints = {
        {"zero", 0}, {"negative", -1}, {"min", INT_MIN}, {"max", INT_MAX}};
    // Covers a fraction binary cannot hold exactly, the smallest denormal float and the largest
    // finite one.
    const std::vector<std::pair<std::string, float>> floats = {
        {"tenth", 0.1f}, {"tiny", 1e-45f}, {"huge", FLT_MAX}, {"negative", -1234.5678f}};
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"name", "Ada"},
        {"unicode", "\xc3\xbc\xc3\xb1\xc3\xaf \xe2\x9c\x93"},
        {"inner nul", std::string("a\0b", 3)},
        {"long", std::string(100000, 'x')}};
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file_));
        for (const auto& [key, value] : ints) store.SetInt("i." + key, value);
        for (const auto& [key, value] : floats) store.SetFloat("f." + key, value);
        for (const auto& [key, value] : strings) store.SetString("s." + key, value);
        store.SetInt("deleted", 1);
        store.DeleteKey("deleted");
        store.Close();
        // A closed store holds no entries, even though they are still in the file.
        EXPECT_FALSE(store.HasKey("i.max"));
    }
    KeyValueStore store;
    ASSERT_TRUE(store.Open(file_));
    for (const auto& [key, value] : ints) EXPECT_EQ(store.GetInt("i." + key, 99), value) << key;
    // Compared exactly, because SQLite keeps reals as doubles and a float goes to double and back
    // without loss.
    for (const auto& [key, value] : floats) EXPECT_EQ(store.GetFloat("f." + key, 99), value) << key;
    for (const auto& [key, value] : strings) EXPECT_EQ(store.GetString("s." + key, "?"), value) << key;
    EXPECT_FALSE(store.HasKey("deleted"));

    // Opening another file drops this one's values instead of mixing them in.
    ASSERT_TRUE(store.Open(root_ / "other.db"));
    EXPECT_FALSE(store.HasKey("i.max"));

    // Reopens the first file to check that DeleteAll reaches the disk and not just the values in
    // memory.
    ASSERT_TRUE(store.Open(file_));
    store.DeleteAll();
    store.Close();
    ASSERT_TRUE(store.Open(file_));
    EXPECT_FALSE(store.HasKey("i.max"));
    EXPECT_FALSE(store.HasKey("s.name"));
}

TEST_F(KeyValueStoreTest, EveryWriteIsOnDiskBeforeTheProcessDies) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file_));
        store.SetInt("old", 1);
    }
    // The store above is closed by its scope before the fork, because an SQLite connection must
    // not be carried into a child process.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        KeyValueStore store;
        store.Open(file_);
        store.SetInt("lives", 3);
        store.SetFloat("volume", 0.75f);
        store.SetString("name", "Ada");
        store.DeleteKey("old");
        std::_Exit(0);  // no Close, no destructors: as if the game crashed here
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));

    KeyValueStore store;
    ASSERT_TRUE(store.Open(file_));
    EXPECT_EQ(store.GetInt("lives"), 3);
    EXPECT_EQ(store.GetFloat("volume"), 0.75f);
    EXPECT_EQ(store.GetString("name"), "Ada");
    EXPECT_FALSE(store.HasKey("old"));
}

// Selects which getter a table case goes through.
enum class Read { Int, Float, String };
// The defaults differ from every value the cases store, so getting one back proves that the stored
// value was not used.
constexpr int kDefInt = -7;
constexpr float kDefFloat = -7.25f;
const std::string kDefString = "fallback";

::testing::AssertionResult ReadsDefault(const KeyValueStore& store, Read read) {
    switch (read) {
        case Read::Int:
            if (int v = store.GetInt("k", kDefInt); v != kDefInt) return ::testing::AssertionFailure() << "GetInt gave " << v;
            break;
        case Read::Float:
            if (float v = store.GetFloat("k", kDefFloat); !(v == kDefFloat))
                return ::testing::AssertionFailure() << "GetFloat gave " << v;
            break;
        case Read::String:
            if (std::string v = store.GetString("k", kDefString); v != kDefString)
                return ::testing::AssertionFailure() << "GetString gave '" << v << "'";
            break;
    }
    return ::testing::AssertionSuccess();
}

// The store does not convert between types it wrote itself: the string 12 is no int and the int 3
// is no float. Planted rows out of range count as unreadable too: 4294967296 is 2^32, which would
// be cut to 0 in an int, and 1e300 is far above the largest float.
TEST_F(KeyValueStoreTest, UnreadableValuesReadAsTheDefault) {
    struct Case {
        const char* name;
        std::function<void(KeyValueStore&)> write;  // through the store, or
        const char* plantedRow;                     // a row put straight into the file
        Read read;
    };
    const Case cases[] = {
        {"missing as int", nullptr, nullptr, Read::Int},
        {"missing as float", nullptr, nullptr, Read::Float},
        {"missing as string", nullptr, nullptr, Read::String},
        {"digits string as int", [](KeyValueStore& s) { s.SetString("k", "12"); }, nullptr, Read::Int},
        {"number string as float", [](KeyValueStore& s) { s.SetString("k", "1.5"); }, nullptr, Read::Float},
        {"int as float", [](KeyValueStore& s) { s.SetInt("k", 3); }, nullptr, Read::Float},
        {"int as string", [](KeyValueStore& s) { s.SetInt("k", 3); }, nullptr, Read::String},
        {"whole float as int", [](KeyValueStore& s) { s.SetFloat("k", 2.0f); }, nullptr, Read::Int},
        {"float as string", [](KeyValueStore& s) { s.SetFloat("k", 2.5f); }, nullptr, Read::String},
        {"empty string", [](KeyValueStore& s) { s.SetString("k", ""); }, nullptr, Read::String},
        {"NaN", [](KeyValueStore& s) { s.SetFloat("k", NAN); }, nullptr, Read::Float},
        {"+infinity", [](KeyValueStore& s) { s.SetFloat("k", INFINITY); }, nullptr, Read::Float},
        {"-infinity", [](KeyValueStore& s) { s.SetFloat("k", -INFINITY); }, nullptr, Read::Float},
        {"int row left empty", nullptr, "'k', 1, NULL", Read::Int},
        {"int row beyond 32 bits", nullptr, "'k', 1, 4294967296", Read::Int},
        {"float row beyond float range", nullptr, "'k', 2, 1e300", Read::Float},
        {"float row left empty", nullptr, "'k', 2, NULL", Read::Float},
        {"string row left empty", nullptr, "'k', 3, NULL", Read::String},
        {"unknown type code as int", nullptr, "'k', 9, 5", Read::Int},
        {"unknown type code as string", nullptr, "'k', 9, 'x'", Read::String},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = root_ / ("case" + std::to_string(n++) + ".db");
        if (c.plantedRow) Sql(file, std::string(kSchema) + "INSERT INTO kv VALUES(" + c.plantedRow + ");");
        // A value that reads as the default is still an entry, so HasKey is expected to be true
        // whenever something was written or planted.
        const bool stored = c.write || c.plantedRow;
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file));
        if (c.write) {
            c.write(store);
            // Checked before and after reopening, so the values in memory and those loaded from
            // disk have to follow the same rule.
            EXPECT_TRUE(ReadsDefault(store, c.read)) << "right after the write";
            store.Close();
            ASSERT_TRUE(store.Open(file));
        }
        EXPECT_TRUE(ReadsDefault(store, c.read));
        EXPECT_EQ(store.HasKey("k"), stored);
        // One odd value is not file damage, so the database must not be moved aside for it.
        EXPECT_TRUE(DamagedCopies(file).empty());
    }
}

// Rows another program left with a value that does not match their type code.
TEST_F(KeyValueStoreTest, MistypedRowsConvertWhenNothingIsLostAndAreKeptAsideOtherwise) {
    struct Case {
        const char* name;
        const char* plantedRow;
        Read read;
        std::optional<std::string> converted;  // what the key reads as; nullopt: the default
    };
    // The dividing line is whether the target type can hold the exact value: 4033.0 becomes 4033,
    // but 4033.7 would lose its fraction. Text must be a plain number as a whole, so a leading
    // blank or a hex prefix is refused.
    const Case cases[] = {
        {"digits text as int", "'k', 1, '999'", Read::Int, "999"},
        {"negative digits text as int", "'k', 1, '-12'", Read::Int, "-12"},
        {"whole real as int", "'k', 1, 4033.0", Read::Int, "4033"},
        {"number text as float", "'k', 2, '1.5'", Read::Float, "1.5"},
        {"whole number as string", "'k', 3, 12", Read::String, "12"},
        {"fractional real as int", "'k', 1, 4033.7", Read::Int, std::nullopt},
        {"blob as int", "'k', 1, x'0102'", Read::Int, std::nullopt},
        {"NULL as int", "'k', 1, NULL", Read::Int, std::nullopt},
        {"words as int", "'k', 1, 'lots'", Read::Int, std::nullopt},
        {"padded digits as int", "'k', 1, ' 12'", Read::Int, std::nullopt},
        {"hex text as int", "'k', 1, '0x10'", Read::Int, std::nullopt},
        {"digits beyond 32 bits as int", "'k', 1, '4294967296'", Read::Int, std::nullopt},
        {"hex text as float", "'k', 2, '0x10'", Read::Float, std::nullopt},
        {"real as string", "'k', 3, 2.5", Read::String, std::nullopt},
        {"unknown type code", "'k', 9, 5", Read::Int, std::nullopt},
    };
    Debug::SetCapture(true);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = root_ / ("mistyped" + std::to_string(n++) + ".db");
        // The second row shows that one mistyped entry does not cost its neighbours.
        Sql(file, std::string(kSchema) + "INSERT INTO kv VALUES(" + c.plantedRow + "), ('other', 1, 7);");
        // quote() shows the storage class along with the value: text 12 comes out in quotes and
        // the number 12 without. The comparison with kv_aside below thus checks the type as well.
        const std::string planted = QueryText(file, "SELECT quote(value) FROM kv WHERE key = 'k'");
        Debug::ClearCaptured();
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file));
        EXPECT_EQ(store.GetInt("other"), 7);
        if (c.converted) {
            switch (c.read) {
                case Read::Int: EXPECT_EQ(store.GetInt("k", kDefInt), std::stoi(*c.converted)); break;
                case Read::Float: EXPECT_EQ(store.GetFloat("k", kDefFloat), std::stof(*c.converted)); break;
                case Read::String: EXPECT_EQ(store.GetString("k", kDefString), *c.converted); break;
            }
            // A conversion without loss is silent; the log names the key only when its value could
            // not be used.
            EXPECT_EQ(Debug::Captured().find("'k'"), std::string::npos) << Debug::Captured();
            continue;
        }
        EXPECT_TRUE(ReadsDefault(store, c.read));
        EXPECT_NE(Debug::Captured().find("'k'"), std::string::npos) << Debug::Captured();
        // The next run overwrites the key; the original is still there to look at.
        store.SetInt("k", 1);
        store.Close();
        EXPECT_EQ(QueryText(file, "SELECT quote(value) FROM kv_aside WHERE key = 'k'"), planted);
        ASSERT_TRUE(store.Open(file));
        EXPECT_EQ(store.GetInt("k"), 1);
        store.Close();
        // The second open finds a valid row, so it must not put another copy aside.
        EXPECT_EQ(QueryText(file, "SELECT count(*) FROM kv_aside"), "1");
    }
    Debug::SetCapture(false);
}

TEST_F(KeyValueStoreTest, OversizedValueIsNeverLoaded) {
    // One byte over the limit, the smallest size that has to be refused. It is planted both as
    // text and as a blob, with two ordinary rows that must still load.
    const long long big = KeyValueStore::MaxValueBytes + 1;
    Sql(file_, std::string(kSchema) + "INSERT INTO kv VALUES('lives', 1, 3), ('name', 3, 'Ada'), " +
                   "('junk', 3, printf('%.*c', " + std::to_string(big) + ", 'x')), " +
                   "('blob', 3, zeroblob(" + std::to_string(big) + "));");
    Debug::SetCapture(true);
    Debug::ClearCaptured();
    KeyValueStore store;
    ASSERT_TRUE(store.Open(file_));
    const std::string log = Debug::Captured();
    Debug::SetCapture(false);
    EXPECT_EQ(store.GetString("junk", "def"), "def");
    EXPECT_EQ(store.GetString("blob", "def"), "def");
    EXPECT_EQ(store.GetInt("lives"), 3);
    EXPECT_EQ(store.GetString("name"), "Ada");
    EXPECT_NE(log.find("'junk'"), std::string::npos) << log;
    EXPECT_NE(log.find(std::to_string(big) + " bytes"), std::string::npos) << log;
}

// States a repair leaves when the game dies in it: the rescue durable but not yet in place,
// with the damaged file still there or already moved aside, or a rescue half built.
TEST_F(KeyValueStoreTest, RepairCutShortIsFinishedAtTheNextStart) {
    struct Case {
        const char* name;
        bool rescueComplete;   // prefs.db.rescued (else a half-built prefs.db.rescue-tmp)
        bool damagedInPlace;   // the damaged file still at prefs.db
    };
    const Case cases[] = {
        {"rescue made, damaged file still in place", true, true},
        {"rescue made, damaged file moved aside", true, false},
        {"rescue half built", false, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = root_ / std::to_string(n++);
        fs::create_directories(dir);
        const fs::path file = dir / "prefs.db";
        // Built by a real store and closed by the end of its scope, so the rename below moves a
        // complete database and not one still in use.
        const fs::path made = dir / "made.db";
        {
            KeyValueStore store;
            ASSERT_TRUE(store.Open(made));
            store.SetInt("TotalSCORE", 4033);
            store.SetString("name", "Ada");
        }
        const std::string garbage = "this is no database " + std::string(3000, '#');
        if (c.damagedInPlace) WriteBytes(file, garbage);
        // The suffix alone tells a finished rescue from a half-built one. The contents are equally
        // good in all cases, so if the half-built file were used, its score would show up.
        fs::rename(made, file.string() + (c.rescueComplete ? ".rescued" : ".rescue-tmp"));

        KeyValueStore store;
        EXPECT_TRUE(store.Open(file));
        if (c.rescueComplete) {
            EXPECT_EQ(store.GetInt("TotalSCORE"), 4033);
            EXPECT_EQ(store.GetString("name"), "Ada");
        } else {
            EXPECT_FALSE(store.HasKey("TotalSCORE"));  // a half-built rescue is no source
        }
        store.SetInt("lives", 2);
        store.Close();
        EXPECT_FALSE(fs::exists(file.string() + ".rescued"));
        EXPECT_FALSE(fs::exists(file.string() + ".rescue-tmp"));
        const std::vector<fs::path> copies = DamagedCopies(file);
        // A damaged copy is expected just when a damaged file was still in place; the case where
        // it had already been moved must not produce another.
        ASSERT_EQ(copies.size(), c.damagedInPlace ? 1u : 0u);
        if (c.damagedInPlace) {
            EXPECT_EQ(ReadBytes(copies[0]), garbage);
        }

        // Once the repair is finished, another start must not bring the rescue back over newer
        // writes: lives stays 2.
        ASSERT_TRUE(store.Open(file));
        EXPECT_EQ(store.GetInt("lives"), 2);
        EXPECT_EQ(store.GetInt("TotalSCORE", -1), c.rescueComplete ? 4033 : -1);
    }
}

TEST_F(KeyValueStoreTest, RepairLeavesNoRescueFileBehind) {
    WriteWithDamagedScores("INSERT INTO kv VALUES('TotalSCORE', 1, 4033);");
    KeyValueStore store;
    EXPECT_TRUE(store.Open(file_));
    EXPECT_EQ(store.GetInt("TotalSCORE"), 4033);
    store.Close();
    // The common part of .rescued and .rescue-tmp, so one search finds either leftover.
    for (const auto& entry : fs::directory_iterator(root_))
        EXPECT_EQ(entry.path().filename().string().find("rescue"), std::string::npos) << entry.path();
}

// Opening a FIFO as a database blocks in open() for good; the child is cut off if it hangs.
TEST_F(KeyValueStoreTest, NonRegularFileIsRefused) {
    // The main file and two of SQLite's side files are tried in turn. For the side files prefs.db
    // itself does not exist, so checking only the main path would miss them.
    const char* const names[] = {"prefs.db", "prefs.db-wal", "prefs.db-journal"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const fs::path dir = root_ / name;
        fs::create_directories(dir);
        const fs::path file = dir / "prefs.db";
        ASSERT_EQ(mkfifo((dir / name).c_str(), 0600), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // The default action of SIGALRM ends the process, so a hang shows up as a child that
            // did not exit normally and the parent's wait is bounded.
            alarm(20);
            Debug::SetCapture(true);
            KeyValueStore store;
            const bool saved = store.Open(file);
            store.SetInt("lives", 3);
            const bool said = Debug::Captured().find("not a regular file") != std::string::npos;
            // The exit status is the only thing passed back: 0 needs a refused file, a value still
            // readable from memory and the reason in the log.
            std::_Exit(!saved && store.GetInt("lives") == 3 && said ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "the store hung on a FIFO";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        // Refusing means leaving it alone: the FIFO must not be moved or replaced.
        EXPECT_TRUE(fs::is_fifo(dir / name));
    }
}

// A disk with no room left: the file reads, but nothing may grow.
TEST_F(KeyValueStoreTest, FileThatCannotBeWrittenStillShowsItsEntries) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file_));
        store.SetInt("TotalSCORE", 4033);
        store.SetString("Stats", "{\"TRuns\":5}");
    }
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Going over the size limit raises SIGXFSZ, which would kill the child. Ignored, the write
        // fails with an error instead, much as on a full disk.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, 0};
        // Set in the child because the limit holds for the whole process and would break the other
        // tests here.
        setrlimit(RLIMIT_FSIZE, &none);
        Debug::SetCapture(true);
        KeyValueStore store;
        const bool saved = store.Open(file_);
        const bool read = store.GetInt("TotalSCORE") == 4033 && store.GetString("Stats") == "{\"TRuns\":5}";
        store.SetInt("TotalSCORE", 5000);
        const std::string log = Debug::Captured();
        size_t said = 0;
        // Counts the warnings. The failed open and the later write together may produce just one.
        for (size_t at = log.find("will not be saved"); at != std::string::npos; at = log.find("will not be saved", at + 1))
            ++said;
        std::_Exit(!saved && read && said == 1 && store.GetInt("TotalSCORE") == 5000 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    KeyValueStore store;
    ASSERT_TRUE(store.Open(file_));
    // The child's 5000 lived in its memory alone, so the file still has the old score and was not
    // taken for damaged.
    EXPECT_EQ(store.GetInt("TotalSCORE"), 4033);
    EXPECT_TRUE(DamagedCopies(file_).empty());
}

// Another program holding the write lock: the writes wait, in order, and the frame goes on.
TEST_F(KeyValueStoreTest, WritesWaitingForALockKeepTheirOrder) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(file_));
    store.SetInt("TotalSCORE", 10);
    store.SetInt("gone", 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without having to write anything.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetInt("TotalSCORE", 20);
    store.DeleteKey("gone");
    store.SetInt("TotalSCORE", 30);
    store.SetString("name", "Ada");
    // Two writes of the score, one delete and one string. The score writes are queued separately
    // and not merged.
    EXPECT_EQ(store.PendingWrites(), 4u);
    // Reads answer from memory, so the newest value is visible while its write still waits.
    EXPECT_EQ(store.GetInt("TotalSCORE"), 30);
    store.Flush();  // still locked: nothing lost, nothing reordered
    EXPECT_EQ(store.PendingWrites(), 4u);
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    store.Flush();
    EXPECT_EQ(store.PendingWrites(), 0u);
    // Had the queue been replayed out of order, 20 could have ended up on top of 30.
    EXPECT_EQ(QueryText(file_, "SELECT value FROM kv WHERE key = 'TotalSCORE'"), "30");
    EXPECT_EQ(QueryText(file_, "SELECT count(*) FROM kv WHERE key = 'gone'"), "0");
    EXPECT_EQ(QueryText(file_, "SELECT value FROM kv WHERE key = 'name'"), "Ada");
}

TEST_F(KeyValueStoreTest, WritingAnotherTypeReplacesTheOldValue) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(file_));
    store.SetInt("k", 5);
    store.SetString("k", "five");
    // A key has one value of one type, so after SetString the int is gone and the default comes
    // back.
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetString("k"), "five");
    store.SetFloat("k", 2.5f);
    EXPECT_EQ(store.GetString("k", "none"), "none");
    EXPECT_EQ(store.GetFloat("k"), 2.5f);
    store.Close();

    ASSERT_TRUE(store.Open(file_));
    EXPECT_EQ(store.GetFloat("k"), 2.5f);
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetString("k", "none"), "none");
    // Three writes of three types leave a single row: the key alone identifies an entry, not key
    // and type.
    EXPECT_EQ(QueryText(file_, "SELECT count(*) FROM kv"), "1");
}

TEST_F(KeyValueStoreTest, KeysAndValuesThatLookLikeSqlRoundTrip) {
    // Quotes, comments and parameter names would break SQL pasted together from text, and % and _
    // are LIKE wildcards. The explicit length 10 keeps the NUL inside its key from ending it
    // early.
    const std::vector<std::string> keys = {
        "it's",  "\"quoted\"", "'); DROP TABLE kv; --", "x' OR '1'='1", "?1", ":name", "%", "_", "%_",
        "",      "key with spaces", std::string("nul\0inside", 10), "\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87"};
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file_));
        // The value carries an SQL fragment as well, so both columns are tested, and the key in it
        // shows if two entries were swapped.
        for (const std::string& key : keys) store.SetString(key, "value of " + key + "'); DELETE FROM kv; --");
        store.SetInt("lives", 3);
        // A key matched with LIKE or GLOB would take its neighbours with it.
        store.DeleteKey("%");
    }
    KeyValueStore store;
    ASSERT_TRUE(store.Open(file_));
    for (const std::string& key : keys) {
        if (key == "%") {
            EXPECT_FALSE(store.HasKey(key));
        } else {
            EXPECT_EQ(store.GetString(key), "value of " + key + "'); DELETE FROM kv; --") << key;
        }
    }
    EXPECT_EQ(store.GetInt("lives"), 3);
}

TEST_F(KeyValueStoreTest, GarbageFileIsMovedAsideAndReplaced) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file_));
        store.SetInt("lives", 3);
    }
    std::string garbage;
    for (int i = 0; i < 500; ++i) garbage += "this is no database " + std::to_string(i) + "\n";
    WriteBytes(file_, garbage);

    KeyValueStore store;
    EXPECT_TRUE(store.Open(file_));
    // The return value says whether saving works; here a new file has taken the place of the bad
    // one.
    EXPECT_TRUE(store.IsOpen());
    EXPECT_FALSE(store.HasKey("lives"));
    store.SetInt("level", 4);
    store.Close();

    std::vector<fs::path> copies = DamagedCopies(file_);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadBytes(copies[0]), garbage);
    const std::string stamp = copies[0].filename().string().substr(std::string("prefs.db.damaged-").size());
    EXPECT_EQ(stamp.size(), 15u) << stamp;  // yyyymmdd-hhmmss
    EXPECT_EQ(stamp[8], '-') << stamp;

    // The fresh file is a healthy store: reopening keeps its value and moves nothing.
    ASSERT_TRUE(store.Open(file_));
    EXPECT_EQ(store.GetInt("level"), 4);
    store.Close();
    EXPECT_EQ(DamagedCopies(file_).size(), 1u);

    // Damaged again within the same second, this time with a stale -wal beside it: the earlier
    // copy must survive and the -wal must go with its file, not into the fresh one.
    const std::string garbage2 = "second helping of garbage " + std::string(5000, '#');
    const std::string walGarbage = "stale write-ahead log " + std::string(5000, '~');
    WriteBytes(file_, garbage2);
    WriteBytes(file_.string() + "-wal", walGarbage);
    ASSERT_TRUE(store.Open(file_));
    EXPECT_FALSE(store.HasKey("level"));
    store.SetString("name", "Ada");
    store.Close();

    copies = DamagedCopies(file_);
    ASSERT_EQ(copies.size(), 2u);
    int matched = 0;
    // Directory order is not defined, so the copies are told apart by their contents. A count of 2
    // means that both survived unchanged.
    for (const fs::path& copy : copies) {
        const std::string bytes = ReadBytes(copy);
        if (bytes == garbage) ++matched;
        if (bytes == garbage2) {
            ++matched;
            EXPECT_EQ(ReadBytes(copy.string() + "-wal"), walGarbage);
        }
    }
    EXPECT_EQ(matched, 2);
    ASSERT_TRUE(store.Open(file_));
    EXPECT_EQ(store.GetString("name"), "Ada");
}

// The files here are sound databases whose kv cannot serve as the store's table. Without unique
// keys a write could not replace a row, an INTEGER PRIMARY KEY refuses text keys, a required extra
// column makes inserts fail, and a plain view takes no writes. Rows are expected to come through
// when key, type and value can be read; without a type column there is nothing to tell what the 3
// is.
TEST_F(KeyValueStoreTest, TableWithUnusableSchemaIsReplaced) {
    struct Case {
        const char* name;
        const char* script;
        std::optional<std::pair<const char*, int>> rescued;  // an entry that should come through
    };
    const Case cases[] = {
        {"no type column", "CREATE TABLE kv(key TEXT PRIMARY KEY, value); INSERT INTO kv VALUES('lives', 3);",
         std::nullopt},
        {"keys not unique",
         "CREATE TABLE kv(key TEXT, type INTEGER, value); INSERT INTO kv VALUES('lives', 1, 3);",
         std::make_pair("lives", 3)},
        {"integer keys", "CREATE TABLE kv(key INTEGER PRIMARY KEY, type INTEGER, value);", std::nullopt},
        {"typed value column",
         "CREATE TABLE kv(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value INTEGER);"
         "INSERT INTO kv VALUES('lives', 1, 3);",
         std::make_pair("lives", 3)},
        {"extra required column",
         "CREATE TABLE kv(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value, owner TEXT NOT NULL);"
         "INSERT INTO kv VALUES('lives', 1, 3, 'me');",
         std::make_pair("lives", 3)},
        {"kv is a view",
         "CREATE TABLE t(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value); INSERT INTO t VALUES('lives', 1, 3);"
         "CREATE VIEW kv AS SELECT key, type, value FROM t;",
         std::make_pair("lives", 3)},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = root_ / ("schema" + std::to_string(n++) + ".db");
        Sql(file, c.script);
        // The old definition of kv is remembered to prove later that the copy put aside is the
        // untouched original.
        const std::string original = QueryText(file, "SELECT sql FROM sqlite_master WHERE name = 'kv'");

        KeyValueStore store;
        EXPECT_TRUE(store.Open(file));
        if (c.rescued) {
            EXPECT_EQ(store.GetInt(c.rescued->first), c.rescued->second);
        }
        // A string of digits exposes a value column declared INTEGER, which would store it as the
        // number 12. After reopening it must still be a string, and reading it as an int must give
        // the default.
        store.SetString("probe", "12");
        store.Close();
        ASSERT_TRUE(store.Open(file));
        EXPECT_EQ(store.GetString("probe"), "12");
        EXPECT_EQ(store.GetInt("probe", -1), -1);
        if (c.rescued) {
            EXPECT_EQ(store.GetInt(c.rescued->first), c.rescued->second);
        }

        const std::vector<fs::path> copies = DamagedCopies(file);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(QueryText(copies[0], "SELECT sql FROM sqlite_master WHERE name = 'kv'"), original);
    }
}

// The damage lies in the scores table, so opening has to notice trouble outside kv and still save
// all three entries, one of each type.
TEST_F(KeyValueStoreTest, EntriesOutsideTheDamageAreRescued) {
    WriteWithDamagedScores("INSERT INTO kv VALUES('lives', 1, 3), ('volume', 2, 0.5), ('name', 3, 'Ada');");

    KeyValueStore store;
    EXPECT_TRUE(store.Open(file_));
    EXPECT_EQ(store.GetInt("lives"), 3);
    EXPECT_EQ(store.GetFloat("volume"), 0.5f);
    EXPECT_EQ(store.GetString("name"), "Ada");
    ASSERT_EQ(DamagedCopies(file_).size(), 1u);
    store.Close();

    ASSERT_TRUE(store.Open(file_));
    EXPECT_EQ(store.GetString("name"), "Ada");
    // The replacement is healthy, so opening it again makes no second copy.
    EXPECT_EQ(DamagedCopies(file_).size(), 1u);
}

// An extra table does not make a file unusable. It must be used where it is, with the foreign
// table left as it was.
TEST_F(KeyValueStoreTest, HealthyFileMadeElsewhereIsUsedInPlace) {
    Sql(file_, std::string(kSchema) +
                   "INSERT INTO kv VALUES('lives', 1, 3), ('volume', 2, 0.5), ('name', 3, 'Ada');"
                   "CREATE TABLE notes(text); INSERT INTO notes VALUES('keep me');");
    KeyValueStore store;
    ASSERT_TRUE(store.Open(file_));
    EXPECT_EQ(store.GetInt("lives"), 3);
    EXPECT_EQ(store.GetFloat("volume"), 0.5f);
    EXPECT_EQ(store.GetString("name"), "Ada");
    store.SetInt("lives", 2);
    store.Close();
    EXPECT_TRUE(DamagedCopies(file_).empty());
    EXPECT_EQ(QueryText(file_, "SELECT text FROM notes"), "keep me");
    EXPECT_EQ(QueryText(file_, "SELECT value FROM kv WHERE key = 'lives'"), "2");
}

TEST_F(KeyValueStoreTest, UnusableLocationFallsBackToMemory) {
    WriteBytes(root_ / "plain-file", "x");
    const fs::path impossible = root_ / "plain-file" / "prefs.db";
    KeyValueStore store;
    // The parent is a regular file, so no database can be created there. Open returns false to say
    // nothing will be saved, yet IsOpen is true and the store works from memory until it is
    // closed.
    EXPECT_FALSE(store.Open(impossible));
    EXPECT_TRUE(store.IsOpen());
    store.SetInt("lives", 3);
    store.SetString("name", "Ada");
    EXPECT_EQ(store.GetInt("lives"), 3);
    EXPECT_EQ(store.GetString("name"), "Ada");
    store.DeleteKey("lives");
    EXPECT_FALSE(store.HasKey("lives"));
    store.Close();
    EXPECT_FALSE(store.IsOpen());
}

TEST_F(KeyValueStoreTest, EmptyPathGivesAPrivateMemoryStore) {
    const fs::path cwd = fs::current_path();
    // Makes the test folder the working directory, so that a stray file created under a relative
    // name would be caught by the is_empty check at the end.
    fs::current_path(root_);
    KeyValueStore a, b;
    EXPECT_TRUE(a.Open(""));
    EXPECT_TRUE(b.Open(""));
    a.SetInt("lives", 3);
    EXPECT_EQ(a.GetInt("lives"), 3);
    // Each store has its own memory; entries are not shared between two open at once.
    EXPECT_FALSE(b.HasKey("lives"));
    a.Close();
    b.Close();
    fs::current_path(cwd);
    EXPECT_TRUE(fs::is_empty(root_));
}

// ---- Data folder ----

class DataFolderTest : public StorageTest {
protected:
    // Records the working directory and the variables the tests change. An unset variable is kept
    // as nullopt, so that it can be unset again and not left as an empty one.
    void SetUp() override {
        StorageTest::SetUp();
        cwd_ = fs::current_path();
        for (const char* name : kVars) {
            const char* value = std::getenv(name);
            saved_.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        // Relies on saved_ having one entry per name in kVars, in the same order.
        for (size_t i = 0; i < std::size(kVars); ++i) SetEnv(kVars[i], saved_[i]);
        // Leaves the test folder before the base class deletes it, since a test may have made it
        // or a folder in it the working directory.
        fs::current_path(cwd_);
        StorageTest::TearDown();
    }
    static void SetEnv(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }

    // The variables that are saved and restored; a test that sets another one has to add it here.
    static constexpr const char* kVars[] = {"TORIM_DATA_DIR", "XDG_DATA_HOME", "HOME"};
    fs::path cwd_;
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(DataFolderTest, FirstSetSourceWinsAndIsCreated) {
    // nullptr: unset; a leading '@' stands for the case's own folder, which is also the working
    // directory, so relative values land inside it too.
    struct Case {
        const char* name;
        const char* commandLine;
        const char* torimDir;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // Each row removes or spoils one more source to reach the next: command line, TORIM_DATA_DIR,
    // XDG_DATA_HOME, HOME, then a folder in the working directory. The XDG and HOME results get a
    // torim folder of their own, while the first two are used as given.
    const Case cases[] = {
        {"command line first", "@/cli/data", "@/env", "@/xdg", "@/home", "@/cli/data"},
        {"then TORIM_DATA_DIR", "", "@/env/a", "@/xdg", "@/home", "@/env/a"},
        {"empty TORIM_DATA_DIR skipped", "", "", "@/xdg", "@/home", "@/xdg/torim"},
        {"then XDG_DATA_HOME", "", nullptr, "@/xdg", "@/home", "@/xdg/torim"},
        {"empty XDG_DATA_HOME skipped", "", nullptr, "", "@/home", "@/home/.local/share/torim"},
        {"relative XDG_DATA_HOME skipped", "", nullptr, "rel", "@/home", "@/home/.local/share/torim"},
        {"then HOME", "", nullptr, nullptr, "@/home", "@/home/.local/share/torim"},
        {"nothing set", "", nullptr, nullptr, nullptr, "torim-data"},
        {"empty HOME skipped", "", nullptr, nullptr, "", "torim-data"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path caseRoot = root_ / std::to_string(n++);
        fs::create_directories(caseRoot);
        fs::current_path(caseRoot);
        // Turns a table entry into a setting: in a case folder /t/0, @/env becomes /t/0/env, other
        // text stays as it is and null means unset.
        auto at = [&](const char* v) -> std::optional<std::string> {
            if (!v) return std::nullopt;
            if (v[0] == '@') return caseRoot.string() + (v + 1);
            return std::string(v);
        };
        SetEnv("TORIM_DATA_DIR", at(c.torimDir));
        SetEnv("XDG_DATA_HOME", at(c.xdg));
        SetEnv("HOME", at(c.home));

        // The dereference needs a value, so commandLine and expected must not be null in any case.
        const fs::path got = ResolveDataFolder(*at(c.commandLine));
        std::error_code ec;
        // Compares the folders themselves and not their spelling, since the last fallback may come
        // back as a relative path. It is also false if either folder does not exist.
        EXPECT_TRUE(fs::equivalent(got, *at(c.expected), ec)) << got << " vs " << *at(c.expected);
        EXPECT_TRUE(fs::is_directory(got));
        // The relative XDG value must be passed over entirely, without even a folder being made
        // for it.
        EXPECT_FALSE(fs::exists(caseRoot / "rel"));
    }
}

TEST_F(DataFolderTest, FolderThatCannotBeCreatedIsStillReturned) {
    WriteBytes(root_ / "plain-file", "x");
    const fs::path wanted = root_ / "plain-file" / "data";
    // The wanted path comes back unchanged although it cannot exist. A store opened below such a
    // path falls back to memory, as UnusableLocationFallsBackToMemory shows.
    EXPECT_EQ(ResolveDataFolder(wanted.string()), wanted);
    EXPECT_FALSE(fs::is_directory(wanted));
}

TEST_F(DataFolderTest, MemoryFolderMeansNothingIsKept) {
    fs::current_path(root_);
    SetEnv("TORIM_DATA_DIR", std::string(":memory:"));
    EXPECT_TRUE(ResolveDataFolder("").empty());
    EXPECT_TRUE(ResolveDataFolder(":memory:").empty());
    EXPECT_EQ(ResolveDataFolder((root_ / "given").string()), root_ / "given") << "the command line still wins";
    // The name is a marker and not a path, so no folder may be created under it.
    EXPECT_FALSE(fs::exists(root_ / ":memory:"));
}

TEST_F(StorageTest, OneGamePerDataFolder) {
    FolderLock first, second, elsewhere;
    std::string why;
    ASSERT_TRUE(first.Acquire(root_, why)) << why;
    // The lock holds between two objects in one process too, and the reason given must name the
    // process that has it.
    EXPECT_FALSE(second.Acquire(root_, why));
    EXPECT_NE(why.find(std::to_string(getpid())), std::string::npos) << why;
    fs::create_directories(root_ / "other");
    // The lock belongs to one folder; a folder inside a locked one can still be taken.
    EXPECT_TRUE(elsewhere.Acquire(root_ / "other", why)) << why;

    // Another process sees it taken too, and gets it once the holder is gone.
    auto childGets = [&] {
        const pid_t child = fork();
        if (child == 0) {
            FolderLock lock;
            std::string reason;
            // Passes the result back as the exit status. _Exit runs no destructors, so a lock the
            // child got is given up by the end of its process, not by FolderLock.
            std::_Exit(lock.Acquire(root_, reason) ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    EXPECT_FALSE(childGets());
    first.Release();
    EXPECT_TRUE(childGets());
    // Succeeds after the child had the lock and ended without releasing it, so a dead holder does
    // not block the folder.
    EXPECT_TRUE(second.Acquire(root_, why)) << why;
}

}  // namespace
