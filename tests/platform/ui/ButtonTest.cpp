/*
 * Drives a button through simulated pointer input and frames, then compares the colour that comes
 * out with the colour its state should give. The fixture builds one button with an image and a
 * click counter, plus a second image elsewhere on the canvas. Tests change state through the
 * pointer, the selection, the interactable flags or the object tree, and read the result from the
 * draw list or from the graphic's tint. Where a flag or the tree has changed, a frame is run
 * before the tint is read, since that is when the button picks the change up.
 */
#include <functional>

#include "UIFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace {

::testing::AssertionResult SameColor(const Color& got, const Color& want) {
    // The limit applies to a squared difference, so it allows rounding of about 0.0001: a channel
    // off by 0.001 gives 1e-6 and fails.
    const float d = Color::SqrDiff(got, want);
    if (d < 1e-8f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rgba(" << got.r << ", " << got.g << ", " << got.b << ", " << got.a
                                         << ") is not rgba(" << want.r << ", " << want.g << ", " << want.b << ", "
                                         << want.a << ")";
}

// Channel by channel, alpha included: the base {1, 0.5, 0.5, 1} under a tint of {0.5, 0.5, 0.5, 1}
// is expected as {0.5, 0.25, 0.25, 1}.
Color Times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

class ButtonTest : public UITest {
protected:
    ButtonTest() {
        // The rectangle spans 100 to 300 across and 100 to 200 up, so the {200, 150} used by the
        // tests is its centre.
        RectTransform* rt = Element("button", {100, 100, 200, 100});
        image = rt->gameObject()->AddComponent<Image>();
        image->color = base;
        button = rt->gameObject()->AddComponent<Button>();
        button->onClick = [this] { ++clicks; };
        // Added after the button, so that the button's image stays the first entry of the draw
        // list, which Drawn relies on.
        Element("other", {600, 100, 200, 100})->gameObject()->AddComponent<Image>();
    }
    // Reads the colour as drawn, with the tint already multiplied in, not the image's own colour
    // field.
    Color Drawn() const {
        const DrawList l = Draw();
        return l.at(0).shape.color;
    }
    const Color base{1, 0.5f, 0.5f, 1};
    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, TheTintShowsTheState) {
    // The first frame lets the button apply its normal tint before anything is read.
    Frames(1);
    EXPECT_TRUE(SameColor(Drawn(), Times(base, button->normalColor)));

    Down({200, 150});
    EXPECT_TRUE(SameColor(Drawn(), Times(base, button->pressedColor))) << "held down";
    Up({200, 150});
    EXPECT_TRUE(SameColor(Drawn(), Times(base, button->selectedColor))) << "a tap leaves it selected";

    // Dropping the selection must restore the normal tint at once: no frame is run before the
    // check.
    EventSystem::SetSelected(nullptr);
    EXPECT_TRUE(SameColor(Drawn(), Times(base, button->normalColor)));

    button->interactable = false;
    Frames(1);
    EXPECT_TRUE(SameColor(Drawn(), Times(base, button->disabledColor)));

    // Game code recolouring a disabled button keeps the state's tint on top.
    image->color = {0, 1, 0, 1};
    // The tint is kept apart from the colour, so the new green shows through the disabled tint
    // without another frame.
    EXPECT_TRUE(SameColor(Drawn(), Times({0, 1, 0, 1}, button->disabledColor)));
}

TEST_F(ButtonTest, ALockedGroupDisablesTheButtonsInIt) {
    // The group sits on the root, above the button, so the lock has to reach it through its
    // ancestors while its own flag stays true.
    CanvasGroup* g = root()->gameObject()->AddComponent<CanvasGroup>();
    g->interactable = false;
    Frames(1);
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_TRUE(SameColor(Drawn(), Times(base, button->disabledColor)));
    Tap({200, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(EventSystem::currentSelected(), nullptr) << "a locked button is not selected by a tap";

    g->interactable = true;
    // No frame is run after unlocking, so the tap itself must see the group's new state. A count
    // of exactly 1 also shows that the earlier tap was not kept and delivered late.
    Tap({200, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ANonInteractableButtonIsNotClickedButStillTakesThePointer) {
    button->interactable = false;
    Down({200, 150}, 1);
    // Checked between press and release, while pointer 1 is still held on the disabled button.
    EXPECT_TRUE(EventSystem::PointerTaken(1));
    Up({200, 150}, 1);
    EXPECT_EQ(clicks, 0);
    button->interactable = true;
    Tap({200, 150}, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TheTargetGraphicMayBeAnotherImage) {
    RectTransform* frame = Element("frame", {0, 0, 50, 50}, button->GetComponent<RectTransform>());
    Image* ring = frame->gameObject()->AddComponent<Image>();
    button->targetGraphic = ring;
    Down({200, 150});
    // Both checks read the tint fields, because Drawn would return just the button's own image and
    // say nothing about the ring.
    EXPECT_TRUE(SameColor(ring->tint, button->pressedColor));
    EXPECT_TRUE(SameColor(image->tint, Color::White())) << "the button's own image is left alone";
}

// The groups above a button and its own graphic are looked for only when the
// tree changes: after each change below, a frame must tint the graphic an
// uncached search finds with the state an uncached search gives.
TEST_F(ButtonTest, TheTintFollowsChangesOfTheTree) {
    RectTransform* panel = Element("panel", {0, 0, 1000, 1000});
    RectTransform* locked = Element("locked", {0, 0, 1000, 1000});
    CanvasGroup* lockedGroup = locked->gameObject()->AddComponent<CanvasGroup>();
    lockedGroup->interactable = false;
    RectTransform* rt = button->GetComponent<RectTransform>();
    CanvasGroup* added = nullptr;
    // The steps build on each other: each starts from the tree the previous one left, so their
    // order matters. The flag is the expected state after one frame.
    const struct {
        const char* what;
        std::function<void()> change;
        bool interactable;
    } steps[] = {
        {"as built", [] {}, true},
        {"moved under a locked group", [&] { rt->transform()->SetParent(locked->transform()); }, false},
        {"the group unlocked", [&] { lockedGroup->interactable = true; }, true},
        {"the group locked again", [&] { lockedGroup->interactable = false; }, false},
        {"the group switched off", [&] { lockedGroup->SetEnabled(false); }, true},
        {"the group switched on", [&] { lockedGroup->SetEnabled(true); }, false},
        {"moved under a plain panel", [&] { rt->transform()->SetParent(panel->transform()); }, true},
        {"a locked group added to the panel",
         [&] {
             added = panel->gameObject()->AddComponent<CanvasGroup>();
             added->interactable = false;
         },
         false},
        {"that group destroyed", [&] { Destroy(added); }, true},
        {"a locked group added to the button itself",
         [&] { button->gameObject()->AddComponent<CanvasGroup>()->interactable = false; }, false},
        {"the button's image swapped for a new one",
         [&] {
             // The locked group added in the previous step stays on the button, so the new image
             // must come up with the disabled tint, not the normal one.
             Destroy(image);
             image = button->gameObject()->AddComponent<Image>();
         },
         false},
    };
    for (const auto& step : steps) {
        step.change();
        Frames(1);
        EXPECT_EQ(button->IsInteractable(), step.interactable) << step.what;
        // The button's answer and the static search from its object are held to the same value, so
        // a stale cached group shows up as a mismatch in the first check alone.
        EXPECT_EQ(CanvasGroup::Interactable(button->gameObject()), step.interactable) << step.what;
        Graphic* own = button->gameObject()->GetComponent<Graphic>();
        EXPECT_EQ(button->graphic(), own) << step.what;
        // Stops the test here if no graphic is found, since the next check dereferences it.
        ASSERT_NE(own, nullptr) << step.what;
        EXPECT_TRUE(SameColor(own->tint, step.interactable ? button->normalColor : button->disabledColor)) << step.what;
    }
}

}  // namespace
