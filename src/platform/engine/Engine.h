#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/EngineContext.h"

class TextMeasurer;

// What the frame loop needs from a window system: events, drawing, pacing.
// The headless backend does nothing; the window backend lives in platform/sdl.
class EngineBackend {
public:
    virtual ~EngineBackend() = default;
    virtual void PollEvents() {}
    virtual void Draw() {}
    virtual void Present() {}
    // Sleeps to keep the requested frame rate; returns the real frame time.
    virtual float WaitForNextFrame(int /*fps*/) { return 0.0f; }
    virtual bool quitRequested() const { return false; }
    // Once attached to a running engine: hands it what the backend owns (the
    // window's size, its font's measurer, its rumble). Once detached: takes
    // them back.
    virtual void OnAttach() {}
    virtual void OnDetach() {}
};

// The frame loop, above every other part of the engine. Constructing an
// Engine starts a fresh process as far as the engine is concerned: its
// context (objects, physics, time, input, the random seed, the registries)
// starts anew, which is what lets one test process play two identical runs.
// The engine made last is the running one until it ends.
class Engine {
public:
    explicit Engine(uint64_t seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* instance() { return instance_; }
    // Attaches `b` (null: none), detaching the one before.
    void SetBackend(EngineBackend* b);
    EngineBackend* backend() const { return backend_; }

    // One frame of `unscaledDt` seconds:
    // events, due physics steps, frame steps, after-frame steps, end of frame.
    void RunFrame(float unscaledDt);
    // Runs `fn` once at the end of the current frame, after drawing.
    void WaitForEndOfFrame(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }
    // Runs right after the backend's events are in, before the frame reads
    // any input (null: nothing): a replay notes the outside input there, or
    // puts the recorded input in place of the window's.
    void SetAfterPoll(std::function<void()> fn) { afterPoll_ = std::move(fn); }
    void SetFocus(bool focused);
    bool focused() const { return focused_; }
    int physicsStepsLastFrame() const { return lastSteps_; }
    uint64_t seed() const { return seed_; }  // the seed this engine started the process with

    // A frame never runs more physics steps than this (no spiral of death).
    static constexpr int kMaxStepsPerFrame = 8;

private:
    static inline Engine* instance_ = nullptr;
    uint64_t seed_ = 1;
    Engine* previous_ = nullptr;  // the engine that was running before this one
    // The process's sound falls silent as an engine starts, and again once
    // its objects are gone: declared before the context, it ends after it.
    struct SilentAudio {
        SilentAudio();
        ~SilentAudio();
    } silentAudio_;
    EngineContext context_;
    EngineBackend* backend_ = nullptr;
    std::vector<std::function<void()>> endOfFrame_;
    std::function<void()> afterPoll_;
    float accumulator_ = 0;
    int lastSteps_ = 0;
    bool focused_ = true;
};
