// Where the player's files (settings, progress, high scores) live.
#pragma once

#include <filesystem>
#include <string>

// Picks the data folder, first match wins:
//   1. commandLineDir (the --data-dir value) when not empty;
//   2. $TORIM_DATA_DIR when set and not empty;
//   3. $XDG_DATA_HOME/torim when set, not empty and absolute (relative values are ignored,
//      as the XDG base-directory convention asks);
//   4. $HOME/.local/share/torim when $HOME is set and not empty;
//   5. ./torim-data, relative to the working directory.
// Creates the folder and any missing parents. If that fails the reason is logged and the path
// is returned anyway: the store opened there then falls back to memory and says so itself.
std::filesystem::path ResolveDataFolder(const std::string& commandLineDir);
