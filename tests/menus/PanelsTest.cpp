// Fading panels, hints and full-screen flashes.
#include <gtest/gtest.h>

#include "menus/AlphaHint.h"
#include "menus/BasicUI.h"
#include "menus/FillScreen_script.h"
#include "platform/core/ClassState.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "world/WORLD.h"

namespace {

// A panel that fades in while open and honours a close request, as the
// game's screens do.
class TestPanel : public BasicUI {
public:
    void OnEnable() override { GetMyCanvasGroup(); }
    // Exactly one of the two fades runs per frame. Once a close is requested FadeIn must stop, or
    // it would work against the fade-out.
    void Update() override {
        if (shouldFadeOutAndClose)
            FadeOutAndClose();
        else
            FadeIn();
    }
};

// Class state is reset on both sides of a test, because tests change statics such as
// WORLD::ScreenFlashes without putting them back.
class Panels : public EngineTest {
protected:
    Panels() {
        ResetAllClassState();
        Time::SetTimeScale(1);
    }
    ~Panels() override { ResetAllClassState(); }

    // Returns a flash that starts inactive and transparent, so a test can tell that ShowMe is what
    // switched it on.
    FillScreen_script* Flash() {
        GameObject* g = Make("flash");
        auto* s = g->AddComponent<SpriteRenderer>();
        s->color = {1, 0, 0, 0};
        auto* f = g->AddComponent<FillScreen_script>();
        g->SetActive(false);
        return f;
    }
};

TEST_F(Panels, PanelFadesInThenClosesOnRequest) {
    GameObject* g = Make("panel");
    auto* group = g->AddComponent<CanvasGroup>();
    auto* p = g->AddComponent<TestPanel>();
    EXPECT_EQ(group->alpha, 0.0f);
    Frames(60);
    EXPECT_GT(group->alpha, 0.99f);
    p->PleaseFadeOutAndClose();
    Frames(60);
    EXPECT_FALSE(g->activeSelf());
    EXPECT_LT(p->alpha(), 0.01f);
}

// No frame runs before the request, so alpha is still 0 and there is nothing to fade. A single
// update has to be enough to close the panel.
TEST_F(Panels, FadeOutOfATransparentPanelClosesInTheSameFrame) {
    GameObject* g = Make("panel");
    g->AddComponent<CanvasGroup>();
    auto* p = g->AddComponent<TestPanel>();
    p->PleaseFadeOutAndClose();
    Frames(1);
    EXPECT_FALSE(g->activeSelf());
}

TEST_F(Panels, HintWaitsForItsDelayThenFadesInAndHidesOnce) {
    GameObject* owner = Make("hint text");
    auto* text = owner->AddComponent<Text>();
    text->color.a = 1;
    auto* hint = Make("hint")->AddComponent<AlphaHint>();
    hint->SetOwner(owner);
    EXPECT_FALSE(owner->activeSelf());
    hint->SetDelayFromStart(0.4f);
    hint->Show();
    EXPECT_TRUE(owner->activeSelf());
    EXPECT_EQ(text->color.a, 0.0f);

    // The hint is driven by hand, with one MyUpdate after each engine frame. The small tolerance
    // keeps rounding in the summed time from adding an extra step.
    auto run = [&](float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) {
            Frames(1);
            hint->MyUpdate();
        }
    };
    // The runs add up to 0.38, 0.80 and 1.15 s. The delay ends at 0.4 s and the fade at about 1.11
    // s, so they land before, during and after the fade-in.
    run(0.38f);
    EXPECT_EQ(text->color.a, 0.0f) << "still waiting";
    run(0.42f);
    EXPECT_GT(text->color.a, 0.0f);
    EXPECT_LT(text->color.a, 0.625f) << "fading in";
    run(0.35f);
    EXPECT_NEAR(text->color.a, 0.625f, 1e-4f) << "in after 0.4 + 1/1.4 s";

    hint->Hide();
    hint->Hide();  // a second request changes nothing
    // 0.9 s after the hide the owner is still active, and at 1.05 s it has passed the one-second
    // mark. A second Hide that restarted the clock would go unnoticed here only because both calls
    // fall in the same instant.
    run(0.9f);
    EXPECT_TRUE(owner->activeSelf());
    EXPECT_NEAR(text->color.a, 0.0f, 1e-4f);
    run(0.15f);
    EXPECT_FALSE(owner->activeSelf()) << "gone one second after the hide";
}

TEST_F(Panels, FlashShowsDecaysAndHides) {
    FillScreen_script* f = Flash();
    f->ShowMe(0.5f, 0.15f);
    EXPECT_TRUE(f->gameObject()->activeSelf());
    EXPECT_NEAR(f->GetComponent<SpriteRenderer>()->color.a, 0.5f, 1e-6f);
    Frames(6);
    const float mid = f->alpha();
    EXPECT_LT(mid, 0.5f);
    EXPECT_GT(mid, 0.01f);
    f->ShowMe(0.5f, 0.15f);
    EXPECT_EQ(f->alpha(), 0.5f) << "a new hit restarts the flash";
    Frames(120);
    EXPECT_FALSE(f->gameObject()->activeSelf());
}

TEST_F(Panels, FlashStaysOffWithScreenFlashesOff) {
    // Has to be set before ShowMe, which is expected to leave the object inactive.
    WORLD::ScreenFlashes = false;
    FillScreen_script* f = Flash();
    f->ShowMe(0.5f, 0.15f);
    EXPECT_FALSE(f->gameObject()->activeSelf());
}

// The flash decays from 0.1 to a floor of about 0.05 and stays there, although 240 frames is twice
// the wait that hides an ordinary flash above. Lifting the floor lets the decay finish and the
// object switch off.
TEST_F(Panels, FlashHeldAtMinimumUntilReset) {
    FillScreen_script* f = Flash();
    f->SetMinAlpha();
    f->ShowMe(0.1f, 0.15f);
    Frames(240);
    EXPECT_TRUE(f->gameObject()->activeSelf());
    EXPECT_NEAR(f->alpha(), 0.05f, 0.005f);
    f->ResetMinAlpha();
    Frames(240);
    EXPECT_FALSE(f->gameObject()->activeSelf());
}

}  // namespace
