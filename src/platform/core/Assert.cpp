/*
 * Routes a broken contract to the installed handler, or else logs it and, in enforcing builds,
 * aborts.
 */
#include "platform/core/Assert.h"

#include <cstdlib>

#include "platform/core/Log.h"

namespace {
// Built on first use, so it is ready even during static initialisation.
Contracts::Handler& CurrentHandler() {
    static Contracts::Handler handler;
    return handler;
}
}  // namespace

namespace Contracts {

Handler SetHandler(Handler handler) {
    Handler previous = std::move(CurrentHandler());
    CurrentHandler() = std::move(handler);
    return previous;
}

void LogBroken(const char* expr, const std::string& message, const char* file, int line) {
    Debug::LogError(std::string("contract broken: ") + message + " (" + expr + ") at " + file + ":" +
                    std::to_string(line));
}

bool Fail(const char* expr, const std::string& message, const char* file, int line) {
    // An installed handler replaces both the log and the abort; if it returns, the caller gets
    // false and falls back.
    if (const Handler& h = CurrentHandler()) {
        h(expr, message, file, line);
        return false;
    }
    LogBroken(expr, message, file, line);
    if (kEnforced) std::abort();
    return false;
}

}  // namespace Contracts
