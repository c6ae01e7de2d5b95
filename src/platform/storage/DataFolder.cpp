/*
 * Chooses the folder for the player's files and keeps a second game out of it. The folder comes
 * from the command line, the environment or a fixed fallback, and is created on the way. The lock
 * is a flock on a file inside that folder, held as long as its descriptor stays open.
 */
#include "platform/storage/DataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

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

    // Checked after the choice and before the creation, so ":memory:" works from the environment
    // too and no folder of that name appears.
    if (folder == kMemoryFolder) return {};

    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) Debug::LogError("Storage: cannot create the data folder '" + folder.string() + "': " + ec.message());
    return folder;
}

FolderLock::~FolderLock() { Release(); }

void FolderLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);  // drops the lock
    fd_ = -1;
}

bool FolderLock::Acquire(const fs::path& folder, std::string& why) {
    // A flock belongs to the opened file, so taking the same folder again would collide with this
    // object's own earlier lock.
    Release();
    const fs::path file = folder / "torim.lock";
    // O_CLOEXEC keeps a started program from inheriting the descriptor and holding the lock after
    // the game ends.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        why = "cannot open '" + file.string() + "': " + std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        char holder[32] = {};
        const ssize_t n = ::pread(fd, holder, sizeof holder - 1, 0);
        std::string pid = n > 0 ? std::string(holder, static_cast<size_t>(n)) : "";
        while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
        why = pid.empty() ? "another game is using it" : "another game (process " + pid + ") is using it";
        ::close(fd);
        return false;
    }
    // Only for the message a second game shows; the lock itself is the flock.
    const std::string pid = std::to_string(static_cast<long>(::getpid())) + "\n";
    // Emptied first, since "99\n" written over "12345\n" would leave "99\n45\n".
    const bool noted = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) > 0;
    static_cast<void>(noted);
    fd_ = fd;
    return true;
}
