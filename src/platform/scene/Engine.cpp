#include "platform/scene/Engine.h"

#include "platform/audio/Audio.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneManager.h"

Engine::Engine(uint64_t seed) : seed_(seed) {
    // The sound is made before the scenes, so it is gone only after them: a
    // source destroyed at the very end still finds its mixer.
    Audio::Get();
    SceneManager::Get().Reset();
    Physics2D::Get().Reset();
    Audio::Get().Reset();
    Time::Reset();
    Input::Reset();
    EventSystem::Reset();
    Random::Global().Seed(seed);
    Screen::SetTargetFrameRate(60);
    instance_ = this;
}

Engine::~Engine() {
    SceneManager::Get().Reset();
    Physics2D::Get().Reset();
    Audio::Get().Reset();
    if (instance_ == this) instance_ = nullptr;
}

void Engine::SetFocus(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    SceneManager::Get().SendFocus(focused);
}

void Engine::RunFrame(float unscaledDt) {
    SceneManager& sm = SceneManager::Get();
    Time::State& t = Time::s;

    // 1. Events.
    if (backend_) backend_->PollEvents();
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
        Physics2D::Get().Step(step);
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
