#pragma once
#include <functional>

// Drives a window's frames until `frame` returns false. A desktop program loops here and
// paces itself. A browser page must hand its only thread back to the browser between frames:
// there every frame is one of the page's animation frames, which the browser paces to the
// display, and this call never returns (the page lives on after main).
namespace FrameLoop {
void Run(std::function<bool()> frame);
// True where the host paces the frames (a browser page): the loop must not wait itself.
bool HostPaces();
}  // namespace FrameLoop
