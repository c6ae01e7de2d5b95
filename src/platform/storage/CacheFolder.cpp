/*
 * Picks the folder for files that can be lost, going through environment variables before the
 * system's temporary folder.
 */
#include "platform/storage/CacheFolder.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}
}  // namespace

fs::path ResolveCacheFolder() {
    if (std::string dir = Env("TORIM_CACHE_DIR"); !dir.empty()) return dir;
    if (std::string xdg = Env("XDG_CACHE_HOME"); !xdg.empty() && fs::path(xdg).is_absolute()) return fs::path(xdg) / "torim";
    if (std::string home = Env("HOME"); !home.empty()) return fs::path(home) / ".cache" / "torim";
    std::error_code ec;
    // The error_code form does not throw when no temporary folder is found; "/tmp" is taken then.
    const fs::path tmp = fs::temp_directory_path(ec);
    return (ec ? fs::path("/tmp") : tmp) / "torim";
}
