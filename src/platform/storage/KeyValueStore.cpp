/*
 * Keeps typed settings in a map in memory and mirrors changes to them into a one-table SQLite
 * file. Getters read the map alone; setters and deletes go through Queue into pending_, which
 * CommitPending writes as one transaction, at once outside a batch and otherwise when Flush runs.
 * Open must come before writes can reach a file: it runs Connect and, by its Outcome, carries on,
 * shows a read-only copy, or repairs the file. Where no file can be used the store goes on in
 * memory, so reads and writes keep working for the session. Rows travel as Row, which keeps
 * SQLite's storage class, and only Decode turns them into typed values.
 */
#include "platform/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/core/Log.h"
#include "platform/core/UtcClock.h"
#include "platform/storage/Persist.h"

namespace fs = std::filesystem;

// The file holds one table, kv(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value), where
// `type` says how to read `value`. The codes are part of the file format: never renumber them.
namespace {
// Code 0 must stay unused: a Row carries it when the type column held no integer, and Decode
// refuses it.
constexpr sqlite3_int64 kTypeInt = 1;
constexpr sqlite3_int64 kTypeFloat = 2;
constexpr sqlite3_int64 kTypeString = 3;

constexpr const char* kNotSaved = "settings stay in memory and will not be saved this session";
constexpr const char* kReadOnly = "showing the saved progress, but progress will not be saved this time";

// `value` has no declared type, so SQLite keeps what was bound: the text "12" stays text.
// InspectSchema asks the same of a table it finds.
constexpr const char* kCreateTable =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
// Replacing on a repeated key lets several queued writes to one key run in turn, the last one
// winning.
constexpr const char* kPutSql = "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, ?2, ?3)";
constexpr const char* kEraseSql = "DELETE FROM kv WHERE key = ?1";
constexpr const char* kEraseAllSql = "DELETE FROM kv";
// Texts and blobs are fetched through the blob interface, so one too big is never loaded.
constexpr const char* kSelectAllSql =
    "SELECT key, type, typeof(value), CASE WHEN typeof(value) IN ('text', 'blob') THEN NULL ELSE value END, rowid "
    "FROM kv";
// A table without rowids makes kSelectAllSql fail to prepare, since that one names rowid; this one
// needs none, but loads each value whole.
constexpr const char* kSelectAllPlainSql = "SELECT key, type, typeof(value), value FROM kv";
// No key is unique here, so different unreadable values of one setting can all be kept.
constexpr const char* kCreateAside =
    "CREATE TABLE IF NOT EXISTS kv_aside(key TEXT, type, value, noted TEXT NOT NULL DEFAULT (datetime('now')))";
// IS treats two NULLs as equal where = would not. The check keeps the same bad row from being
// added again at each opening.
constexpr const char* kPutAsideSql =
    "INSERT INTO kv_aside(key, type, value) SELECT ?1, ?2, ?3 WHERE NOT EXISTS "
    "(SELECT 1 FROM kv_aside WHERE key IS ?1 AND type IS ?2 AND value IS ?3)";
}  // namespace

// One row as found in the file, storage class and all, so rescued rows go back unchanged.
struct KeyValueStore::Row {
    std::string key;
    sqlite3_int64 type = 0;  // 0 when the type column did not hold an integer
    // Tells which of `integer`, `real` and `bytes` holds the value; the others keep their
    // defaults.
    int storage = SQLITE_NULL;
    sqlite3_int64 integer = 0;
    double real = 0;
    std::string bytes;  // TEXT or BLOB
    long long tooBig = 0;  // the size of a TEXT or BLOB that was left unread
};

// One queued change, run later by CommitPending in the order it was queued.
struct KeyValueStore::Write {
    enum class Kind { Put, Erase, EraseAll } kind;
    Row row;  // the key alone for Erase
};

namespace {

// Owns one prepared statement for a scope. Callers look at prepareResult before stepping;
// finalizing the null statement of a failed prepare does nothing.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : rc_(sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr)) {}
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    int prepareResult() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    // Must stay declared before rc_: members are initialised in this order, and preparing, which
    // happens in rc_'s initialiser, fills stmt_. The other way round the null would overwrite the
    // handle.
    sqlite3_stmt* stmt_ = nullptr;
    int rc_;
};

// Extended codes carry detail above the low byte: SQLITE_CORRUPT_INDEX is 779, and 779 & 0xff is
// 11, SQLITE_CORRUPT.
bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string ColumnText(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    // The size is asked after the text because fetching the text may convert the value and change
    // its length. Using the size keeps zero bytes inside the text.
    const int size = sqlite3_column_bytes(s, column);
    return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

std::string ColumnBlob(sqlite3_stmt* s, int column) {
    const auto* blob = static_cast<const char*>(sqlite3_column_blob(s, column));
    const int size = sqlite3_column_bytes(s, column);
    // SQLite gives a null pointer for an empty blob as well as for NULL; both become an empty
    // string.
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
    // The 1 stops the check at its first problem, which is enough to choose a repair.
    Statement check(db, "PRAGMA quick_check(1)");
    if (check.prepareResult() != SQLITE_OK) return check.prepareResult();
    const int rc = sqlite3_step(check.get());
    if (rc == SQLITE_ROW) verdict = ColumnText(check.get(), 0);
    // An end without a row leaves `verdict` as it was, empty in Connect, which then counts as
    // damage because it is not "ok".
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

enum class Affinity { Integer, Text, Blob, Real, Numeric };

// SQLite's own rules for turning a declared column type into an affinity.
Affinity AffinityOf(std::string declared) {
    std::transform(declared.begin(), declared.end(), declared.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    auto has = [&](const char* word) { return declared.find(word) != std::string::npos; };
    // The order of the tests is part of the rule: "CHARINT" holds both words and is Integer
    // because INT is looked for first.
    if (has("INT")) return Affinity::Integer;
    if (has("CHAR") || has("CLOB") || has("TEXT")) return Affinity::Text;
    if (has("BLOB") || declared.empty()) return Affinity::Blob;
    if (has("REAL") || has("FLOA") || has("DOUB")) return Affinity::Real;
    return Affinity::Numeric;
}

// SQLite compares column names without regard to case, so a column declared as "Key" has to match
// "key".
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Connect creates a Missing table, uses a Usable one, and reports an Unusable one as damage so
// that its rows are rescued into a new table.
enum class Schema { Missing, Usable, Unusable };

// A kv table that exists but would silently change values (a typed `value` column turns the
// string "12" into the number 12), keep duplicate keys, or reject inserts is unusable.
int InspectSchema(sqlite3* db, Schema& schema, std::string& why) {
    // sqlite_master also lists views and indexes, so the kind of object is checked before its
    // columns are.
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
        // The column's place in the primary key counted from 1, or 0 when it is not part of it.
        const int pk = sqlite3_column_int(s, 4);
        if (pk > 0) ++primaryKeyColumns;
        if (name == "key") {
            // PRIMARY KEY(key, type) also gives key a 1 here, but it lets one key appear twice;
            // the count of primary key columns, 2 in that case, rules it out below.
            keyOk = affinity == Affinity::Text && pk == 1;
        } else if (name == "type") {
            // Text affinity would store the code 1 as "1" and Real as 1.0. ReadRows takes neither
            // for an integer, so each row would come back with code 0.
            typeOk = affinity != Affinity::Text && affinity != Affinity::Real;
        } else if (name == "value") {
            valueOk = affinity == Affinity::Blob;
        } else if (notNull && !hasDefault && blocker.empty()) {
            // kPutSql fills only key, type and value, so a required column without a default would
            // make each insert fail. The first one found is named.
            blocker = name;
        }
    }
    if (rc != SQLITE_DONE) return rc;

    // Unusable until all tests pass; `why` names the first that fails.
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
    const std::tm utc = UtcNow();
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    // Looks at the name itself and not at a link's target, so a dangling link still counts as a
    // name in use.
    return fs::exists(fs::symlink_status(p, ec));
}

// SQLite finds these files by adding the suffix to the database's full name, so they must be
// renamed and removed together with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// Moves `file` and its companions aside, never over an earlier damaged copy. Returns the new
// name of `file`, or an empty path (and `error`) when it could not be moved.
fs::path MoveAside(const fs::path& file, std::string& error, std::string& notes) {
    const std::string base = file.string() + ".damaged-" + UtcStamp();
    // A companion of an older copy makes the name taken too; otherwise two databases' files would
    // end up under one name.
    auto taken = [](const std::string& name) {
        if (Exists(name)) return true;
        for (const char* suffix : kCompanions)
            if (Exists(name + suffix)) return true;
        return false;
    };
    std::string dest = base;
    // Two moves within the same second get numbered names: the base alone, then "-2", "-3" and so
    // on.
    for (int n = 2; taken(dest); ++n) dest = base + "-" + std::to_string(n);

    // The companions go first: a -wal left behind beside the fresh file would be replayed into it.
    std::error_code ec;
    for (const char* suffix : kCompanions) {
        const std::string from = file.string() + suffix;
        if (!Exists(from)) continue;
        fs::rename(from, dest + suffix, ec);
        // A companion that will not move is only noted for the log; failing to move the main file
        // is what makes the whole move fail.
        if (ec) notes += "; could not move '" + from + "': " + ec.message();
    }
    fs::rename(file, dest, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    return dest;
}

}  // namespace

// Appends to `out` as it goes. On an error the rows read so far stay there, which is what lets
// Repair save part of a damaged file.
int KeyValueStore::ReadRows(sqlite3* db, std::vector<Row>& out) {
    // A table without rowids (made by another program) is read the plain way.
    Statement select(db, kSelectAllSql);
    const bool byBlob = select.prepareResult() == SQLITE_OK;
    // When the first query prepared, this one is a stand-by that is never stepped; "SELECT 1" only
    // gives the object something valid to prepare.
    Statement plain(db, byBlob ? "SELECT 1" : kSelectAllPlainSql);
    sqlite3_stmt* s = byBlob ? select.get() : plain.get();
    if (!byBlob && plain.prepareResult() != SQLITE_OK) return plain.prepareResult();
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        // SQLite allows NULL in a text primary key not declared NOT NULL. Such a row has no name
        // to be asked for by.
        if (sqlite3_column_type(s, 0) == SQLITE_NULL) continue;
        Row row;
        row.key = ColumnText(s, 0);
        row.type = sqlite3_column_type(s, 1) == SQLITE_INTEGER ? sqlite3_column_int64(s, 1) : 0;
        // The class comes from typeof because kSelectAllSql returns NULL in place of texts and
        // blobs, so the value column's own type would mislead.
        const std::string storage = ColumnText(s, 2);
        row.storage = storage == "integer" ? SQLITE_INTEGER
                      : storage == "real"  ? SQLITE_FLOAT
                      : storage == "text"  ? SQLITE_TEXT
                      : storage == "blob"  ? SQLITE_BLOB
                                           : SQLITE_NULL;
        switch (row.storage) {
            case SQLITE_INTEGER: row.integer = sqlite3_column_int64(s, 3); break;
            case SQLITE_FLOAT: row.real = sqlite3_column_double(s, 3); break;
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                if (!byBlob) {
                    row.bytes = row.storage == SQLITE_TEXT ? ColumnText(s, 3) : ColumnBlob(s, 3);
                    break;
                }
                sqlite3_blob* blob = nullptr;
                // Opens the single value by its rowid; the 0 asks for read access only.
                int brc = sqlite3_blob_open(db, "main", "kv", "value", sqlite3_column_int64(s, 4), 0, &blob);
                if (brc == SQLITE_OK) {
                    const int size = sqlite3_blob_bytes(blob);
                    // The size is known before a byte is loaded. An oversized row is still
                    // returned, with its key and size, so that the log can name it.
                    if (size > MaxValueBytes) {
                        row.tooBig = size;
                    } else {
                        row.bytes.resize(static_cast<size_t>(size));
                        brc = sqlite3_blob_read(blob, row.bytes.data(), size, 0);
                    }
                }
                // Runs after a failed open or read as well; closing a null blob does nothing.
                sqlite3_blob_close(blob);
                if (brc != SQLITE_OK) return brc;
                break;
            }
            default: break;
        }
        out.push_back(std::move(row));
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Serves both kPutSql and kPutAsideSql, which number key, type and value alike as 1, 2 and 3.
// Binding by storage class writes a row back as it was found.
int KeyValueStore::BindRow(sqlite3_stmt* s, const Row& row) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the row need not outlive the call.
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

namespace {
// Whole decimal numbers only: no blanks, no hex, no exponent, so nothing is guessed.
bool ParseWhole(const std::string& text, long long& out) {
    // Twenty characters fit the longest value, "-9223372036854775808". Twenty digits without a
    // sign are too large and are caught by errno below.
    if (text.empty() || text.size() > 20) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i])) && !(i == 0 && text[i] == '-' && text.size() > 1))
            return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

// Decimal numbers as a person or a tool would write them; no hex, no "inf" or "nan".
bool ParseDecimal(const std::string& text, double& out) {
    // Only characters are checked here, not their order: "1-2" gets through, then strtod stops at
    // the '-' and the end check refuses it. "1e999" becomes infinity and is refused as not finite.
    // `out` may be written even when the answer is false.
    if (text.empty() || text.size() > 64) return false;
    for (const char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '-' && c != '+' && c != '.' && c != 'e' && c != 'E')
            return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return *end == '\0' && std::isfinite(out);
}

std::string Describe(int storage, sqlite3_int64 integer, double real, const std::string& bytes) {
    switch (storage) {
        case SQLITE_INTEGER: return "the number " + std::to_string(integer);
        case SQLITE_FLOAT: {
            char text[40];
            // Seventeen significant digits tell any two doubles apart.
            std::snprintf(text, sizeof text, "%.17g", real);
            return std::string("the number ") + text;
        }
        case SQLITE_TEXT: {
            // Long texts are cut to 40 bytes, and control characters become '?' below, so a stored
            // line break cannot split the log line.
            std::string shown = bytes.size() > 40 ? bytes.substr(0, 40) + "..." : bytes;
            for (char& c : shown)
                if (static_cast<unsigned char>(c) < 0x20) c = '?';
            return "the text '" + shown + "'";
        }
        case SQLITE_BLOB: return "a blob of " + std::to_string(bytes.size()) + " bytes";
        default: return "nothing (NULL)";
    }
}
}  // namespace

// Returns an empty value when the row does not fit its type code. The key then still exists for
// HasKey, while the getters give their default. `problem` is optional and is set only when there
// is something to report.
KeyValueStore::Value KeyValueStore::Decode(const Row& row, std::string* problem) {
    const char* wanted = "a value of a known type";
    // An oversized row is sent to the default case: its bytes were never loaded and would
    // otherwise decode as an empty string.
    switch (row.tooBig > 0 ? 0 : row.type) {
        case kTypeInt: {
            wanted = "a whole number";
            // Accepts whole numbers in other forms too: the real 3.0 reads as 3 and the text "1e3"
            // as 1000, while 3.5 is refused. The 1e18 limit keeps the casts from double within
            // long long.
            long long whole = 0;
            double d = 0;
            if (row.storage == SQLITE_INTEGER) whole = row.integer;
            else if (row.storage == SQLITE_FLOAT && std::fabs(row.real) < 1e18 && std::trunc(row.real) == row.real)
                whole = static_cast<long long>(row.real);
            else if (row.storage == SQLITE_TEXT && ParseWhole(row.bytes, whole)) {
            } else if (row.storage == SQLITE_TEXT && ParseDecimal(row.bytes, d) && std::fabs(d) < 1e18 &&
                       std::trunc(d) == d)
                whole = static_cast<long long>(d);
            else break;
            // A value outside int is reported and not cut down: 3000000000 leads to the default.
            if (whole >= INT_MIN && whole <= INT_MAX) return static_cast<int>(whole);
            break;
        }
        case kTypeFloat: {
            wanted = "a number";
            // Converting a double beyond float range is undefined, so range-check first.
            double d = NAN;
            if (row.storage == SQLITE_FLOAT) d = row.real;
            else if (row.storage == SQLITE_INTEGER) d = static_cast<double>(row.integer);
            else if (row.storage == SQLITE_TEXT && !ParseDecimal(row.bytes, d)) d = NAN;
            if (std::isfinite(d) && std::fabs(d) <= FLT_MAX) return static_cast<float>(d);
            break;
        }
        case kTypeString:
            wanted = "text";
            if (row.storage == SQLITE_TEXT) return row.bytes;
            // An integer has one plain spelling, so 12 becomes "12"; a real or a blob stored as
            // text is reported instead.
            if (row.storage == SQLITE_INTEGER) return std::to_string(row.integer);
            break;
        default: break;
    }
    // An empty value is what the store writes for NaN; it is no news.
    const bool silent = row.storage == SQLITE_NULL && row.type == kTypeFloat;
    if (problem && !silent) {
        if (row.tooBig > 0)
            *problem = "holds " + std::to_string(row.tooBig) + " bytes, more than the " +
                       std::to_string(MaxValueBytes) + " a value may have";
        else
            *problem = "holds " + Describe(row.storage, row.integer, row.real, row.bytes) + " where " + wanted +
                       " belongs (type code " + std::to_string(row.type) + ")";
    }
    return std::monostate{};
}

KeyValueStore::KeyValueStore() = default;
KeyValueStore::~KeyValueStore() { Close(); }

// Built on first use. At a normal exit its destructor runs Close, which tries to save writes still
// waiting.
KeyValueStore& KeyValueStore::Global() {
    static KeyValueStore store;
    return store;
}

// Opens, checks, prepares, inserts `seed`, then loads the rows into values_. On failure db_ stays
// as it is: Repair still reads through it, and other callers must call Disconnect.
KeyValueStore::Outcome KeyValueStore::Connect(const std::string& sqliteName, const std::vector<Row>& seed,
                                              std::string& reason) {
    int rc = sqlite3_open_v2(sqliteName.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code, const char* step) {
        // db_ is null only when SQLite could not even allocate a handle; the general text for the
        // code is used then.
        reason = std::string(step) + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
        return IsDamage(code) ? Outcome::Damaged : Outcome::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc, "cannot open");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kClosingBusyMs);  // opening may wait; frames start later
    // SQLite may quietly open a write-protected file for reading when asked for both, so success
    // above does not prove that writing will work.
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
        // Counted as damage though the file itself reads well, because only the repair path moves
        // rows into a table of the right form.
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
    // Seeding comes before the read, so rescued rows reach values_ by the same path as saved ones.
    if ((rc = InsertRows(seed)) != SQLITE_OK) return fail(rc, "cannot restore the rescued entries");

    std::vector<Row> rows;
    if ((rc = ReadRows(db_, rows)) != SQLITE_OK) return fail(rc, "cannot read the entries");
    TakeRows(rows, db_);
    // From here on commits run during play, so a locked file may hold them up only for the shorter
    // wait.
    sqlite3_busy_timeout(db_, kFrameBusyMs);
    return Outcome::Ok;
}

// Adds to values_ without clearing it. `keepAsideIn` is null when there is no lasting file to put
// copies in.
void KeyValueStore::TakeRows(const std::vector<Row>& rows, sqlite3* keepAsideIn) {
    bool asideReady = false;
    for (const Row& row : rows) {
        std::string problem;
        values_[row.key] = Decode(row, &problem);
        ++changes_;
        if (problem.empty()) continue;
        std::string kept = "; reading the default";
        // An oversized value has no bytes loaded, so there is nothing to copy.
        if (keepAsideIn && row.tooBig == 0) {
            // The side table is made at the first bad row only, and before the statement below,
            // which cannot prepare without it.
            if (!asideReady) asideReady = Exec(keepAsideIn, kCreateAside) == SQLITE_OK;
            Statement aside(keepAsideIn, kPutAsideSql);
            if (asideReady && aside.prepareResult() == SQLITE_OK && BindRow(aside.get(), row) == SQLITE_OK &&
                sqlite3_step(aside.get()) == SQLITE_DONE)
                kept = "; a copy is kept in kv_aside, reading the default";
        }
        Debug::LogError("Storage: '" + row.key + "' in '" + fileName_ + "' " + problem + kept);
    }
}

// All rows go in or none do: the first error stops the loop and rolls back.
int KeyValueStore::InsertRows(const std::vector<Row>& rows) {
    if (rows.empty()) return SQLITE_OK;
    int rc = Exec(db_, "BEGIN");
    for (const Row& row : rows) {
        if (rc != SQLITE_OK) break;
        rc = BindRow(put_, row);
        if (rc == SQLITE_OK) rc = sqlite3_step(put_) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db_);
        // A statement that has been stepped must be reset before it accepts new bindings.
        sqlite3_reset(put_);
        sqlite3_clear_bindings(put_);
    }
    if (rc == SQLITE_OK) return Exec(db_, "COMMIT");
    Exec(db_, "ROLLBACK");
    return rc;
}

// Works in any state, since SQLite ignores null here. Statements go first: sqlite3_close refuses
// while any are left.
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

// Callers that fall back from a file keep its name in fileName_, so log lines still say which file
// is meant.
bool KeyValueStore::OpenInMemory(const std::vector<Row>& seed) {
    ForgetValues();
    std::string reason;
    if (Connect(":memory:", seed, reason) == Outcome::Ok) return true;
    Disconnect(false);
    ForgetValues();
    Debug::LogError("Storage: cannot create an in-memory store (" + reason + "); settings live in memory only");
    // Without a database Queue drops writes, yet Put still updates values_, so settings hold for
    // the session.
    for (const Row& row : seed) values_[row.key] = Decode(row);
    ++changes_;
    return false;
}

namespace {
// Makes renames and new files in `folder` survive a power cut.
void SyncFolder(const fs::path& folder) {
    Persist::FolderChanged();
#ifndef _WIN32
    // Syncing a file does not make its name durable; the folder holding the name has to be synced
    // itself. An empty path means the working directory.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
#else
    (void)folder;
#endif
}

// Opening a FIFO or a device as a database blocks or reads nonsense; only regular files (or
// links to them) and absent names are fine.
bool OnlyRegularFiles(const fs::path& file, std::string& odd) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal", ".rescued"}) {
        const fs::path name = file.string() + suffix;
        std::error_code ec;
        // Follows links, so a link to a FIFO is caught while a link to a plain file passes. A name
        // that cannot be examined passes too and is left for the opening to report.
        const fs::file_status status = fs::status(name, ec);
        if (ec || !fs::exists(status) || fs::is_regular_file(status)) continue;
        odd = name.string();
        return false;
    }
    return true;
}

// The two names mark how far a repair got. ".rescue-tmp" may be half written and is thrown away by
// Open; ".rescued" appears only by renaming a finished file, so finding it means the repair can be
// completed.
fs::path RescueName(const fs::path& target) { return target.string() + ".rescued"; }
fs::path RescueTempName(const fs::path& target) { return target.string() + ".rescue-tmp"; }

void RemoveWithCompanions(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
    for (const char* suffix : kCompanions) fs::remove(file.string() + suffix, ec);
}
}  // namespace

// Shows the saved rows from a copy in memory. The answer is false even when they were read,
// because nothing will be saved.
bool KeyValueStore::OpenReadOnly(const std::string& reason) {
    // A WAL file needs its -shm: where that cannot be made, the main file alone is read as it is.
    std::vector<Row> rows;
    int rc = SQLITE_CANTOPEN;
    for (const char* mode : {"?mode=ro", "?immutable=1"}) {
        // Drops what a failed first attempt had read, so no row is taken twice.
        rows.clear();
        sqlite3* reader = nullptr;
        // The URI form takes percent escapes: a name holding '%' or '?' is spelled out.
        std::string escaped;
        for (const char c : fileName_) {
            if (c == '%' || c == '?' || c == '#') {
                char hex[4];
                // For example, "100%.db" becomes "100%25.db"; unescaped, '?' would start the
                // options and '#' a fragment. Four chars hold the '%', two digits and the ending
                // zero.
                std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
                escaped += hex;
            } else {
                escaped += c;
            }
        }
        const std::string name = "file:" + escaped + mode;
        rc = sqlite3_open_v2(name.c_str(), &reader, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK) {
            // Closing must not fold the log into a file that is only being read.
            sqlite3_db_config(reader, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            rc = ReadRows(reader, rows);
        }
        // Needed after a failed open as well, since SQLite usually hands out a handle even then.
        sqlite3_close(reader);
        if (rc == SQLITE_OK) break;
    }
    Debug::LogError("Storage: cannot write '" + fileName_ + "' (" + reason + "); " +
                    (rc == SQLITE_OK ? std::string(kReadOnly) : std::string(kNotSaved)) +
                    "; entries read: " + std::to_string(rows.size()));
    if (!OpenInMemory({})) return false;
    TakeRows(rows, nullptr);
    return false;
}

// Builds the rescue beside the damaged file, moves the damaged file aside, then renames the rescue
// into place. If the game stops before the rescue has its final name the old file is still there;
// after that, the next Open finishes the work.
bool KeyValueStore::Repair(const fs::path& target, const std::string& reason) {
    // Rescue what still reads, into a file of its own made durable before anything moves.
    std::vector<Row> rows;
    // The result is ignored because an early end is expected here; the rows read up to then are
    // what is saved. A file that is no database gives none.
    ReadRows(db_, rows);
    Disconnect(true);
    ForgetValues();

    const fs::path temp = RescueTempName(target), rescued = RescueName(target);
    // Remains of an earlier attempt would otherwise be opened and mixed with these rows.
    RemoveWithCompanions(temp);
    std::string buildError;
    {
        // A separate store lets Connect do all the work: create the table, insert the rows and
        // read them back. It is closed before the file is renamed.
        KeyValueStore builder;
        builder.fileName_ = temp.string();
        if (builder.Connect(builder.fileName_, rows, buildError) != Outcome::Ok)
            buildError = buildError.empty() ? "cannot build it" : buildError;
        builder.Disconnect(false);  // checkpoints the rescue into its main file
    }
    std::error_code ec;
    // A -wal that is still there means rows may be missing from the main file, which is the only
    // one renamed.
    if (buildError.empty() && !Exists(temp.string() + "-wal")) {
        // The checkpoint on close synced the main file; the rename must be durable too.
        fs::rename(temp, rescued, ec);
        if (ec) buildError = ec.message();
        SyncFolder(target.parent_path());
    } else if (buildError.empty()) {
        buildError = "its log was not folded in";
    }
    if (!buildError.empty()) {
        RemoveWithCompanions(temp);
        Debug::LogError("Storage: '" + fileName_ + "' is damaged (" + reason + ") and no rescue could be written (" +
                        buildError + "); " + kNotSaved + "; entries rescued: " + std::to_string(rows.size()));
        OpenInMemory(rows);
        return false;
    }

    std::string moveError, notes;
    const fs::path aside = MoveAside(target, moveError, notes);
    if (aside.empty()) {
        // A ".rescued" left behind would make the next Open put these old rows in place of the
        // file that stayed.
        fs::remove(rescued, ec);
        Debug::LogError("Storage: '" + fileName_ + "' is damaged (" + reason + ") and could not be moved aside (" +
                        moveError + "); " + kNotSaved + "; entries rescued: " + std::to_string(rows.size()));
        OpenInMemory(rows);
        return false;
    }
    fs::rename(rescued, target, ec);
    SyncFolder(target.parent_path());
    Debug::LogError("Storage: '" + fileName_ + "' is damaged (" + reason + "); moved it to '" + aside.string() +
                    "' and started a fresh store; entries rescued: " + std::to_string(rows.size()) + notes);
    std::string error;
    // After a failed rename Connect must not run: it would create an empty store at that name. The
    // rescue stays on disk for the next Open to put in place.
    if (!ec && Connect(fileName_, {}, error) == Outcome::Ok) return true;
    Disconnect(false);
    ForgetValues();
    Debug::LogError("Storage: cannot create a fresh store at '" + fileName_ + "' (" +
                    (ec ? ec.message() : error) + "); " + kNotSaved);
    OpenInMemory(rows);
    return false;
}

// True means the store runs as asked, on the file or, for an empty path, in memory. False means
// changes will not be saved, but getters and setters still work.
bool KeyValueStore::Open(const fs::path& file) {
    // Tries to save writes waiting for the earlier file before fileName_ and the map change.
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

    std::string odd;
    if (!OnlyRegularFiles(target, odd)) {
        Debug::LogError("Storage: '" + odd + "' is not a regular file; " + kNotSaved);
        OpenInMemory({});
        return false;
    }

    // The game died during a repair after the rescue was made durable: finish the repair.
    const fs::path rescued = RescueName(target);
    // A half-built rescue is of no use: the original is not moved until the rescue has its final
    // name.
    RemoveWithCompanions(RescueTempName(target));
    if (Exists(rescued)) {
        std::string moveError, notes;
        fs::path aside;
        // With the damaged file still in place, the repair stopped before moving it; with it gone,
        // only the last rename was left to do.
        if (Exists(target)) aside = MoveAside(target, moveError, notes);
        if (moveError.empty()) fs::rename(rescued, target, ec);
        SyncFolder(target.parent_path());
        if (!moveError.empty() || ec)
            Debug::LogError("Storage: could not finish the repair of '" + fileName_ + "' (" +
                            (moveError.empty() ? ec.message() : moveError) + ")");
        else
            Debug::LogWarning("Storage: finished the repair of '" + fileName_ + "' that was cut short" +
                              (aside.empty() ? std::string() : "; the damaged file is '" + aside.string() + "'") +
                              notes);
    }

    std::string reason;
    Outcome outcome = Connect(fileName_, {}, reason);
    if (outcome == Outcome::Ok) {
        Debug::Log("Storage: opened '" + fileName_ + "', entries: " + std::to_string(values_.size()));
        return true;
    }
    // A file that is locked, read-only or unreachable is not damaged, so it stays where it is and
    // is only read.
    if (outcome == Outcome::Failed) {
        Disconnect(false);
        ForgetValues();
        return OpenReadOnly(reason);
    }
    return Repair(target, reason);
}

void KeyValueStore::Close() {
    if (db_ && !pending_.empty()) {
        sqlite3_busy_timeout(db_, kClosingBusyMs);
        // Only a lock leaves the queue filled. For other failures CommitPending has already logged
        // the loss and emptied it.
        if (CommitPending() == SQLITE_BUSY)
            Debug::LogError("Storage: '" + fileName_ + "' stayed locked; " + std::to_string(pending_.size()) +
                            " writes were not saved");
    }
    pending_.clear();
    batchDepth_ = 0;
    busyNoted_ = false;
    Disconnect(false);
    ForgetValues();
    fileName_.clear();
    open_ = false;
}

// No conversion between types: a key last set with SetFloat gives `def` here.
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
    // NaN and infinity read as the default right after being set, just as they do once the file is
    // loaded again.
    return value && std::isfinite(*value) ? *value : def;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    const std::string* value = std::get_if<std::string>(&it->second);
    // An empty string counts as unset and gives the default, although HasKey answers true for it.
    return value && !value->empty() ? *value : def;
}

bool KeyValueStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

size_t KeyValueStore::PendingWrites() const { return pending_.size(); }

void KeyValueStore::Queue(Write write) {
    // Without a database there is nothing to write to, so the queue does not grow.
    if (!db_) return;
    pending_.push_back(std::move(write));
    if (batchDepth_ == 0) Flush();
}

void KeyValueStore::Flush() {
    if (!db_ || pending_.empty() || batchDepth_ > 0) return;
    const size_t waiting = pending_.size();
    const int rc = CommitPending();
    if (rc == SQLITE_BUSY && !busyNoted_) {
        // Gives one warning for each spell of locking; the next commit that succeeds arms it
        // again.
        busyNoted_ = true;
        Debug::LogWarning("Storage: '" + fileName_ + "' is locked by another program; " + std::to_string(waiting) +
                          " writes wait and are retried every frame");
    }
}

// Answers SQLITE_OK with the queue emptied, SQLITE_BUSY with it kept for another try, or another
// code with it logged and dropped.
int KeyValueStore::CommitPending() {
    auto busy = [](int code) { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; };
    // IMMEDIATE takes the write lock at the start, so another program's lock usually shows before
    // any write has run.
    int rc = Exec(db_, "BEGIN IMMEDIATE");
    if (busy(rc)) return SQLITE_BUSY;
    std::string what;
    // Order matters: a Put queued after EraseAll must survive it. If BEGIN failed, the loop does
    // nothing and the failure is handled below.
    for (const Write& w : pending_) {
        if (rc != SQLITE_OK) break;
        sqlite3_stmt* statement = w.kind == Write::Kind::Put ? put_ : w.kind == Write::Kind::Erase ? erase_ : eraseAll_;
        what = w.kind == Write::Kind::EraseAll ? "the removal of all entries"
               : w.kind == Write::Kind::Erase  ? "the removal of '" + w.row.key + "'"
                                               : "'" + w.row.key + "'";
        if (w.kind == Write::Kind::Put) rc = BindRow(statement, w.row);
        else if (w.kind == Write::Kind::Erase)
            rc = sqlite3_bind_text64(statement, 1, w.row.key.data(), w.row.key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        if (rc == SQLITE_OK) rc = sqlite3_step(statement) == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db_);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    if (rc == SQLITE_OK) rc = Exec(db_, "COMMIT");
    if (rc == SQLITE_OK) {
        // Reached only once COMMIT has succeeded.
        Persist::Committed(fileName_);
        pending_.clear();
        busyNoted_ = false;
        return SQLITE_OK;
    }
    // Taken before the rollback, which would replace the connection's message with its own.
    const std::string message = sqlite3_errmsg(db_);
    // Some errors, a full disk among them, can make SQLite roll back by itself. Autocommit being
    // on again shows that, and a second ROLLBACK would only fail.
    if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
    if (busy(rc)) return SQLITE_BUSY;
    // Not a wait but a failure (full disk, a rule in the file): all of them or none.
    Debug::LogError("Storage: could not save " + (pending_.size() == 1 ? what : std::to_string(pending_.size()) +
                    " writes together") + " to '" + fileName_ + "': " + message);
    // Dropped so that one bad write does not block later ones; values_ keeps the new values until
    // the store closes.
    pending_.clear();
    return rc;
}

void KeyValueStore::Put(const std::string& key, Value value) {
    Write w{Write::Kind::Put, {}};
    w.row.key = key;
    if (const int* i = std::get_if<int>(&value)) {
        w.row.type = kTypeInt;
        w.row.storage = SQLITE_INTEGER;
        w.row.integer = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
        w.row.type = kTypeFloat;
        w.row.storage = SQLITE_FLOAT;  // SQLite stores NaN as NULL, which reads back as the default too
        // Each float fits a double exactly, so it reads back unchanged.
        w.row.real = static_cast<double>(*f);
    } else if (const std::string* s = std::get_if<std::string>(&value)) {
        w.row.type = kTypeString;
        w.row.storage = SQLITE_TEXT;
        // Copied, not moved, because `value` itself goes into the map below.
        w.row.bytes = *s;
    }
    Queue(std::move(w));
    values_[key] = std::move(value);
    // Counts calls, not differences: setting the same value again raises it too.
    ++changes_;
}

void KeyValueStore::SetInt(const std::string& key, int value) { Put(key, value); }
void KeyValueStore::SetFloat(const std::string& key, float value) { Put(key, value); }
void KeyValueStore::SetString(const std::string& key, const std::string& value) { Put(key, value); }

void KeyValueStore::DeleteKey(const std::string& key) {
    Write w{Write::Kind::Erase, {}};
    w.row.key = key;
    Queue(std::move(w));
    values_.erase(key);
    ++changes_;
}

void KeyValueStore::DeleteAll() {
    // Clears the kv table only; copies of unreadable values in kv_aside stay.
    Queue(Write{Write::Kind::EraseAll, {}});
    ForgetValues();
}

std::vector<KeyValueStore::Entry> KeyValueStore::Entries() const {
    std::vector<Entry> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        // Keys whose value could not be decoded match none of the three types and are left out, so
        // the list can be shorter than the map.
        if (const int* i = std::get_if<int>(&value)) out.push_back({key, *i});
        else if (const float* f = std::get_if<float>(&value)) out.push_back({key, *f});
        else if (const std::string* s = std::get_if<std::string>(&value)) out.push_back({key, *s});
    }
    // Sorted so that the result does not depend on the map's own order.
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return out;
}

// Merges and does not replace: keys missing from `entries` keep their values. When a key is listed
// twice, the later entry wins.
void KeyValueStore::SetEntries(const std::vector<Entry>& entries) {
    Batch batch(*this);
    for (const Entry& e : entries) {
        if (const int* i = std::get_if<int>(&e.value)) SetInt(e.key, *i);
        else if (const float* f = std::get_if<float>(&e.value)) SetFloat(e.key, *f);
        else if (const std::string* s = std::get_if<std::string>(&e.value)) SetString(e.key, *s);
    }
}
