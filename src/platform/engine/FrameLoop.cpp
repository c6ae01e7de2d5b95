#include "platform/engine/FrameLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <utility>

#include <algorithm>
#include <array>

namespace {
std::function<bool()> pageFrame;

// What the last frames cost the page's thread, for the page and its tests.
std::array<double, 240> recentMs{};
long long frames = 0;

void OnAnimationFrame() {
    const double start = emscripten_get_now();
    const bool goOn = pageFrame();
    recentMs[static_cast<size_t>(frames % static_cast<long long>(recentMs.size()))] = emscripten_get_now() - start;
    if (++frames == 1)
        EM_ASM({
            if (Module.torimFirstFrame) Module.torimFirstFrame();
        });
    if (goOn) return;
    // A page cannot close itself: it says the game has ended.
    emscripten_cancel_main_loop();
    EM_ASM({
        if (Module.torimEnded) Module.torimEnded();
    });
}
}  // namespace

// 0: frames drawn so far; 1: the mean and 2: the longest time of the last 240 frames, in ms.
extern "C" EMSCRIPTEN_KEEPALIVE double torim_frame_stats(int which) {
    if (which == 0) return static_cast<double>(frames);
    const size_t n = std::min(recentMs.size(), static_cast<size_t>(frames));
    double sum = 0, longest = 0;
    for (size_t i = 0; i < n; ++i) {
        sum += recentMs[i];
        longest = std::max(longest, recentMs[i]);
    }
    if (n == 0) return 0;
    return which == 1 ? sum / static_cast<double>(n) : longest;
}

namespace FrameLoop {
void Run(std::function<bool()> frame) {
    pageFrame = std::move(frame);
    // 0 frames a second: the browser's animation frames. The last argument keeps main's
    // stack as it is and returns to the browser at once.
    emscripten_set_main_loop(OnAnimationFrame, 0, 1);
}
bool HostPaces() { return true; }
}  // namespace FrameLoop

#else

namespace FrameLoop {
void Run(std::function<bool()> frame) {
    while (frame()) {
    }
}
bool HostPaces() { return false; }
}  // namespace FrameLoop

#endif
