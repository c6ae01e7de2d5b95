#pragma once
#include <cstdint>
#include <string>
#include <vector>

// PNG files of 24-bit RGB images, rows top to bottom.
namespace Png {
bool WriteRgb(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb, std::string* error = nullptr);
bool ReadRgb(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgb, std::string* error = nullptr);
}  // namespace Png
