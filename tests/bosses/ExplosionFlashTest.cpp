/*
 * Sets off one explosion beside a box, with screen flashes on and off, and checks that the push is
 * the same while the flash alone decides how long the explosion object lives. The radius and the
 * flash setting are written before the first frame, because that frame does the pushing and starts
 * the flash.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "bosses/Explosion_Force_Script.h"
#include "bosses/HazardTemplates.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"
#include "support/GameFixture.h"
#include "world/WORLD.h"

namespace {

class ExplosionFlash : public GameTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override { StartRun(); }
};

// The power-up sets the radius right after making the explosion.
TEST_P(ExplosionFlash, PushesOnceThenGrowsAHollowRingToTheRadiusItWasGiven) {
    const bool flashes = GetParam();
    const Vector2 at = ballPos() + Vector2{0, 3};
    GameObject* box = MakeBox("box", at + Vector2{2, 0}, {0.4f, 0.4f}, WORLD::Layers::Enemy, "Enemy", 5);
    GameObject* g = Instantiate(HazardTemplates::Explosion, {at.x, at.y, 0});
    auto* e = g->GetComponent<Explosion_Force_Script>();
    ASSERT_NE(e, nullptr);
    e->radius = 4;
    WORLD::ScreenFlashes = flashes;
    // The handle reads null once the explosion is destroyed. The raw pointers e and ring would not
    // show that, so the loop below uses them only while the handle still holds the object.
    const Handle<GameObject> h(g);
    const SpriteRenderer* ring = e->My_Exp->gameObject()->GetComponent<SpriteRenderer>();
    ASSERT_EQ(ring->shape, SpriteShape::Ring);

    Frames(1);
    if (!flashes) {
        EXPECT_EQ(h.get(), nullptr) << "without flashes it goes in the frame it pushes";
    } else {
        ASSERT_NE(h.get(), nullptr);
        // The scale is the radius divided by 1.25, so a radius of 4 gives 3.2.
        EXPECT_FLOAT_EQ(e->targetExpScale().x, 4 / 1.25f);
        float biggest = 0, thinnest = 1;
        int frames = 0;
        while (h.get() && frames < 120) {
            // Sampled before the frame is run, since that frame may destroy the explosion.
            biggest = std::max(biggest, e->My_Exp->localScale().x);
            thinnest = std::min(thinnest, ring->ringThickness);
            Frames(1);
            ++frames;
        }
        EXPECT_EQ(h.get(), nullptr) << "the flash ends";
        EXPECT_NEAR(biggest, 4 / 1.25f, 0.15f) << "it stops a hair short, once the mask has all but closed";
        EXPECT_LT(thinnest, 0.05f) << "the mask hollows the ring away";
        EXPECT_GT(frames, 10);
    }
    Steps(1);
    // One push of 8000 for one step of 0.02 s on 5 kg, whatever the flash does.
    EXPECT_NEAR(box->GetComponent<Rigidbody2D>()->velocity().magnitude(), 8000 * 0.02f / 5, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Explosion, ExplosionFlash, ::testing::Bool());

}  // namespace
