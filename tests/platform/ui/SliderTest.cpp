/*
 * Drives one slider by pointer events and by direct calls, then compares its value, the rects of
 * its handle and fill, and the list of values reported by its callback. The pointer is measured
 * against the 560 wide inner area, so an expected value over the range 0 to 1 is (x - 420) / 560,
 * held within the range. The fixture is built anew for every test, so the list of changes starts
 * empty.
 */
#include <vector>

#include "UIFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace {

// A slider 600 wide at x 400..1000; its handle slides in an area inset by 20
// on both sides (x 420..980), and a fill spans the same area up to the value.
class SliderTest : public UITest {
protected:
    SliderTest() {
        RectTransform* rt = Element("slider", {400, 500, 600, 40});
        rt->gameObject()->AddComponent<Image>();
        slider = rt->gameObject()->AddComponent<Slider>();
        // Each notification is stored, so a test can tell a silent change or a repeated value from
        // a reported one.
        slider->onValueChanged = [this](float v) { changes.push_back(v); };
        RectTransform* area = RectTransform::Create("area", rt);
        area->Stretch();
        area->SetOffsetMin({20, 0});
        area->SetOffsetMax({-20, 0});
        RectTransform* fill = RectTransform::Create("fill", area);
        fill->Stretch();
        fill->gameObject()->AddComponent<Image>();
        RectTransform* handle = RectTransform::Create("handle", area);
        // Both anchors sit at the area's left edge and span its height, so the width of 30 is
        // fixed. The slider moves the handle along the area as the value changes.
        handle->SetAnchors({0, 0}, {0, 1});
        handle->sizeDelta = {30, 10};
        handle->gameObject()->AddComponent<Image>();
        slider->fillRect = fill;
        slider->handleRect = handle;
    }
    // The middle of the slider's height: 500 + 40 / 2.
    static constexpr float kY = 520;
    Slider* slider = nullptr;
    std::vector<float> changes;
};

TEST_F(SliderTest, TheValueFollowsThePointerAndStopsAtTheEnds) {
    // 560 lies 140 into the area and 140 / 560 = 0.25. The points 1500 and 100 lie beyond the ends
    // and must give exactly 1 and 0.
    const struct {
        float x, value;
    } path[] = {{560, 0.25f}, {700, 0.5f}, {980, 1}, {1500, 1}, {420, 0}, {100, 0}, {840, 0.75f}};
    Down({path[0].x, kY});
    EXPECT_NEAR(slider->value(), path[0].value, 1e-5f) << "the value jumps to where the finger lands";
    for (const auto& p : path) {
        SCOPED_TRACE(p.x);
        Move({p.x, kY + 200});  // off the slider vertically: the drag goes on
        EXPECT_NEAR(slider->value(), p.value, 1e-5f);
        // Handle and fill stop with the value: a pointer at 1500 leaves both at 980.
        const float under = Mathf::Clamp(p.x, 420, 980);
        EXPECT_NEAR(slider->handleRect->ScreenRect().center().x, under, 1e-3f) << "the handle stays under the finger";
        EXPECT_NEAR(slider->fillRect->ScreenRect().xMax(), under, 1e-3f);
    }
    // The release is at the last point of the path, so the value stays 0.75. If the drag were
    // still going on, the move to 420 would bring it to 0.
    Up({840, kY});
    Move({420, kY});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-5f) << "released: moving no longer drags";
}

TEST_F(SliderTest, WholeNumbersAndTheRange) {
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    const struct {
        float set, want;
    } cases[] = {{7.6f, 8}, {42, 10}, {-3, 0}, {2.4f, 2}};
    for (const auto& c : cases) {
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.want) << c.set;
    }
    // 0.33 of the area stands for 3.3, which is rounded to 3. The normalized value follows the
    // rounded one and so reads 0.3, not 0.33.
    Down({420 + 560 * 0.33f, kY});
    EXPECT_FLOAT_EQ(slider->value(), 3);
    EXPECT_NEAR(slider->normalizedValue(), 0.3f, 1e-6f);

    slider->minValue = -1;
    slider->maxValue = 3;
    slider->wholeNumbers = false;
    // A quarter of the way from -1 to 3 is -1 + 0.25 * 4 = 0.
    slider->SetNormalizedValue(0.25f);
    EXPECT_FLOAT_EQ(slider->value(), 0);
}

TEST_F(SliderTest, ChangesAreReportedOnceEach) {
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    slider->SetValue(4);
    slider->SetValue(4);
    slider->SetValueWithoutNotify(6);
    EXPECT_EQ(changes, (std::vector<float>{4}));
    EXPECT_FLOAT_EQ(slider->value(), 6);

    // One whole step is 560 / 10 = 56 wide. Positions 6.1 and 5.9 both round to the current 6, so
    // neither is reported, and the release at 8 adds no second 8.
    Down({420 + 56 * 6.1f, kY});  // still 6
    Move({420 + 56 * 5.9f, kY});  // still 6
    Move({420 + 56 * 8, kY});
    Up({420 + 56 * 8, kY});
    EXPECT_EQ(changes, (std::vector<float>{4, 8}));
}

TEST_F(SliderTest, ALockedSliderIgnoresThePointer) {
    slider->SetValue(0.5f);
    slider->interactable = false;
    // Unlocked, the press would give 1 and the move 0. The single recorded change comes from the
    // SetValue made before locking.
    Down({980, kY});
    Move({420, kY});
    Up({420, kY});
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    EXPECT_EQ(changes, (std::vector<float>{0.5f}));
}

}  // namespace
