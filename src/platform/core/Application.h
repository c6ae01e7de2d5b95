#pragma once
#include <string>

#include "platform/core/Current.h"

// The running program as the game sees it: its version and the request to
// quit. The window loop ends when quitting was asked for; headless, nobody
// listens and the request only stays set.
class Application {
public:
    // The version string of the build ("1.0.0").
    static std::string version();
    static void Quit() { Current<State>::Get().quitRequested = true; }
    static bool quitRequested() { return Current<State>::Get().quitRequested; }
    static void ResetQuit() { Current<State>::Get().quitRequested = false; }

    // Engine side: a member of the engine context.
    struct State {
        bool quitRequested = false;
    };
};
