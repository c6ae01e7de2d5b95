// One frame of a known scene drawn by the software renderer, read back pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/services/Png.h"

namespace {
constexpr Color kBg = Color::From255(74, 78, 77);
constexpr Color kEnemy = Color::From255(254, 138, 113);

struct Pixel {
    int r, g, b;
};

// Holds an engine wired to an SDL backend with a 320 by 180 target. A test places cameras and
// sprites, calls DrawOneFrame, then samples the captured bytes through At and ExpectColor.
class OffscreenRender : public ::testing::Test {
protected:
    Engine engine{1};
    SdlBackend backend;
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(backend.Init({320, 180, false, true, "test"}, error)) << error;
        engine.SetBackend(&backend);
    }
    // The backend is declared after the engine and so destroyed before it; unhooking it here keeps
    // the engine from holding a pointer to a dead object.
    void TearDown() override { engine.SetBackend(nullptr); }

    // The viewport is given in fractions of the window, so {0.5f, 0, 0.5f, 1} is its right half.
    // The camera sits at z -10, in front of the sprites at z 0.
    Camera* MakeCamera(Vector2 pos, Rect viewport, Color bg) {
        GameObject* g = SceneManager::Get().CreateGameObject("cam");
        g->transform()->SetPosition({pos.x, pos.y, -10});
        auto* c = g->AddComponent<Camera>();
        c->orthographicSize = 5;
        c->rect = viewport;
        c->backgroundColor = bg;
        return c;
    }
    SpriteRenderer* MakeSprite(SpriteShape shape, Vector2 pos, float size, Color c) {
        GameObject* g = SceneManager::Get().CreateGameObject("sprite");
        g->transform()->SetPosition({pos.x, pos.y, 0});
        auto* s = g->AddComponent<SpriteRenderer>();
        s->shape = shape;
        s->size = {size, size};
        s->color = c;
        return s;
    }
    void DrawOneFrame() {
        engine.RunFrame(1.0f / 60.0f);
        ASSERT_TRUE(backend.Capture(w, h, rgb));
    }
    // (x, y) in y-up pixels, as the game counts them.
    Pixel At(int x, int y) const {
        // Captured rows run from the top down with three bytes a pixel, so y is flipped. At(5, 5)
        // in a 320 by 180 frame reads row 174: (174 * 320 + 5) * 3 = 167055.
        const size_t i = (static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    // Colour channels run from 0 to 1 and are scaled to 255 here; two levels of slack absorb
    // rounding in the renderer.
    static void ExpectColor(Pixel p, Color c, const char* where) {
        EXPECT_NEAR(p.r, static_cast<int>(std::lround(c.r * 255)), 2) << where;
        EXPECT_NEAR(p.g, static_cast<int>(std::lround(c.g * 255)), 2) << where;
        EXPECT_NEAR(p.b, static_cast<int>(std::lround(c.b * 255)), 2) << where;
    }
};

TEST_F(OffscreenRender, BackgroundBallAndEnemyLandWhereTheCameraPutsThem) {
    MakeCamera({0, 0}, {0, 0, 1, 1}, kBg);
    MakeSprite(SpriteShape::Circle, {0, 0}, 1, Color::White());
    MakeSprite(SpriteShape::Square, {3, 2}, 1, kEnemy);
    DrawOneFrame();
    ASSERT_EQ(w, 320);
    ASSERT_EQ(h, 180);
    // 18 pixels per world unit (180 pixels show 10 units).
    ExpectColor(At(5, 5), kBg, "corner");
    ExpectColor(At(160, 90), Color::White(), "ball at the centre");
    // At 18 pixels a unit, (3, 2) lies 54 pixels right of and 36 above the centre. The box reaches
    // 9 pixels each way, so the sample is well inside it.
    ExpectColor(At(160 + 54, 90 + 36), kEnemy, "enemy box at (3, 2)");
    ExpectColor(At(160 + 12, 90), kBg, "just outside the ball's radius of 9 pixels");
}

TEST_F(OffscreenRender, SplitViewportsEachShowTheirOwnCamera) {
    // Each half is 160 by 180 pixels, so a camera sees about 4.4 units to either side. The square
    // at x = 100 is therefore far out of the left camera's view.
    Camera* left = MakeCamera({0, 0}, {0, 0, 0.5f, 1}, kBg);
    Camera* right = MakeCamera({100, 0}, {0.5f, 0, 0.5f, 1}, kEnemy);
    (void)left;
    (void)right;
    MakeSprite(SpriteShape::Square, {100, 0}, 2, Color::White());
    DrawOneFrame();
    ExpectColor(At(80, 90), kBg, "left half: no sprite near its camera");
    ExpectColor(At(240, 90), Color::White(), "right half: the square at its camera");
    ExpectColor(At(300, 10), kEnemy, "right half clears to its own colour");
}

TEST_F(OffscreenRender, CapturedFrameSurvivesAPngRoundTrip) {
    MakeCamera({0, 0}, {0, 0, 1, 1}, kBg);
    MakeSprite(SpriteShape::Circle, {0, 0}, 1, Color::White());
    DrawOneFrame();
    const std::string path = ::testing::TempDir() + "offscreen_frame.png";
    std::string error;
    ASSERT_TRUE(Png::WriteRgb(path, w, h, rgb, &error)) << error;
    int rw = 0, rh = 0;
    std::vector<uint8_t> back;
    ASSERT_TRUE(Png::ReadRgb(path, rw, rh, back, &error)) << error;
    EXPECT_EQ(rw, w);
    EXPECT_EQ(rh, h);
    // PNG is lossless, so the bytes must match exactly, without the slack ExpectColor gives.
    EXPECT_EQ(back, rgb);
}
}  // namespace
