// Drawing a full arena off screen with the software renderer.
#include <benchmark/benchmark.h>

#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldDraw.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdl/SdlBackend.h"

namespace {

// 320 sprites of every shape spread over the view of two cameras side by
// side, as a busy two-player arena at 1920x1080.
void BM_DrawArena_Software1080p(benchmark::State& state) {
    Engine engine(1);
    SdlBackend backend;
    std::string error;
    // A failed start reports its reason and returns before the timing loop, so no figure comes
    // from a renderer that never opened.
    if (!backend.Init({1920, 1080, false, true, "bench"}, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine.SetBackend(&backend);  // the window's size and the font's measurer
    for (int c = 0; c < 2; ++c) {
        GameObject* g = SceneManager::Get().CreateGameObject("cam");
        g->transform()->SetPosition({static_cast<float>(c) * 4.0f, 0, -10});
        auto* cam = g->AddComponent<Camera>();
        cam->orthographicSize = 5.8f;
        // The left edge is 0 for the first camera and 0.5 for the second, each half the window
        // wide, so the two views never overlap on screen.
        cam->rect = {static_cast<float>(c) * 0.5f, 0, 0.5f, 1};
        cam->backgroundColor = Color::From255(74, 78, 77);
    }
    const SpriteShape shapes[] = {SpriteShape::Circle, SpriteShape::Square, SpriteShape::Triangle,
                                  SpriteShape::Ring, SpriteShape::Hexagon, SpriteShape::Arc};
    for (int i = 0; i < 320; ++i) {
        GameObject* g = SceneManager::Get().CreateGameObject("s");
        // Twenty columns by sixteen rows: sprite 0 lands at (-4, -5.5) and sprite 319 at (7.4, 5).
        g->transform()->SetPosition({static_cast<float>(i % 20) * 0.6f - 4.0f, static_cast<float>(i / 20) * 0.7f - 5.5f, 0});
        g->transform()->SetRotation(static_cast<float>(i * 17));
        auto* s = g->AddComponent<SpriteRenderer>();
        // Shape, width, colour and order cycle by 6, 4, 3 and 5, so the mix repeats only after 60
        // sprites and neighbours differ in sorting order.
        s->shape = shapes[i % 6];
        s->size = {0.45f + 0.1f * static_cast<float>(i % 4), 0.45f};
        s->color = i % 3 ? Color::From255(254, 138, 113) : Color::From255(61, 164, 171);
        s->sortingOrder = i % 5;
    }
    // One untimed frame runs first; the loop then redraws that same scene without advancing it.
    engine.RunFrame(1.0f / 60.0f);
    for (auto _ : state) backend.Draw();
    // Built after the loop, so counting the commands adds nothing to the measured time.
    DrawList probe;
    WorldDraw::Build(probe);
    state.counters["draw_commands"] = static_cast<double>(probe.size());
}
BENCHMARK(BM_DrawArena_Software1080p)->Unit(benchmark::kMillisecond);

}  // namespace
