#include "platform/engine/Engine.h"

#include "platform/audio/Audio.h"
#include "platform/core/Assert.h"

// Touching the sound first also makes it before anything of the context, so
// the process's sound outlives every object: a source destroyed at the very
// end still finds its mixer.
Engine::SilentAudio::SilentAudio() { Audio::Get().Reset(); }
Engine::SilentAudio::~SilentAudio() { Audio::Get().Reset(); }

Engine::Engine(uint64_t seed) : seed_(seed), previous_(instance_), context_(seed) { instance_ = this; }

Engine::~Engine() {
    if (backend_) backend_->OnDetach();
    TORIM_ASSERT(instance_ == this, "engines must end in the reverse order of their start");
    instance_ = previous_;
}

void Engine::SetBackend(EngineBackend* b) {
    if (b == backend_) return;
    if (backend_) backend_->OnDetach();
    backend_ = b;
    if (backend_) backend_->OnAttach();
}

void Engine::SetFocus(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    context_.scenes->SendFocus(focused);
}

void Engine::RunFrame(float unscaledDt) {
    SceneManager& sm = *context_.scenes;
    Time::State& t = *context_.time;

    // 1. Events.
    if (backend_) backend_->PollEvents();
    if (afterPoll_) afterPoll_();
    Input::BeginFrame();
    // Sound runs on real time: a pause stops the game, not the music.
    Audio::Get().Update(unscaledDt);
    // The UI takes its pointers first; joysticks write their axes before any step reads them.
    EventSystem::Update();

    const float scaled = unscaledDt * t.timeScale;
    t.unscaledDeltaTime = unscaledDt;
    t.unscaledTime += unscaledDt;
    t.frameDeltaTime = scaled;

    // 2. Physics steps due.
    accumulator_ += scaled;
    lastSteps_ = 0;
    while (t.timeScale > 0 && accumulator_ >= t.fixedDeltaTime - 1e-7f) {
        if (lastSteps_ == kMaxStepsPerFrame) {
            accumulator_ = 0;
            break;
        }
        const float step = t.fixedDeltaTime;
        accumulator_ -= step;
        t.inFixedStep = true;
        t.deltaTime = step;
        t.fixedTime += step;
        sm.RunStarts();
        sm.RunFixedUpdate();
        context_.physics->Step(step);
        t.inFixedStep = false;
        ++lastSteps_;
    }

    // 3. Frame steps, 4. after-frame steps.
    t.deltaTime = scaled;
    t.time += scaled;
    sm.RunStarts();
    sm.RunUpdate();
    sm.RunLateUpdate();

    // 5. End of frame.
    sm.EndOfFrame();
    if (backend_) backend_->Draw();
    std::vector<std::function<void()>> waits;
    waits.swap(endOfFrame_);
    for (auto& fn : waits) fn();
    if (backend_) backend_->Present();
    Input::EndFrame();
    ++t.frameCount;
}
