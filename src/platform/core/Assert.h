#pragma once
// Contracts of the engine and the game: TORIM_ASSERT(condition, message).
//
// In the test and sanitizer builds (TORIM_CONTRACTS defined, whatever NDEBUG
// says) a broken contract calls the assert handler, which aborts by default
// and which a test can replace to capture the failure. In a release build the
// check still runs but only logs. Either way the caller then degrades as it
// would without the check (assert, then fall back): a contract never replaces
// the fallback that keeps a player's game running.
//
//     if (!TORIM_ASSERT(layer >= 0 && layer < 32, "layer out of range")) return;
#include <functional>
#include <string>

namespace Contracts {
using Handler = std::function<void(const char* expr, const std::string& message, const char* file, int line)>;
// Installs `handler` and returns the previous one (an empty handler means the default).
Handler SetHandler(Handler handler);
// The handler of a shipped game: the broken contract is logged, nothing stops.
void LogBroken(const char* expr, const std::string& message, const char* file, int line);
// Reports a broken contract; always returns false so callers can fall back.
bool Fail(const char* expr, const std::string& message, const char* file, int line);
// True in the builds where a broken contract stops the program by default.
constexpr bool kEnforced =
#ifdef TORIM_CONTRACTS
    true;
#else
    false;
#endif
}  // namespace Contracts

#define TORIM_ASSERT(cond, message) \
    (static_cast<bool>(cond) ? true : ::Contracts::Fail(#cond, (message), __FILE__, __LINE__))
