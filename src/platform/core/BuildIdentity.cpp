/*
 * Builds the identity text by hashing the running executable in chunks on Linux, falling back to a
 * hash of the compile time elsewhere or when reading fails.
 */
#include "platform/core/BuildIdentity.h"

#include <cstdio>
#include <vector>

#include "platform/core/Hash.h"

namespace {
std::string Hex(uint64_t v) {
    // Sixteen digits and the terminating zero.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

std::string Work() {
#if defined(__linux__)
    if (std::FILE* f = std::fopen("/proc/self/exe", "rb")) {
        Hash64 h;
        std::vector<unsigned char> buffer(1 << 20);
        size_t n = 0;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), f)) > 0) h.Add(buffer.data(), n);
        // fread also returns 0 on an error, and a hash of half the file must not pass as the
        // identity.
        const bool ok = !std::ferror(f);
        std::fclose(f);
        if (ok) return "exe-" + Hex(h.value());
    }
#endif
    return "compiled-" + Hex(Hash64::Of(__DATE__ " " __TIME__, sizeof(__DATE__ " " __TIME__)));
}
}  // namespace

const std::string& BuildIdentity::Get() {
    static const std::string identity = Work();
    return identity;
}
