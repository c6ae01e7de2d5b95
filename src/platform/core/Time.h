#pragma once
#include <cstdint>

#include "platform/core/Current.h"

// Frame clock of the engine. All values are seconds. The engine loop writes
// them; the game reads them through the static accessors.
class Time {
public:
    static float deltaTime() { return s().deltaTime; }            // scaled frame time (fixed step inside physics steps)
    static float unscaledDeltaTime() { return s().unscaledDeltaTime; }
    static float time() { return static_cast<float>(s().time); }  // scaled game time since start
    static float unscaledTime() { return static_cast<float>(s().unscaledTime); }
    static float fixedDeltaTime() { return s().fixedDeltaTime; }  // = 0.02, writable (slow time shortens it)
    static void SetFixedDeltaTime(float v) { s().fixedDeltaTime = v > 1e-5f ? v : 1e-5f; }
    static float timeScale() { return s().timeScale; }            // = 1; 0 pauses physics and scaled time
    static void SetTimeScale(float v) { s().timeScale = v < 0 ? 0 : v; }
    static int64_t frameCount() { return s().frameCount; }
    static bool inFixedTimeStep() { return s().inFixedStep; }
    static float fixedTime() { return static_cast<float>(s().fixedTime); }

    // Engine side: the clock, a member of the engine context.
    struct State {
        float deltaTime = 0, unscaledDeltaTime = 0;
        // Sums of frames in double: a float sum stops growing after 2^19 s of 1/60 s frames.
        double time = 0, unscaledTime = 0, fixedTime = 0;
        float frameDeltaTime = 0;  // the scaled frame time, restored after physics steps
        float fixedDeltaTime = 0.02f, timeScale = 1;
        int64_t frameCount = 0;
        bool inFixedStep = false;
    };
    static State& s() { return Current<State>::Get(); }
};
