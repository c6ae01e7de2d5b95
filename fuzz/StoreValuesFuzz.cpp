// One row of any type code and any stored value, as another program could leave it.
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/KeyValueStore.h"

namespace fs = std::filesystem;

// The first byte picks the type code, the second how SQLite holds the value, and the rest is the
// value: bytes 7 and 3 followed by "1.5" give type 2 and the real number 1.5.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path file = [] {
        Debug::SetEcho(false);
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        return base / ("torim-fuzz-values-" + std::to_string(getpid()) + ".db");
    }();
    if (size < 2) return 0;
    fs::remove(file);
    // SQLite could otherwise apply a leftover log from the previous input to the new database.
    fs::remove(file.string() + "-wal");
    fs::remove(file.string() + "-shm");
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) std::abort();
    // The value column has no declared type, so SQLite keeps each value in the form it was bound.
    sqlite3_exec(db, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)", nullptr, nullptr,
                 nullptr);
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO kv VALUES('k', ?1, ?2)", -1, &put, nullptr);
    sqlite3_bind_int(put, 1, data[0] % 5);
    const char* bytes = reinterpret_cast<const char*>(data + 2);
    const int n = static_cast<int>(size - 2);
    // The copy ends in a NUL, which strtoll and strtod need and the fuzzer's bytes lack.
    const std::string text(bytes, static_cast<size_t>(n));
    switch (data[1] % 5) {
        case 0: sqlite3_bind_text(put, 2, bytes, n, SQLITE_TRANSIENT); break;
        case 1: sqlite3_bind_blob(put, 2, bytes, n, SQLITE_TRANSIENT); break;
        case 2: sqlite3_bind_int64(put, 2, std::strtoll(text.c_str(), nullptr, 10)); break;
        case 3: sqlite3_bind_double(put, 2, std::strtod(text.c_str(), nullptr)); break;
        default: sqlite3_bind_null(put, 2); break;
    }
    sqlite3_step(put);
    // Must come before the close, which SQLite refuses while a statement is open.
    sqlite3_finalize(put);
    sqlite3_close(db);

    KeyValueStore store;
    store.Open(file);
    // All three getters read the row before SetInt writes to its key.
    store.GetInt("k");
    store.GetFloat("k");
    store.GetString("k");
    store.SetInt("k", 1);
    store.Close();
    return 0;
}
