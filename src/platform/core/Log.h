#pragma once
#include <string>

// The debug log. Lines go to standard error; tests and the headless runner can
// silence it or capture it. Errors are never raised by the game: guarded
// conditions write a line here and go on.
namespace Debug {
void Log(const std::string& msg);
void LogWarning(const std::string& msg);
void LogError(const std::string& msg);

// Lines written since the last ClearCaptured (kept only while capturing).
void SetCapture(bool capture);
const std::string& Captured();
void ClearCaptured();
// Off: nothing reaches standard error (headless runs keep their stdout clean anyway).
void SetEcho(bool echo);
}  // namespace Debug
