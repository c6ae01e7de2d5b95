#pragma once
// A 64-bit FNV-1a hash: fast, stable across platforms and builds, good enough
// to tell two states or two files apart (not to resist an attacker).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

class Hash64 {
public:
    static constexpr uint64_t kOffset = 0xcbf29ce484222325ull;
    static constexpr uint64_t kPrime = 0x100000001b3ull;

    void Add(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * kPrime;
    }
    void Add(std::string_view s) { Add(s.data(), s.size()); }
    // Numbers go in by their bytes: two states hash alike only when every bit is alike.
    template <class T>
    void AddValue(T v) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        Add(bytes, sizeof(T));
    }
    uint64_t value() const { return value_; }

    static uint64_t Of(const void* data, size_t size) {
        Hash64 h;
        h.Add(data, size);
        return h.value();
    }

private:
    uint64_t value_ = kOffset;
};
