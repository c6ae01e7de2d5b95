#pragma once
#include <cstdint>
#include <functional>
#include <vector>

// Reads back the last drawn frame as 24-bit RGB, rows top to bottom, through
// whatever the backend offers; headless (no handler) there is nothing to read.
class ScreenCapture {
public:
    using Reader = std::function<bool(int& width, int& height, std::vector<uint8_t>& rgb)>;
    static bool Read(int& width, int& height, std::vector<uint8_t>& rgb) {
        return handler_ ? handler_(width, height, rgb) : false;
    }
    static void SetHandler(Reader r) { handler_ = std::move(r); }

private:
    static inline Reader handler_;
};
