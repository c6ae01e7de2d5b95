#pragma once
#include <functional>
#include <string>

#include "platform/core/Log.h"

// Opens a web address in the system's browser through whatever the backend
// offers; headless (no handler) the request is only logged.
class OpenAddress {
public:
    // False when the address could not be handed on.
    static bool Open(const std::string& url) {
        Debug::Log("Open address: " + url);
        return handler_ ? handler_(url) : false;
    }
    static void SetHandler(std::function<bool(const std::string&)> h) { handler_ = std::move(h); }

private:
    static inline std::function<bool(const std::string&)> handler_;
};
