// The game's persistent settings and progress: typed key-value pairs in one SQLite file.
//
// Every value is kept in memory from Open on, so reads cost a hash lookup and never touch the
// disk; every Set, DeleteKey and DeleteAll is written straight through as its own committed
// transaction, so a crash or power cut loses at most the write in flight.
//
// A damaged file never stops the game: Open rescues the entries that can still be read, moves
// the damaged file aside as <name>.damaged-<UTC yyyymmdd-hhmmss>, logs one line saying so and
// carries on with a fresh file holding the rescued entries. If no file can be used at all the
// store keeps working in memory for the session. Main thread only.
#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class KeyValueStore {
public:
    KeyValueStore() = default;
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
    // empty in the file) and, for floats, when it is NaN or infinite.
    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;
    // True when anything is stored under `key`, even a value that reads as the default.
    bool HasKey(const std::string& key) const;

    // Replaces the value and its type. If the file cannot be written the error is logged and
    // the new value still holds for the rest of the session. Before Open, and after Close,
    // values live in memory only and are dropped by the next Open.
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

private:
    struct Row;
    enum class Outcome { Ok, Damaged, Failed };
    // monostate: a row that is present but unreadable as any type (empty, out of range, unknown).
    using Value = std::variant<std::monostate, int, float, std::string>;

    static int ReadRows(sqlite3* db, std::vector<Row>& out);
    static int BindRow(sqlite3_stmt* statement, const Row& row);
    static Value Decode(const Row& row);
    Outcome Connect(const std::string& sqliteName, const std::vector<Row>& seed, std::string& reason);
    void Disconnect(bool keepCompanionFiles);
    bool OpenInMemory(const std::vector<Row>& seed);
    int InsertRows(const std::vector<Row>& rows);
    void Put(const std::string& key, Value value);
    void RunWrite(sqlite3_stmt* statement, const std::string& what);

    bool open_ = false;
    std::string fileName_;  // for log lines; ":memory:" when not backed by a file
    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    std::unordered_map<std::string, Value> values_;
};
