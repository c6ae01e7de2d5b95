#pragma once
#include <functional>

// Vibration requests go to whatever device the backend has (a game pad's
// rumble); headless they go nowhere.
class Vibration {
public:
    // strength in 0..1, duration in seconds
    static void Request(float strength, float seconds) {
        if (handler_) handler_(strength, seconds);
    }
    static void SetHandler(std::function<void(float, float)> h) { handler_ = std::move(h); }

private:
    static inline std::function<void(float, float)> handler_;
};
