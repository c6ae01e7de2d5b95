/*
 * Turns each log call into one line with its level prefix and hands it to two independent sinks: a
 * string kept while capturing, and standard error while echo is on. Switching capture off keeps
 * the text gathered so far.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace {
bool g_capture = false;
bool g_echo = true;
std::string g_captured;

void Write(const char* level, const std::string& msg) {
    if (g_capture) {
        g_captured += level;
        g_captured += msg;
        g_captured += '\n';
    }
    if (g_echo) std::fprintf(stderr, "%s%s\n", level, msg.c_str());
}
}  // namespace

namespace Debug {
void Log(const std::string& msg) { Write("", msg); }
void LogWarning(const std::string& msg) { Write("warning: ", msg); }
void LogError(const std::string& msg) { Write("error: ", msg); }
void SetCapture(bool capture) { g_capture = capture; }
const std::string& Captured() { return g_captured; }
void ClearCaptured() { g_captured.clear(); }
void SetEcho(bool echo) { g_echo = echo; }
}  // namespace Debug
