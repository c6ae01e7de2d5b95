#pragma once

// The window's drawable size in pixels (the renderer's output size). The
// headless runner sets a virtual size so that throws and visibility tests
// behave as on that window.
class Screen {
public:
    static int width() { return w_; }
    static int height() { return h_; }
    static void SetSize(int w, int h) {
        w_ = w > 0 ? w : 1;
        h_ = h > 0 ? h : 1;
    }
    // Frames per second the game asks for (60 in play, 10 when paused).
    static int targetFrameRate() { return fps_; }
    static void SetTargetFrameRate(int fps) { fps_ = fps; }

private:
    static inline int w_ = 1280, h_ = 720, fps_ = 60;
};
