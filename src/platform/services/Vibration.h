#pragma once
#include <functional>

#include "platform/core/Current.h"

// Vibration requests go to whatever device the backend has (a game pad's
// rumble); headless they go nowhere.
class Vibration {
public:
    // strength in 0..1, duration in seconds
    static void Request(float strength, float seconds) {
        if (const Handler& h = handler()) h(strength, seconds);
    }
    using Handler = std::function<void(float, float)>;
    static void SetHandler(Handler h) { handler() = std::move(h); }

    // Engine side: a member of the engine context.
    struct State {
        Handler handler;
    };

private:
    static Handler& handler() { return Current<State>::Get().handler; }
};
