#pragma once
#include <string>

#include "scenes/HeadlessRun.h"

struct WindowOptions {
    bool fullscreen = false;
    std::string screenshot;  // with a file: render off screen and write a PNG
    int frames = 120;        // frames to play before the picture
};

// Opens the window and plays until it is closed; returns the exit code.
int RunWindow(const RunOptions& o, const WindowOptions& w);
// Plays `w.frames` frames off screen and writes the last one as a PNG.
int RunScreenshot(const RunOptions& o, const WindowOptions& w);
