#pragma once
#include "platform/core/Current.h"

// The window's drawable size in pixels (the renderer's output size). The
// headless runner sets a virtual size so that throws and visibility tests
// behave as on that window.
class Screen {
public:
    static int width() { return s().width; }
    static int height() { return s().height; }
    static void SetSize(int w, int h) {
        s().width = w > 0 ? w : 1;
        s().height = h > 0 ? h : 1;
    }
    // Frames per second the game asks for (60 in play, 10 when paused).
    static int targetFrameRate() { return s().targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s().targetFrameRate = fps; }

    // Engine side: a member of the engine context.
    struct State {
        int width = 1280, height = 720, targetFrameRate = 60;
    };

private:
    static State& s() { return Current<State>::Get(); }
};
