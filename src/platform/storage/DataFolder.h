// Where the player's files (settings, progress, high scores) live.
#pragma once

#include <filesystem>
#include <string>

// The value of --data-dir or TORIM_DATA_DIR that means "keep nothing": an in-memory store.
inline const std::string kMemoryFolder = ":memory:";

// Picks the data folder, first match wins:
//   1. commandLineDir (the --data-dir value) when not empty;
//   2. $TORIM_DATA_DIR when set and not empty;
//   3. $XDG_DATA_HOME/torim when set, not empty and absolute (relative values are ignored,
//      as the XDG base-directory convention asks);
//   4. $HOME/.local/share/torim when $HOME is set and not empty;
//   5. ./torim-data, relative to the working directory.
// Creates the folder and any missing parents. If that fails the reason is logged and the path
// is returned anyway: the store opened there then falls back to memory and says so itself.
// An empty path when the first set source is ":memory:": nothing is to be saved.
std::filesystem::path ResolveDataFolder(const std::string& commandLineDir);

// One game per data folder: two games writing the same store would each overwrite the other's
// progress with their own. Held from Acquire to destruction (or the process's end, however it
// ends: the system drops the lock with the process).
class FolderLock {
public:
    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // True when this game now holds `folder`. False when another game does (`why` names its
    // process when known) or the lock file cannot be made (`why` says why).
    bool Acquire(const std::filesystem::path& folder, std::string& why);
    void Release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};
