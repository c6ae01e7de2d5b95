/*
 * Checks when SpriteRenderer::isVisible reports true: some active camera must both show the
 * sprite's layer and have the sprite's extent reach into its view. The fixture supplies one camera
 * with a known view, and the tests place sprites around its borders, then vary rotation, scale,
 * activation and the set of cameras. Visibility is asked directly after a change, without running
 * a frame, so the answer has to come from the current state.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

// One camera at the origin, size 5 on 1000 x 500 pixels: it sees x in
// [-10, 10] and y in [-5, 5]. It shows every layer but 9.
class SpriteVisibility : public EngineTest {
protected:
    Camera* cam = nullptr;
    // The mask has the bits of the other layers set and bit 9 cleared.
    void SetUp() override {
        Screen::SetSize(1000, 500);
        cam = Make("cam")->AddComponent<Camera>();
        cam->orthographicSize = 5;
        cam->cullingMask = ~(1u << 9);
    }
    // The position is the sprite's centre and the size its full extent, so a size of 1 reaches 0.5
    // to either side before rotation and scale.
    SpriteRenderer* Sprite(Vector2 pos, Vector2 size = {1, 1}, int layer = 0) {
        GameObject* g = Make("sprite", pos);
        g->SetLayer(layer);
        SpriteRenderer* s = g->AddComponent<SpriteRenderer>();
        s->size = size;
        return s;
    }
};

struct VisCase {
    const char* what;
    Vector2 pos, size;
    float rotation;
    int layer;
    bool visible;
};

class SpriteVisibilityCases : public SpriteVisibility, public ::testing::WithParamInterface<VisCase> {};

TEST_P(SpriteVisibilityCases, SeenOnlyInsideTheViewOnAShownLayer) {
    const VisCase& c = GetParam();
    SpriteRenderer* s = Sprite(c.pos, c.size, c.layer);
    s->transform()->SetRotation(c.rotation);
    EXPECT_EQ(s->isVisible(), c.visible);
}

// The right border is at x = 10. A unit square at 10.4 begins at 9.9 and is seen, while one at
// 10.6 begins at 10.1 and is not. Turned by 45 degrees its half diagonal is about 0.71, so it
// reaches in to 9.89. The wide sprite at 14 begins at 9.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteVisibilityCases,
    ::testing::Values(VisCase{"Centre", {0, 0}, {1, 1}, 0, 0, true},
                      VisCase{"NearTheRightEdge", {9.6f, 0}, {1, 1}, 0, 0, true},
                      VisCase{"CentreOutsideButPokingIn", {10.4f, 0}, {1, 1}, 0, 0, true},
                      VisCase{"JustPastTheRightEdge", {10.6f, 0}, {1, 1}, 0, 0, false},
                      VisCase{"JustAboveTheTop", {0, 5.6f}, {1, 1}, 0, 0, false},
                      VisCase{"FarAway", {100, 100}, {1, 1}, 0, 0, false},
                      // A turned square reaches out further than its size.
                      VisCase{"TurnedCornerReachesIn", {10.6f, 0}, {1, 1}, 45, 0, true},
                      VisCase{"BigButFarCentre", {14, 0}, {10, 1}, 0, 0, true},
                      VisCase{"CulledLayer", {0, 0}, {1, 1}, 0, 9, false},
                      VisCase{"OtherLayerShown", {0, 0}, {1, 1}, 0, 8, true}),
    [](const auto& tp) { return std::string(tp.param.what); });

// At x = 11 the sprite begins at 10.5, outside the view. Scaled by 3 it begins at 9.5.
TEST_F(SpriteVisibility, ScaleCounts) {
    SpriteRenderer* s = Sprite({11, 0});
    EXPECT_FALSE(s->isVisible());
    s->transform()->SetLocalScale({3, 3, 1});
    EXPECT_TRUE(s->isVisible());
}

TEST_F(SpriteVisibility, DisabledOrInactiveSpritesAreNotSeen) {
    SpriteRenderer* s = Sprite({0, 0});
    s->SetEnabled(false);
    EXPECT_FALSE(s->isVisible());
    s->SetEnabled(true);
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isVisible());
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isVisible());
}

TEST_F(SpriteVisibility, AnyCameraThatShowsTheLayerCounts) {
    // One sprite is in view on the hidden layer, the other is on a shown layer but out of view, so
    // each fails a different condition.
    SpriteRenderer* culled = Sprite({0, 0}, {1, 1}, 9);
    SpriteRenderer* far = Sprite({50, 0});
    EXPECT_FALSE(culled->isVisible());
    EXPECT_FALSE(far->isVisible());

    // A second camera far away that shows only layer 9 and layer 0.
    Camera* second = Make("second", {50, 0})->AddComponent<Camera>();
    second->cullingMask = (1u << 9) | 1u;
    EXPECT_TRUE(far->isVisible());
    EXPECT_FALSE(culled->isVisible()) << "the second camera shows layer 9, but not where it is";
    culled->transform()->SetPosition({50, 1, 0});
    EXPECT_TRUE(culled->isVisible());

    // A camera switched off shows nothing.
    second->gameObject()->SetActive(false);
    EXPECT_FALSE(far->isVisible());
    // And the first camera follows its transform.
    cam->transform()->SetPosition({45, 0, 0});
    // Centred on x = 45, the first camera covers 35 to 55 and shows layer 0.
    EXPECT_TRUE(far->isVisible());
}

}  // namespace
