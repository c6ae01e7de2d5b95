/*
 * Keeps the folder of recorded sessions: finds or makes it, names new files in it and deletes old
 * ones. NewFile goes through Of, and an empty path means there is nowhere to record. Prune relies
 * on the names NewFile gives, because it takes age from the name and not from the file's times. It
 * cuts by count first, then by total size.
 */
#include "scenes/ReplayFolder.h"

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/UtcClock.h"
#include "platform/storage/DataFolder.h"

namespace fs = std::filesystem;

fs::path ReplayFolder::Of(const std::string& dataDir) {
    const fs::path data = ResolveDataFolder(dataDir);
    if (data.empty()) return {};
    const fs::path folder = data / "replays";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        Debug::LogWarning("replays: cannot make '" + folder.string() + "': " + ec.message() + "; nothing is recorded");
        return {};
    }
    return folder;
}

std::string ReplayFolder::NewFile(const std::string& dataDir) {
    const fs::path folder = Of(dataDir);
    if (folder.empty()) return {};
    // The stamp has a fixed width, so sorting names as text sorts them by time; the process id
    // keeps apart two sessions started in the same second.
    const std::tm utc = UtcNow();
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    return (folder / (std::string(stamp) + "-" + std::to_string(::getpid()) + ".bin")).string();
}

void ReplayFolder::Prune(const fs::path& folder, const std::vector<std::string>& keep) {
    struct File {
        fs::path path;
        uintmax_t bytes;
        bool kept;
    };
    std::vector<File> files;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        if (!e.is_regular_file(ec) || e.path().extension() != ".bin") continue;
        bool kept = false;
        // Compared as files and not as text, so another spelling of the same path still matches.
        for (const std::string& k : keep) kept = kept || fs::equivalent(e.path(), k, ec);
        files.push_back({e.path(), e.file_size(ec), kept});
    }
    // Names start with the UTC time: newest first.
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.path.filename() > b.path.filename(); });
    // A size of 0 marks a removed file: it adds nothing to the total and the size pass skips it.
    auto remove = [&](File& f) {
        if (fs::remove(f.path, ec)) f.bytes = 0;
    };
    uintmax_t total = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        if (i >= kKeepLatest && !files[i].kept) remove(files[i]);
        total += files[i].bytes;
    }
    // Over the bound: the oldest go, those of the best runs after all others.
    for (bool kept : {false, true})
        for (size_t i = files.size(); i-- > 0 && total > kMaxBytes;)
            if (files[i].bytes > 0 && files[i].kept == kept && i > 0) {
                // Subtracted before the removal, which zeroes the size. Index 0, the newest file,
                // never gets here, so it stays even if it alone is over the bound.
                total -= files[i].bytes;
                remove(files[i]);
            }
}
