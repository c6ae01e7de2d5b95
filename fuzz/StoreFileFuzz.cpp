// Any bytes as the store's file: opening must rescue or refuse, never crash or hang.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/KeyValueStore.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path dir = [] {
        Debug::SetEcho(false);
        // Memory-backed where there is one: every commit is synced, and a disk makes that slow.
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        const fs::path d = base / ("torim-fuzz-store-" + std::to_string(getpid()));
        fs::create_directories(d);
        return d;
    }();
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "torim.db";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    KeyValueStore store;
    store.Open(file);
    const int score = store.GetInt("TotalSCORE");
    const float volume = store.GetFloat("Sensitivity");
    const std::string stats = store.GetString("Stats");
    store.SetInt("TotalSCORE", score + 1);
    store.SetString("Stats", stats + "x");
    store.SetFloat("Sensitivity", volume);
    store.Close();
    // Whatever it was, it opens again: repaired, or refused again the same way.
    store.Open(file);
    store.Close();
    return 0;
}
