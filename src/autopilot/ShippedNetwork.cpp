/*
 * Tries the assets folder next to the running executable, then falls back to TORIM_SOURCE_ASSETS,
 * whose default is relative to the working directory.
 */
#include "autopilot/ShippedNetwork.h"

#include <filesystem>
#include <system_error>

#ifndef TORIM_SOURCE_ASSETS
#define TORIM_SOURCE_ASSETS "assets"
#endif

std::string ShippedNetworkPath() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path beside = exe.parent_path() / "assets" / "Best.txt";
        // A failed check counts as absent.
        if (std::filesystem::exists(beside, ec)) return beside.string();
    }
    return (std::filesystem::path(TORIM_SOURCE_ASSETS) / "Best.txt").string();
}
