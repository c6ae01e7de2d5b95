// The game's persistent settings and progress: typed key-value pairs in one SQLite file.
//
// Every value is kept in memory from Open on, so reads cost a hash lookup and never touch the
// disk; every Set, DeleteKey and DeleteAll is written straight through as its own committed
// transaction (or with the others of a Batch as one), so a crash or power cut loses at most the
// write in flight. A write never waits more than a few milliseconds for a lock another program
// holds on the file: it is kept, in order, and Flush (once a frame) commits it later.
//
// A damaged file never stops the game: Open rescues the entries that can still be read into
// <name>.rescued, made durable before anything else moves, then moves the damaged file aside as
// <name>.damaged-<UTC yyyymmdd-hhmmss> and renames the rescue into place, logging one line. A
// start that finds a <name>.rescued (the game died mid-repair) finishes that repair first.
// A file that can be read but not written (read-only folder, full disk) is read whole and the
// store runs in memory, saying once that nothing will be saved. If no file can be used at all
// the store keeps working in memory for the session. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class KeyValueStore {
public:
    KeyValueStore();
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // The process-wide store the game uses; the application opens and closes it.
    static KeyValueStore& Global();

    // Opens (creating if needed, with any missing parent folders) the store in `file`, closing
    // whatever was open before. An empty path gives a private in-memory store that is gone on
    // Close. Returns false only when the values cannot be saved to `file` this session; the
    // store is open and usable either way (in memory, holding whatever could be read).
    bool Open(const std::filesystem::path& file);
    // Flushes and releases the file and forgets all values. Safe to call when not open.
    void Close();
    // True from Open to Close, including when Open had to fall back to memory.
    bool IsOpen() const { return open_; }

    // Values are typed: a key reads as `def` when it is missing, when it was stored with another
    // type (the string "12" is not an int), when it is empty (an empty string, or a value left
    // empty in the file) and, for floats, when it is NaN or infinite. A row whose stored value
    // does not match its type code (text "12" in an int row, left there by another program) is
    // converted when that loses nothing; otherwise it reads as `def`, is logged with its key and
    // value, and a copy is kept in the table kv_aside before any write could replace it. A text
    // or blob above MaxValueBytes is never loaded: it is logged and reads as `def`.
    static constexpr long long MaxValueBytes = 1 << 20;
    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;
    // True when anything is stored under `key`, even a value that reads as the default.
    bool HasKey(const std::string& key) const;
    // Counts every change to the values of any store (a write, an erasure, an open, a close):
    // a reader that keeps what it read needs to read again only once this has moved.
    static uint64_t Changes() { return changes_; }

    // Replaces the value and its type. If the file cannot be written the error is logged and
    // the new value still holds for the rest of the session. Before Open, and after Close,
    // values live in memory only and are dropped by the next Open.
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Every value that reads as one, sorted by key: a copy of the store to
    // start another from (a replay starts from the progress as it was).
    struct Entry {
        std::string key;
        std::variant<int, float, std::string> value;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> Entries() const;
    // Writes each entry as Set would.
    void SetEntries(const std::vector<Entry>& entries);

    // Writes made while a Batch lives are committed together when the last Batch ends, so a
    // crash keeps all of them or none.
    class Batch {
    public:
        explicit Batch(KeyValueStore& store) : store_(store) { ++store_.batchDepth_; }
        ~Batch() {
            if (--store_.batchDepth_ == 0) store_.Flush();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        KeyValueStore& store_;
    };
    // Commits the writes that waited for a lock, in the order they were made; never waits long.
    void Flush();
    // Writes not yet in the file (waiting for a lock, or inside a Batch).
    size_t PendingWrites() const;

private:
    struct Row;
    struct Write;
    enum class Outcome { Ok, Damaged, Failed };
    // monostate: a row that is present but unreadable as any type (empty, out of range, unknown).
    using Value = std::variant<std::monostate, int, float, std::string>;

    static int ReadRows(sqlite3* db, std::vector<Row>& out);
    static int BindRow(sqlite3_stmt* statement, const Row& row);
    // The value a row reads as; monostate with `problem` set when it cannot be read losslessly.
    static Value Decode(const Row& row, std::string* problem = nullptr);
    Outcome Connect(const std::string& sqliteName, const std::vector<Row>& seed, std::string& reason);
    void Disconnect(bool keepCompanionFiles);
    bool OpenInMemory(const std::vector<Row>& seed);
    bool OpenReadOnly(const std::string& reason);
    bool Repair(const std::filesystem::path& target, const std::string& reason);
    void TakeRows(const std::vector<Row>& rows, sqlite3* keepAsideIn);
    int InsertRows(const std::vector<Row>& rows);
    void Put(const std::string& key, Value value);
    void Queue(Write write);
    // SQLITE_OK, SQLITE_BUSY (kept for later) or the error that dropped the writes.
    int CommitPending();

    static constexpr int kFrameBusyMs = 4;     // a frame has 16 ms; a lock is not worth more
    static constexpr int kClosingBusyMs = 2000;  // the last writes may wait at shutdown

    bool open_ = false;
    std::string fileName_;  // for log lines; ":memory:" when not backed by a file
    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    std::unordered_map<std::string, Value> values_;
    static inline uint64_t changes_ = 0;
    void ForgetValues() {
        values_.clear();
        ++changes_;
    }
    std::vector<Write> pending_;
    int batchDepth_ = 0;
    bool busyNoted_ = false;  // the wait for a lock was logged; cleared when the writes go through
};
