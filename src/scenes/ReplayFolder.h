#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The data folder's replays/: the window records every session there. It
// keeps the latest kKeepLatest files and those the best-runs table holds,
// and never more than kMaxBytes in all (the oldest go first, best ones last).
namespace ReplayFolder {
constexpr size_t kKeepLatest = 20;
constexpr uintmax_t kMaxBytes = 64u << 20;
// The folder for `dataDir` (as --data-dir), made if missing; empty when nothing is kept.
std::filesystem::path Of(const std::string& dataDir);
// A new file's name there for a session starting now (UTC time and process), or empty.
std::string NewFile(const std::string& dataDir);
// Removes what is not to be kept; `keep` are files never removed but to stay under kMaxBytes.
void Prune(const std::filesystem::path& folder, const std::vector<std::string>& keep);
}  // namespace ReplayFolder
