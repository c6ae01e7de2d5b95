#pragma once
#include <string>

// The running program as the game sees it: its version and the request to
// quit. The window loop ends when quitting was asked for; headless, nobody
// listens and the request only stays set.
class Application {
public:
    // The version string of the build ("1.0.0").
    static std::string version();
    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    static void ResetQuit() { quitRequested_ = false; }

private:
    static inline bool quitRequested_ = false;
};
