/*
 * Spawns the area flash over a ball sprite and follows it from its first tint until it destroys
 * itself. SetUp builds a new run, ball and flash for each test, and SetMe gives the flash its
 * place, its size and the ball to tint.
 */
#include <gtest/gtest.h>

#include "bosses/Area_Indicator_Script.h"
#include "bosses/HazardTemplates.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "support/GameFixture.h"
#include "world/WORLD.h"

namespace {

class AreaIndicator : public GameTest {
protected:
    void SetUp() override {
        StartRun();
        Frames(1);
        ball_ = SpriteRenderer::Add(Make("ball"), SpriteShape::Circle, {0.46f, 0.46f}, WORLD::BgColor);
        GameObject* g = Instantiate(HazardTemplates::AreaIndicator);
        flash_ = g->GetComponent<Area_Indicator_Script>();
        flash_->SetMe({2, 1}, 5, ball_);
    }
    SpriteRenderer* ball_ = nullptr;
    Area_Indicator_Script* flash_ = nullptr;
};

TEST_F(AreaIndicator, CoversTheCircleFadesOutAndLeavesTheBallInTheBackgroundColour) {
    EXPECT_FLOAT_EQ(flash_->transform()->localScale().x, 0.8f * 5);
    EXPECT_EQ(flash_->transform()->position().xy(), (Vector2{2, 1}));
    // The handle turns false once the flash is destroyed, so it can be tested where the raw
    // pointer could not.
    Handle<Area_Indicator_Script> h(flash_);
    Frames(1);
    const Color strongest = WORLD::AlphaBgColor(WORLD::PowerUpColor, 0.1f);
    EXPECT_LT(Color::SqrDiff(ball_->color, strongest), 1e-4f) << "the ball's inner disc is tinted as well";
    int frames = 1;
    // The limit of 120 frames ends the loop even if the flash never goes away.
    while (h && frames < 120) {
        Frames(1);
        ++frames;
    }
    EXPECT_FALSE(h);
    // Half a second is 30 frames at 60 a second.
    EXPECT_NEAR(frames, 30, 2) << "the curve reaches 1 after half a second";
    EXPECT_EQ(ball_->color, WORLD::BgColor);
}

TEST_F(AreaIndicator, NeverTouchesABallSpriteThatIsGone) {
    Frames(3);
    Destroy(ball_->gameObject());
    Frames(1);  // the ball is gone at the end of this frame
    Handle<Area_Indicator_Script> h(flash_);
    for (int f = 0; f < 60 && h; ++f) Frames(1);  // a dangling sprite would be written here
    EXPECT_FALSE(h);
}

}  // namespace
