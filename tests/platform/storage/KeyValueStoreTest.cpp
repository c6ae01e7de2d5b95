#include "platform/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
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

#include "platform/storage/DataFolder.h"

namespace fs = std::filesystem;

namespace {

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
    sqlite3_free(error);
    sqlite3_close(db);
}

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
    sqlite3_close(db);
    return result;
}

constexpr const char* kSchema = "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);";

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        root_ = fs::temp_directory_path() / ("torim-storage-" + name + "-" + std::to_string(getpid()) + "-" +
                                             std::to_string(counter++));
        fs::remove_all(root_);
        fs::create_directories(root_);
        file_ = root_ / "prefs.db";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // The main files of damaged copies beside `file`, without their -wal/-shm/-journal.
    std::vector<fs::path> DamagedCopies(const fs::path& file) const {
        std::vector<fs::path> found;
        const std::string prefix = file.filename().string() + ".damaged-";
        for (const auto& entry : fs::directory_iterator(file.parent_path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) != 0) continue;
            if (name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal")) continue;
            found.push_back(entry.path());
        }
        return found;
    }

    fs::path root_;
    fs::path file_;
};

using KeyValueStoreTest = StorageTest;

TEST_F(KeyValueStoreTest, ValuesSurviveCloseAndReopen) {
    const std::vector<std::pair<std::string, int>> ints = {
        {"zero", 0}, {"negative", -1}, {"min", INT_MIN}, {"max", INT_MAX}};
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
        EXPECT_FALSE(store.HasKey("i.max"));
    }
    KeyValueStore store;
    ASSERT_TRUE(store.Open(file_));
    for (const auto& [key, value] : ints) EXPECT_EQ(store.GetInt("i." + key, 99), value) << key;
    for (const auto& [key, value] : floats) EXPECT_EQ(store.GetFloat("f." + key, 99), value) << key;
    for (const auto& [key, value] : strings) EXPECT_EQ(store.GetString("s." + key, "?"), value) << key;
    EXPECT_FALSE(store.HasKey("deleted"));

    // Opening another file drops this one's values instead of mixing them in.
    ASSERT_TRUE(store.Open(root_ / "other.db"));
    EXPECT_FALSE(store.HasKey("i.max"));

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

enum class Read { Int, Float, String };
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
        {"int row holding text", nullptr, "'k', 1, '12'", Read::Int},
        {"int row left empty", nullptr, "'k', 1, NULL", Read::Int},
        {"int row beyond 32 bits", nullptr, "'k', 1, 4294967296", Read::Int},
        {"float row beyond float range", nullptr, "'k', 2, 1e300", Read::Float},
        {"float row left empty", nullptr, "'k', 2, NULL", Read::Float},
        {"string row holding a number", nullptr, "'k', 3, 12", Read::String},
        {"string row left empty", nullptr, "'k', 3, NULL", Read::String},
        {"unknown type code as int", nullptr, "'k', 9, 5", Read::Int},
        {"unknown type code as string", nullptr, "'k', 9, 'x'", Read::String},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = root_ / ("case" + std::to_string(n++) + ".db");
        if (c.plantedRow) Sql(file, std::string(kSchema) + "INSERT INTO kv VALUES(" + c.plantedRow + ");");
        const bool stored = c.write || c.plantedRow;
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file));
        if (c.write) {
            c.write(store);
            EXPECT_TRUE(ReadsDefault(store, c.read)) << "right after the write";
            store.Close();
            ASSERT_TRUE(store.Open(file));
        }
        EXPECT_TRUE(ReadsDefault(store, c.read));
        EXPECT_EQ(store.HasKey("k"), stored);
        EXPECT_TRUE(DamagedCopies(file).empty());
    }
}

TEST_F(KeyValueStoreTest, WritingAnotherTypeReplacesTheOldValue) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(file_));
    store.SetInt("k", 5);
    store.SetString("k", "five");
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
    EXPECT_EQ(QueryText(file_, "SELECT count(*) FROM kv"), "1");
}

TEST_F(KeyValueStoreTest, KeysAndValuesThatLookLikeSqlRoundTrip) {
    const std::vector<std::string> keys = {
        "it's",  "\"quoted\"", "'); DROP TABLE kv; --", "x' OR '1'='1", "?1", ":name", "%", "_", "%_",
        "",      "key with spaces", std::string("nul\0inside", 10), "\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87"};
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file_));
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
        const std::string original = QueryText(file, "SELECT sql FROM sqlite_master WHERE name = 'kv'");

        KeyValueStore store;
        EXPECT_TRUE(store.Open(file));
        if (c.rescued) {
            EXPECT_EQ(store.GetInt(c.rescued->first), c.rescued->second);
        }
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

TEST_F(KeyValueStoreTest, EntriesOutsideTheDamageAreRescued) {
    Sql(file_, std::string(kSchema) +
                   "INSERT INTO kv VALUES('lives', 1, 3), ('volume', 2, 0.5), ('name', 3, 'Ada');"
                   "CREATE TABLE scores(id INTEGER PRIMARY KEY, data);"
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)"
                   "  INSERT INTO scores(data) SELECT randomblob(500) FROM n;");
    const int page = std::stoi(QueryText(file_, "PRAGMA page_size"));
    const int root = std::stoi(QueryText(file_, "SELECT rootpage FROM sqlite_master WHERE name = 'scores'"));
    {
        std::fstream f(file_, std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(static_cast<std::streamoff>(root - 1) * page);
        f << std::string(static_cast<size_t>(page), '\xa5');
    }

    KeyValueStore store;
    EXPECT_TRUE(store.Open(file_));
    EXPECT_EQ(store.GetInt("lives"), 3);
    EXPECT_EQ(store.GetFloat("volume"), 0.5f);
    EXPECT_EQ(store.GetString("name"), "Ada");
    ASSERT_EQ(DamagedCopies(file_).size(), 1u);
    store.Close();

    ASSERT_TRUE(store.Open(file_));
    EXPECT_EQ(store.GetString("name"), "Ada");
    EXPECT_EQ(DamagedCopies(file_).size(), 1u);
}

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
    fs::current_path(root_);
    KeyValueStore a, b;
    EXPECT_TRUE(a.Open(""));
    EXPECT_TRUE(b.Open(""));
    a.SetInt("lives", 3);
    EXPECT_EQ(a.GetInt("lives"), 3);
    EXPECT_FALSE(b.HasKey("lives"));
    a.Close();
    b.Close();
    fs::current_path(cwd);
    EXPECT_TRUE(fs::is_empty(root_));
}

// ---- Data folder ----

class DataFolderTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        cwd_ = fs::current_path();
        for (const char* name : kVars) {
            const char* value = std::getenv(name);
            saved_.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (size_t i = 0; i < std::size(kVars); ++i) SetEnv(kVars[i], saved_[i]);
        fs::current_path(cwd_);
        StorageTest::TearDown();
    }
    static void SetEnv(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }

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
        auto at = [&](const char* v) -> std::optional<std::string> {
            if (!v) return std::nullopt;
            if (v[0] == '@') return caseRoot.string() + (v + 1);
            return std::string(v);
        };
        SetEnv("TORIM_DATA_DIR", at(c.torimDir));
        SetEnv("XDG_DATA_HOME", at(c.xdg));
        SetEnv("HOME", at(c.home));

        const fs::path got = ResolveDataFolder(*at(c.commandLine));
        std::error_code ec;
        EXPECT_TRUE(fs::equivalent(got, *at(c.expected), ec)) << got << " vs " << *at(c.expected);
        EXPECT_TRUE(fs::is_directory(got));
        EXPECT_FALSE(fs::exists(caseRoot / "rel"));
    }
}

TEST_F(DataFolderTest, FolderThatCannotBeCreatedIsStillReturned) {
    WriteBytes(root_ / "plain-file", "x");
    const fs::path wanted = root_ / "plain-file" / "data";
    EXPECT_EQ(ResolveDataFolder(wanted.string()), wanted);
    EXPECT_FALSE(fs::is_directory(wanted));
}

}  // namespace
