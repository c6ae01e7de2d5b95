#include "app/WindowRun.h"

#include <algorithm>
#include <cstdio>

#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/services/Png.h"

namespace {
SdlBackend::Options BackendOptions(const RunOptions& o, const WindowOptions& w, bool offscreen) {
    SdlBackend::Options b;
    b.width = o.width;
    b.height = o.height;
    b.fullscreen = w.fullscreen;
    b.offscreen = offscreen;
    return b;
}
}  // namespace

int RunWindow(const RunOptions& o, const WindowOptions& w) {
    SdlBackend backend;
    std::string error;
    if (!backend.Init(BackendOptions(o, w, false), error)) {
        std::fprintf(stderr, "torim: %s\n", error.c_str());
        return 1;
    }
    backend.SetPlayers(o.players);
    RunOptions ro = o;
    ro.seconds = 1e12;  // a person plays until the window closes
    HeadlessSession session(ro);
    session.engine().SetBackend(&backend);
    while (!backend.quitRequested()) {
        const float dt = backend.WaitForNextFrame(Screen::targetFrameRate());
        // A long stall (a dragged window) is not a long frame of play.
        session.StepFrame(std::min(dt, 0.1f));
    }
    session.engine().SetBackend(nullptr);
    return 0;
}

int RunScreenshot(const RunOptions& o, const WindowOptions& w) {
    SdlBackend backend;
    std::string error;
    if (!backend.Init(BackendOptions(o, w, true), error)) {
        std::fprintf(stderr, "torim: %s\n", error.c_str());
        return 1;
    }
    backend.SetPlayers(o.players);
    RunOptions ro = o;
    ro.seconds = 1e12;
    HeadlessSession session(ro);
    session.engine().SetBackend(&backend);
    bool written = false;
    for (int f = 0; f < w.frames; ++f) {
        if (f == w.frames - 1)
            session.engine().WaitForEndOfFrame([&] {
                int width = 0, height = 0;
                std::vector<uint8_t> rgb;
                std::string err;
                if (!backend.Capture(width, height, rgb))
                    err = "the frame could not be read back";
                else if (Png::WriteRgb(w.screenshot, width, height, rgb, &err))
                    written = true;
                if (!written) std::fprintf(stderr, "torim: %s\n", err.c_str());
            });
        session.StepFrame();
    }
    session.engine().SetBackend(nullptr);
    if (!written) return 1;
    std::printf("%s\n", session.Summary().ToJson().c_str());
    return 0;
}
