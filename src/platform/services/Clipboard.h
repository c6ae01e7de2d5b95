#pragma once
#include <functional>
#include <string>

// The system clipboard through whatever the backend offers; headless (no
// handler) nothing is copied and SetText says so.
class Clipboard {
public:
    static bool SetText(const std::string& text) { return handler_ ? handler_(text) : false; }
    static void SetHandler(std::function<bool(const std::string&)> h) { handler_ = std::move(h); }

private:
    static inline std::function<bool(const std::string&)> handler_;
};
