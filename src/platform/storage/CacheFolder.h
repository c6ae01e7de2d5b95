#pragma once
#include <filesystem>

// Where the game keeps files it can lose (the picture a share writes), first
// match wins:
//   1. $TORIM_CACHE_DIR when set and not empty;
//   2. $XDG_CACHE_HOME/torim when set, not empty and absolute;
//   3. $HOME/.cache/torim when $HOME is set and not empty;
//   4. the system's temporary folder / torim.
// Nothing is created here: the writer makes the folder when it needs it.
std::filesystem::path ResolveCacheFolder();
