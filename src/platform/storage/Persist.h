#pragma once
#include <string>

// A data folder whose files live in memory and are saved elsewhere by the host: a browser
// page keeps its files in IndexedDB, written back only when asked, and a copy of each store
// file in its synchronous local storage. The store tells it after every commit and every
// rename it relies on, so a committed value is saved before the page can go away. Elsewhere
// the file system already holds what was committed and these do nothing.
namespace Persist {
// `file` (a store's file) has just committed a transaction.
void Committed(const std::string& file);
// Files of the folder were made, renamed or removed.
void FolderChanged();
}  // namespace Persist
