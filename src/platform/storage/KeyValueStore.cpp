#include "platform/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <ctime>
#include <system_error>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

// The file holds one table, kv(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value), where
// `type` says how to read `value`. The codes are part of the file format: never renumber them.
namespace {
constexpr sqlite3_int64 kTypeInt = 1;
constexpr sqlite3_int64 kTypeFloat = 2;
constexpr sqlite3_int64 kTypeString = 3;

// A second copy of the game holding a write lock is the only expected wait.
constexpr int kBusyTimeoutMs = 2000;

constexpr const char* kNotSaved = "settings stay in memory and will not be saved this session";

constexpr const char* kCreateTable =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
constexpr const char* kPutSql = "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, ?2, ?3)";
constexpr const char* kEraseSql = "DELETE FROM kv WHERE key = ?1";
constexpr const char* kEraseAllSql = "DELETE FROM kv";
constexpr const char* kSelectAllSql = "SELECT key, type, value FROM kv";
}  // namespace

// One row as found in the file, storage class and all, so rescued rows go back unchanged.
struct KeyValueStore::Row {
    std::string key;
    sqlite3_int64 type = 0;  // 0 when the type column did not hold an integer
    int storage = SQLITE_NULL;
    sqlite3_int64 integer = 0;
    double real = 0;
    std::string bytes;  // TEXT or BLOB
};

namespace {

class Statement {
public:
    Statement(sqlite3* db, const char* sql) : rc_(sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr)) {}
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    int prepareResult() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_;
};

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string ColumnText(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    const int size = sqlite3_column_bytes(s, column);
    return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

std::string ColumnBlob(sqlite3_stmt* s, int column) {
    const auto* blob = static_cast<const char*>(sqlite3_column_blob(s, column));
    const int size = sqlite3_column_bytes(s, column);
    return blob ? std::string(blob, static_cast<size_t>(size)) : std::string();
}

// The integrity report spans lines; the log wants one line per event.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    return text;
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Returns the first line of the report ("ok" when healthy) or an error code.
int QuickCheck(sqlite3* db, std::string& verdict) {
    Statement check(db, "PRAGMA quick_check(1)");
    if (check.prepareResult() != SQLITE_OK) return check.prepareResult();
    const int rc = sqlite3_step(check.get());
    if (rc == SQLITE_ROW) verdict = ColumnText(check.get(), 0);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

enum class Affinity { Integer, Text, Blob, Real, Numeric };

// SQLite's own rules for turning a declared column type into an affinity.
Affinity AffinityOf(std::string declared) {
    std::transform(declared.begin(), declared.end(), declared.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    auto has = [&](const char* word) { return declared.find(word) != std::string::npos; };
    if (has("INT")) return Affinity::Integer;
    if (has("CHAR") || has("CLOB") || has("TEXT")) return Affinity::Text;
    if (has("BLOB") || declared.empty()) return Affinity::Blob;
    if (has("REAL") || has("FLOA") || has("DOUB")) return Affinity::Real;
    return Affinity::Numeric;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

enum class Schema { Missing, Usable, Unusable };

// A kv table that exists but would silently change values (a typed `value` column turns the
// string "12" into the number 12), keep duplicate keys, or reject inserts is unusable.
int InspectSchema(sqlite3* db, Schema& schema, std::string& why) {
    Statement kind(db, "SELECT type FROM sqlite_master WHERE lower(name) = 'kv'");
    if (kind.prepareResult() != SQLITE_OK) return kind.prepareResult();
    int rc = sqlite3_step(kind.get());
    if (rc == SQLITE_DONE) {
        schema = Schema::Missing;
        return SQLITE_OK;
    }
    if (rc != SQLITE_ROW) return rc;
    const std::string objectType = ColumnText(kind.get(), 0);
    if (objectType != "table") {
        schema = Schema::Unusable;
        why = "'kv' is a " + objectType + ", not a table";
        return SQLITE_OK;
    }

    Statement columns(db, "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info('kv')");
    if (columns.prepareResult() != SQLITE_OK) return columns.prepareResult();
    bool keyOk = false, typeOk = false, valueOk = false;
    int primaryKeyColumns = 0;
    std::string blocker;
    sqlite3_stmt* s = columns.get();
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const std::string name = Lower(ColumnText(s, 0));
        const Affinity affinity = AffinityOf(ColumnText(s, 1));
        const bool notNull = sqlite3_column_int(s, 2) != 0;
        const bool hasDefault = sqlite3_column_type(s, 3) != SQLITE_NULL;
        const int pk = sqlite3_column_int(s, 4);
        if (pk > 0) ++primaryKeyColumns;
        if (name == "key") {
            keyOk = affinity == Affinity::Text && pk == 1;
        } else if (name == "type") {
            typeOk = affinity != Affinity::Text && affinity != Affinity::Real;
        } else if (name == "value") {
            valueOk = affinity == Affinity::Blob;
        } else if (notNull && !hasDefault && blocker.empty()) {
            blocker = name;
        }
    }
    if (rc != SQLITE_DONE) return rc;

    schema = Schema::Unusable;
    if (!keyOk || primaryKeyColumns != 1) {
        why = "table kv has no 'key TEXT PRIMARY KEY' column";
    } else if (!typeOk) {
        why = "table kv has no integer 'type' column";
    } else if (!valueOk) {
        why = "table kv has no untyped 'value' column";
    } else if (!blocker.empty()) {
        why = "table kv has an extra required column '" + blocker + "'";
    } else {
        schema = Schema::Usable;
    }
    return SQLITE_OK;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &now);
#else
    gmtime_r(&now, &utc);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// Moves `file` and its companions aside, never over an earlier damaged copy. Returns the new
// name of `file`, or an empty path (and `error`) when it could not be moved.
fs::path MoveAside(const fs::path& file, std::string& error, std::string& notes) {
    const std::string base = file.string() + ".damaged-" + UtcStamp();
    auto taken = [](const std::string& name) {
        if (Exists(name)) return true;
        for (const char* suffix : kCompanions)
            if (Exists(name + suffix)) return true;
        return false;
    };
    std::string dest = base;
    for (int n = 2; taken(dest); ++n) dest = base + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(file, dest, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    // They belong to the damaged copy: its -wal may hold the last writes made before the damage.
    for (const char* suffix : kCompanions) {
        const std::string from = file.string() + suffix;
        if (!Exists(from)) continue;
        fs::rename(from, dest + suffix, ec);
        if (ec) notes += "; could not move '" + from + "': " + ec.message();
    }
    return dest;
}

}  // namespace

int KeyValueStore::ReadRows(sqlite3* db, std::vector<Row>& out) {
    Statement select(db, kSelectAllSql);
    if (select.prepareResult() != SQLITE_OK) return select.prepareResult();
    sqlite3_stmt* s = select.get();
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        if (sqlite3_column_type(s, 0) == SQLITE_NULL) continue;
        Row row;
        row.key = ColumnText(s, 0);
        row.type = sqlite3_column_type(s, 1) == SQLITE_INTEGER ? sqlite3_column_int64(s, 1) : 0;
        row.storage = sqlite3_column_type(s, 2);
        switch (row.storage) {
            case SQLITE_INTEGER: row.integer = sqlite3_column_int64(s, 2); break;
            case SQLITE_FLOAT: row.real = sqlite3_column_double(s, 2); break;
            case SQLITE_TEXT: row.bytes = ColumnText(s, 2); break;
            case SQLITE_BLOB: row.bytes = ColumnBlob(s, 2); break;
            default: break;
        }
        out.push_back(std::move(row));
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int KeyValueStore::BindRow(sqlite3_stmt* s, const Row& row) {
    int rc = sqlite3_bind_text64(s, 1, row.key.data(), row.key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(s, 2, row.type);
    if (rc != SQLITE_OK) return rc;
    switch (row.storage) {
        case SQLITE_INTEGER: return sqlite3_bind_int64(s, 3, row.integer);
        case SQLITE_FLOAT: return sqlite3_bind_double(s, 3, row.real);
        case SQLITE_TEXT:
            return sqlite3_bind_text64(s, 3, row.bytes.data(), row.bytes.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        case SQLITE_BLOB: return sqlite3_bind_blob64(s, 3, row.bytes.data(), row.bytes.size(), SQLITE_TRANSIENT);
        default: return sqlite3_bind_null(s, 3);
    }
}

KeyValueStore::Value KeyValueStore::Decode(const Row& row) {
    switch (row.type) {
        case kTypeInt:
            if (row.storage == SQLITE_INTEGER && row.integer >= INT_MIN && row.integer <= INT_MAX)
                return static_cast<int>(row.integer);
            break;
        case kTypeFloat: {
            // Converting a double beyond float range is undefined, so range-check first.
            const double d = row.storage == SQLITE_FLOAT     ? row.real
                             : row.storage == SQLITE_INTEGER ? static_cast<double>(row.integer)
                                                             : NAN;
            if (std::isfinite(d) && std::fabs(d) <= FLT_MAX) return static_cast<float>(d);
            break;
        }
        case kTypeString:
            if (row.storage == SQLITE_TEXT) return row.bytes;
            break;
        default: break;
    }
    return std::monostate{};
}

KeyValueStore::~KeyValueStore() { Close(); }

KeyValueStore& KeyValueStore::Global() {
    static KeyValueStore store;
    return store;
}

KeyValueStore::Outcome KeyValueStore::Connect(const std::string& sqliteName, const std::vector<Row>& seed,
                                              std::string& reason) {
    int rc = sqlite3_open_v2(sqliteName.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code, const char* step) {
        reason = std::string(step) + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
        return IsDamage(code) ? Outcome::Damaged : Outcome::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc, "cannot open");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        reason = "the file is read-only";
        return Outcome::Failed;
    }

    std::string verdict;
    if ((rc = QuickCheck(db_, verdict)) != SQLITE_OK) return fail(rc, "integrity check failed");
    if (verdict != "ok") {
        reason = "integrity check says: " + OneLine(verdict);
        return Outcome::Damaged;
    }
    // WAL with FULL sync makes each commit durable with a single fsync.
    if ((rc = Exec(db_, "PRAGMA journal_mode=WAL")) != SQLITE_OK) return fail(rc, "cannot set the journal");
    if ((rc = Exec(db_, "PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc, "cannot set sync");

    Schema schema = Schema::Missing;
    std::string why;
    if ((rc = InspectSchema(db_, schema, why)) != SQLITE_OK) return fail(rc, "cannot read the schema");
    if (schema == Schema::Unusable) {
        reason = why;
        return Outcome::Damaged;
    }
    if (schema == Schema::Missing && (rc = Exec(db_, kCreateTable)) != SQLITE_OK)
        return fail(rc, "cannot create the table");

    const unsigned flags = SQLITE_PREPARE_PERSISTENT;
    if ((rc = sqlite3_prepare_v3(db_, kPutSql, -1, flags, &put_, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v3(db_, kEraseSql, -1, flags, &erase_, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v3(db_, kEraseAllSql, -1, flags, &eraseAll_, nullptr)) != SQLITE_OK)
        return fail(rc, "cannot prepare");
    if ((rc = InsertRows(seed)) != SQLITE_OK) return fail(rc, "cannot restore the rescued entries");

    std::vector<Row> rows;
    if ((rc = ReadRows(db_, rows)) != SQLITE_OK) return fail(rc, "cannot read the entries");
    for (const Row& row : rows) values_[row.key] = Decode(row);
    return Outcome::Ok;
}

int KeyValueStore::InsertRows(const std::vector<Row>& rows) {
    if (rows.empty()) return SQLITE_OK;
    int rc = Exec(db_, "BEGIN");
    for (const Row& row : rows) {
        if (rc != SQLITE_OK) break;
        rc = BindRow(put_, row);
        if (rc == SQLITE_OK) rc = sqlite3_step(put_) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db_);
        sqlite3_reset(put_);
        sqlite3_clear_bindings(put_);
    }
    if (rc == SQLITE_OK) return Exec(db_, "COMMIT");
    Exec(db_, "ROLLBACK");
    return rc;
}

void KeyValueStore::Disconnect(bool keepCompanionFiles) {
    sqlite3_finalize(put_);
    sqlite3_finalize(erase_);
    sqlite3_finalize(eraseAll_);
    put_ = erase_ = eraseAll_ = nullptr;
    // Closing the last connection would checkpoint a -wal into the main file and delete it;
    // a damaged file's -wal is moved aside with it instead.
    if (db_ && keepCompanionFiles) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
}

bool KeyValueStore::OpenInMemory(const std::vector<Row>& seed) {
    values_.clear();
    std::string reason;
    if (Connect(":memory:", seed, reason) == Outcome::Ok) return true;
    Disconnect(false);
    values_.clear();
    Debug::LogError("Storage: cannot create an in-memory store (" + reason + "); settings live in memory only");
    for (const Row& row : seed) values_[row.key] = Decode(row);
    return false;
}

bool KeyValueStore::Open(const fs::path& file) {
    Close();
    open_ = true;
    if (file.empty()) {
        fileName_ = ":memory:";
        return OpenInMemory({});
    }

    // Absolute, so a relative name can never be taken for ":memory:" or a URI.
    std::error_code ec;
    fs::path target = fs::absolute(file, ec);
    if (ec) target = file;
    fileName_ = target.string();
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);  // errors show up below

    std::string reason;
    Outcome outcome = Connect(fileName_, {}, reason);
    if (outcome == Outcome::Ok) {
        Debug::Log("Storage: opened '" + fileName_ + "', entries: " + std::to_string(values_.size()));
        return true;
    }

    std::vector<Row> rows;
    if (outcome == Outcome::Failed) {
        Disconnect(false);
        values_.clear();
        sqlite3* reader = nullptr;
        if (sqlite3_open_v2(fileName_.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_db_config(reader, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            ReadRows(reader, rows);
        }
        sqlite3_close(reader);
        Debug::LogError("Storage: cannot use '" + fileName_ + "' (" + reason + "); " + kNotSaved +
                        "; entries read: " + std::to_string(rows.size()));
        OpenInMemory(rows);
        return false;
    }

    // Damaged: rescue what still reads, then start over beside the evidence.
    ReadRows(db_, rows);
    Disconnect(true);
    values_.clear();
    std::string moveError, notes;
    const fs::path aside = MoveAside(target, moveError, notes);
    if (aside.empty()) {
        Debug::LogError("Storage: '" + fileName_ + "' is damaged (" + reason + ") and could not be moved aside (" +
                        moveError + "); " + kNotSaved + "; entries rescued: " + std::to_string(rows.size()));
        OpenInMemory(rows);
        return false;
    }
    Debug::LogError("Storage: '" + fileName_ + "' is damaged (" + reason + "); moved it to '" + aside.string() +
                    "' and started a fresh store; entries rescued: " + std::to_string(rows.size()) + notes);

    if (Connect(fileName_, rows, reason) == Outcome::Ok) return true;
    Disconnect(false);
    values_.clear();
    Debug::LogError("Storage: cannot create a fresh store at '" + fileName_ + "' (" + reason +
                    "); " + kNotSaved);
    OpenInMemory(rows);
    return false;
}

void KeyValueStore::Close() {
    Disconnect(false);
    values_.clear();
    fileName_.clear();
    open_ = false;
}

int KeyValueStore::GetInt(const std::string& key, int def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : def;
}

float KeyValueStore::GetFloat(const std::string& key, float def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    const float* value = std::get_if<float>(&it->second);
    return value && std::isfinite(*value) ? *value : def;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value && !value->empty() ? *value : def;
}

bool KeyValueStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void KeyValueStore::RunWrite(sqlite3_stmt* statement, const std::string& what) {
    if (sqlite3_step(statement) != SQLITE_DONE)
        Debug::LogError("Storage: could not save " + what + " to '" + fileName_ + "': " + sqlite3_errmsg(db_));
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

void KeyValueStore::Put(const std::string& key, Value value) {
    if (put_) {
        Row row;
        row.key = key;
        if (const int* i = std::get_if<int>(&value)) {
            row.type = kTypeInt;
            row.storage = SQLITE_INTEGER;
            row.integer = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            row.type = kTypeFloat;
            row.storage = SQLITE_FLOAT;  // SQLite stores NaN as NULL, which reads back as the default too
            row.real = static_cast<double>(*f);
        } else if (const std::string* s = std::get_if<std::string>(&value)) {
            row.type = kTypeString;
            row.storage = SQLITE_TEXT;
            row.bytes = *s;
        }
        if (BindRow(put_, row) == SQLITE_OK) {
            RunWrite(put_, "'" + key + "'");
        } else {
            Debug::LogError("Storage: could not save '" + key + "' to '" + fileName_ + "': " + sqlite3_errmsg(db_));
            sqlite3_clear_bindings(put_);
        }
    }
    values_[key] = std::move(value);
}

void KeyValueStore::SetInt(const std::string& key, int value) { Put(key, value); }
void KeyValueStore::SetFloat(const std::string& key, float value) { Put(key, value); }
void KeyValueStore::SetString(const std::string& key, const std::string& value) { Put(key, value); }

void KeyValueStore::DeleteKey(const std::string& key) {
    if (erase_) {
        if (sqlite3_bind_text64(erase_, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK)
            RunWrite(erase_, "the removal of '" + key + "'");
        else
            sqlite3_clear_bindings(erase_);
    }
    values_.erase(key);
}

void KeyValueStore::DeleteAll() {
    if (eraseAll_) RunWrite(eraseAll_, "the removal of all entries");
    values_.clear();
}
