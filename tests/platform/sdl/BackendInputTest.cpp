// The window backend's keys steer the axes the game named, and hand the
// running engine the window's size and font while attached.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/ui/TextMeasurer.h"

namespace {

class BackendInput : public ::testing::Test {
protected:
    Engine engine{1};
    SdlBackend backend;

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(backend.Init({320, 180, false, true, "test"}, error)) << error;
        engine.SetBackend(&backend);
    }
    // Members are destroyed in reverse order, so the backend goes before the engine; detaching
    // first keeps the engine from being left with a backend that is gone. This runs even when Init
    // failed in SetUp.
    void TearDown() override { engine.SetBackend(nullptr); }

    static void Key(SDL_Keycode k, bool down) {
        // Zeroed, so the fields not set here hold 0. Pushing only queues a copy of the event; the
        // key takes effect in a later RunFrame.
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        SDL_PushEvent(&e);
    }
    static Vector2 Axes(const StickAxes& a) { return {Input::GetAxis(a.horizontal), Input::GetAxis(a.vertical)}; }
    const StickAxes first{"FirstX", "FirstY"}, second{"SecondX", "SecondY"};
};

TEST_F(BackendInput, NothingIsSteeredUntilTheGameNamesItsAxes) {
    Key(SDLK_d, true);
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(Axes(first), (Vector2{0, 0}));
    backend.SetPlayerAxes({first});
    // No new key event comes before this frame, so the held key has to be remembered from the
    // first one.
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(Axes(first), (Vector2{1, 0})) << "the key still held now steers the named axis";
}

TEST_F(BackendInput, TwoPlayersSplitTheKeys) {
    backend.SetPlayerAxes({first, second});
    const struct {
        int players;
        Vector2 first, second;
    } cases[] = {{1, {1, 1}, {0, 0}}, {2, {1, 0}, {0, 1}}};
    // With one player both keys steer the first; with two, D stays with the first and Up goes to
    // the second.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.players);
        backend.SetPlayers(c.players);
        Key(SDLK_d, true);
        Key(SDLK_UP, true);
        engine.RunFrame(1.0f / 60.0f);
        EXPECT_EQ(Axes(first), c.first);
        EXPECT_EQ(Axes(second), c.second);
        // Both cases share one backend, so the keys are released and a frame is run before the
        // next case starts.
        Key(SDLK_d, false);
        Key(SDLK_UP, false);
        engine.RunFrame(1.0f / 60.0f);
        EXPECT_EQ(Axes(first), (Vector2{0, 0}));
    }
}

TEST_F(BackendInput, AttachedItLendsTheEngineItsSizeAndFont) {
    EXPECT_EQ(Screen::width(), 320);
    EXPECT_EQ(Screen::height(), 180);
    // Fatal, since the next line dereferences the result.
    ASSERT_NE(TextMeasurer::Get(), nullptr);
    EXPECT_GT(TextMeasurer::Get()->LineWidth("WW", 20), 0);
    // TearDown detaches once more after this, with nothing attached.
    engine.SetBackend(nullptr);
    EXPECT_EQ(TextMeasurer::Get(), nullptr) << "the font goes with its backend";
}

}  // namespace
