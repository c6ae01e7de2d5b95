// A camera's blur, read back pixel by pixel: a sharp edge becomes a ramp.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlRenderer.h"

namespace {
constexpr Color kBg = Color::From255(74, 78, 77);
constexpr int kW = 320, kH = 180;

// Red channel along row `y` (y-up) of a top-to-bottom RGB picture.
std::vector<int> Row(const std::vector<uint8_t>& rgb, int w, int h, int y) {
    std::vector<int> out(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x) out[static_cast<size_t>(x)] = rgb[(static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3];
    return out;
}
// Pixels strictly between the two sides' values, in [from, to).
int Between(const std::vector<int>& row, int from, int to, int lo, int hi) {
    int n = 0;
    for (int x = from; x < to; ++x) n += row[static_cast<size_t>(x)] > lo + 3 && row[static_cast<size_t>(x)] < hi - 3;
    return n;
}
bool FallsSteadily(const std::vector<int>& row, int from, int to) {
    for (int x = from; x + 1 < to; ++x)
        if (row[static_cast<size_t>(x + 1)] > row[static_cast<size_t>(x)] + 1) return false;
    return true;
}

const int kWhite = 255, kGrey = static_cast<int>(std::lround(kBg.r * 255));

struct BlurCase {
    std::string name;
    bool enabled, blur;
    float radius;  // part of the viewport's height
    int divider;
    int minRamp, maxRamp;  // pixels between white and the background across the edge
};
void PrintTo(const BlurCase& c, std::ostream* os) { *os << c.name; }

// The world through the game's own backend (software drawing off screen).
class CameraBlur : public ::testing::TestWithParam<BlurCase> {
protected:
    Engine engine{1};
    SdlBackend backend;

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(backend.Init({kW, kH, false, true, "test"}, error)) << error;
        engine.SetBackend(&backend);
    }
    void TearDown() override { engine.SetBackend(nullptr); }

    Camera* MakeCamera(Vector2 pos, Rect viewport) {
        GameObject* g = SceneManager::Get().CreateGameObject("cam");
        g->transform()->SetPosition({pos.x, pos.y, -10});
        auto* c = g->AddComponent<Camera>();
        c->orthographicSize = 5;
        c->rect = viewport;
        c->backgroundColor = kBg;
        return c;
    }
    // A white square whose right edge is the vertical line x = `edge` in the world.
    void WhiteUpTo(float edge) {
        GameObject* g = SceneManager::Get().CreateGameObject("white");
        g->transform()->SetPosition({edge - 10, 0, 0});
        auto* s = g->AddComponent<SpriteRenderer>();
        s->shape = SpriteShape::Square;
        s->size = {20, 20};
        s->color = Color::White();
    }
    std::vector<uint8_t> Draw() {
        engine.RunFrame(1.0f / 60.0f);
        int w = 0, h = 0;
        std::vector<uint8_t> rgb;
        EXPECT_TRUE(backend.Capture(w, h, rgb));
        EXPECT_EQ(w, kW);
        EXPECT_EQ(h, kH);
        return rgb;
    }
};

TEST_P(CameraBlur, SoftensTheEdgeByItsRadius) {
    const BlurCase& c = GetParam();
    Camera* cam = MakeCamera({0, 0}, {0, 0, 1, 1});
    cam->postProcess = {c.enabled, c.blur, c.radius, c.divider};
    WhiteUpTo(0);  // the edge at pixel column 160
    const std::vector<int> row = Row(Draw(), kW, kH, 90);
    EXPECT_NEAR(row[100], kWhite, 2) << "far inside the white";
    EXPECT_NEAR(row[220], kGrey, 2) << "far out on the background";
    const int ramp = Between(row, 120, 200, kGrey, kWhite);
    EXPECT_GE(ramp, c.minRamp);
    EXPECT_LE(ramp, c.maxRamp);
    EXPECT_TRUE(FallsSteadily(row, 120, 200)) << "a ramp, not ringing";
}

// 0.02 of 180 pixels is a radius of 3.6 pixels.
INSTANTIATE_TEST_SUITE_P(Settings, CameraBlur,
                         ::testing::Values(BlurCase{"Off", false, false, 0, 1, 0, 1},
                                           BlurCase{"SwitchedOffAsAWhole", false, true, 0.02f, 1, 0, 1},
                                           BlurCase{"ZeroRadius", true, true, 0, 1, 0, 1},
                                           BlurCase{"FullResolution", true, true, 0.02f, 1, 5, 9},
                                           BlurCase{"WiderRadius", true, true, 0.05f, 1, 13, 20},
                                           BlurCase{"CoarserAtAThird", true, true, 0.02f, 3, 5, 16},
                                           BlurCase{"TheMenusOwnSetting", true, true, 0.0016f, 3, 2, 10}),
                         [](const ::testing::TestParamInfo<BlurCase>& i) { return i.param.name; });

TEST_F(CameraBlur, BlursOnlyItsOwnViewport) {
    // Left half blurred, right half sharp: each shows a white edge in its middle.
    Camera* left = MakeCamera({0, 0}, {0, 0, 0.5f, 1});
    left->postProcess = {true, true, 0.03f, 1};
    MakeCamera({100, 0}, {0.5f, 0, 0.5f, 1});
    WhiteUpTo(0);
    WhiteUpTo(100);
    const std::vector<int> row = Row(Draw(), kW, kH, 90);
    EXPECT_GE(Between(row, 60, 100, kGrey, kWhite), 5) << "left edge (column 80) blurred";
    EXPECT_LE(Between(row, 220, 260, kGrey, kWhite), 1) << "right edge (column 240) sharp";
    // The right view starts white at column 160: none of it bleeds into the left one.
    EXPECT_NEAR(row[159], kGrey, 2);
    EXPECT_NEAR(row[160], kWhite, 2);
}

// The GPU path, run on SDL's software renderer: the camera is drawn into a
// texture and scaled down and up again.
TEST(SdlRendererBlur, SoftensTheEdgeThroughATexture) {
    ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(r, nullptr) << SDL_GetError();
    auto draw = [&](float blurRadius) {
        SdlRenderer renderer(r, nullptr);
        DrawList list(4);
        list[0].kind = DrawCommand::Kind::ClipBegin;
        list[0].clip = {0, 0, kW, kH};
        list[0].clearColor = kBg;
        list[0].blurRadius = blurRadius;
        list[0].blurDivider = 1;
        list[1].kind = DrawCommand::Kind::Shape;
        list[1].shape.shape = SpriteShape::Square;
        list[1].shape.center = {80, 90};
        list[1].shape.size = {160, 400};
        list[2].kind = DrawCommand::Kind::ClipEnd;
        list[3].kind = DrawCommand::Kind::Shape;  // drawn after the camera: stays sharp
        list[3].shape.shape = SpriteShape::Square;
        list[3].shape.center = {160, 170};
        list[3].shape.size = {40, 20};
        list[3].shape.color = kBg;
        renderer.Render(list, Color::Black());
        std::vector<uint8_t> rgb(static_cast<size_t>(kW) * kH * 3);
        EXPECT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), kW * 3), 0) << SDL_GetError();
        return rgb;
    };
    const std::vector<uint8_t> sharp = draw(0), soft = draw(4);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);

    const std::vector<int> sharpRow = Row(sharp, kW, kH, 90), softRow = Row(soft, kW, kH, 90);
    EXPECT_LE(Between(sharpRow, 120, 200, kGrey, kWhite), 2);
    EXPECT_GE(Between(softRow, 120, 200, kGrey, kWhite), 3);
    EXPECT_NEAR(softRow[60], kWhite, 3);
    EXPECT_NEAR(softRow[260], kGrey, 3);
    EXPECT_TRUE(FallsSteadily(softRow, 120, 200));
    // The later shape covers the edge near the top without being softened.
    const std::vector<int> top = Row(soft, kW, kH, 170);
    EXPECT_LE(Between(top, 130, 150, kGrey, kWhite), 2);
}

}  // namespace
