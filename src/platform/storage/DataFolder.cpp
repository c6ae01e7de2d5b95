#include "platform/storage/DataFolder.h"

#include <cstdlib>
#include <system_error>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace {
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}
}  // namespace

fs::path ResolveDataFolder(const std::string& commandLineDir) {
    fs::path folder;
    if (!commandLineDir.empty()) {
        folder = commandLineDir;
    } else if (std::string dir = Env("TORIM_DATA_DIR"); !dir.empty()) {
        folder = dir;
    } else if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty() && fs::path(xdg).is_absolute()) {
        folder = fs::path(xdg) / "torim";
    } else if (std::string home = Env("HOME"); !home.empty()) {
        folder = fs::path(home) / ".local" / "share" / "torim";
    } else {
        folder = fs::path(".") / "torim-data";
    }

    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) Debug::LogError("Storage: cannot create the data folder '" + folder.string() + "': " + ec.message());
    return folder;
}
