#pragma once
#include <string>

// The JSON lines among what the game printed (its summaries), without its log lines.
inline std::string JsonLines(const std::string& output) {
    std::string out;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        if (output[start] == '{') out += output.substr(start, end - start + 1);
        start = end + 1;
    }
    return out;
}
