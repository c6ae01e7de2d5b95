// The interface fits landscape and portrait screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ingame_ui/MenuFixture.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace {

using ::PrintTo;  // the fixture's printers, for the table cases

// Width and height in pixels. One pair both sizes the screen and gives the bounds the rectangles
// are checked against, so the two cannot drift apart.
struct ScreenSize {
    int w, h;
};
// The fixture's printer template takes only cases with a `name` member, which this type lacks, so
// it needs its own overload to show as 1280x720 in a failure.
void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.w << "x" << s.h; }

class MenuLayoutFits : public MenuTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    // Built from the parameter and not from Screen, so a layout that kept some other size fails
    // instead of being measured against itself.
    Rect screen() const { return {0, 0, static_cast<float>(GetParam().w), static_cast<float>(GetParam().h)}; }
    // Half a pixel of slack on each edge absorbs rounding: on a 1280 wide screen a right edge at
    // 1280.4 passes and one at 1280.6 fails.
    static bool Inside(const Rect& inner, const Rect& outer) {
        return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
               inner.yMax() <= outer.yMax() + 0.5f;
    }
    // Every drawn element under `root` lies on the screen.
    void ExpectOnScreen(GameObject* root) {
        std::vector<Graphic*> all;
        root->GetComponentsInChildren<Graphic>(all);
        // Without this a root with no graphics would pass the loop unchecked. The assertion leaves
        // only this helper; the calling test runs on.
        ASSERT_FALSE(all.empty());
        for (Graphic* g : all) {
            if (!g->gameObject()->activeInHierarchy()) continue;
            const Rect r = g->rectTransform()->ScreenRect();
            EXPECT_TRUE(Inside(r, screen())) << g->gameObject()->name << " at (" << r.x << ", " << r.y << ") size "
                                             << r.width << " x " << r.height << " leaves the screen";
        }
    }
    static Rect RectOf(const GameObject* g) { return g->GetComponent<RectTransform>()->ScreenRect(); }
};

TEST_P(MenuLayoutFits, PauseScreenAndControlsStayOnScreenWithoutOverlapping) {
    RunSetup s;
    s.width = GetParam().w;
    s.height = GetParam().h;
    StartRun(s);
    Frames(2);
    // Both are measured during play; the time rectangle is used again at the end, against the open
    // pause menu.
    const Rect time = RectOf(menu().TimeInRunText->gameObject()), pause = RectOf(menu().Pause_Button);
    EXPECT_TRUE(Inside(time, screen()));
    EXPECT_TRUE(Inside(pause, screen()));
    EXPECT_FALSE(time.Overlaps(pause)) << "the run time runs into the pause button";

    menu().Pause();
    Frames(1);
    ExpectOnScreen(menu().Pause_Menu);
    std::vector<Rect> buttons;
    // Resume has to stay first, because index 0 is what the last check compares with the run time.
    for (const char* name : {"Resume", "Restart", "Home", "Photo", "Music"})
        buttons.push_back(RectOf(SceneManager::Get().Find(name)));
    // Starting j at i + 1 compares each pair once and no button with itself: ten comparisons for
    // five buttons.
    for (size_t i = 0; i < buttons.size(); ++i) {
        // The least height grows with the screen: 28.8 pixels at 720 high, 51.2 at 1280.
        EXPECT_GT(buttons[i].height, 0.04f * static_cast<float>(GetParam().h)) << "button " << i << " is too small to hit";
        for (size_t j = i + 1; j < buttons.size(); ++j) EXPECT_FALSE(buttons[i].Overlaps(buttons[j])) << i << " and " << j;
    }
    EXPECT_FALSE(buttons[0].Overlaps(time)) << "the run time stays visible over the pause menu";
}

TEST_P(MenuLayoutFits, GameOverAndReviveScreensStayOnScreen) {
    RunSetup s;
    s.width = GetParam().w;
    s.height = GetParam().h;
    StartRun(s);
    Frames(2);
    EndRun();
    Frames(1);
    ExpectOnScreen(menu().GameOverMenuUI);
    // The offer opens only after the game-over screen has been measured.
    menu().ShowReviveMenu();
    Frames(1);
    ExpectOnScreen(revive().Revive_Button);
    ExpectOnScreen(revive().EndRun_Button);
    // A 120 pixel square around the screen's centre; at 1280 x 720 it spans 580 to 700 across and
    // 300 to 420 up.
    const Rect ball = {static_cast<float>(GetParam().w) * 0.5f - 60, static_cast<float>(GetParam().h) * 0.5f - 60, 120, 120};
    EXPECT_FALSE(RectOf(revive().Revive_Button).Overlaps(ball)) << "the offer must not hide the ball's place";
}

TEST_P(MenuLayoutFits, TwoPlayersShareTheRunTimeAndThePauseButtonOnTheMiddleLine) {
    RunSetup s;
    s.width = GetParam().w;
    s.height = GetParam().h;
    s.players = 2;
    StartRun(s);
    Frames(2);
    const Rect time = RectOf(menu().TimeInRunText->gameObject()), pause = RectOf(menu().Pause_Button);
    EXPECT_TRUE(Inside(time, screen()));
    EXPECT_TRUE(Inside(pause, screen())) << "the turned pause button leaves the screen";
    const float middle = static_cast<float>(GetParam().w) * 0.5f;
    EXPECT_NEAR(time.center().x, middle, 1);
    EXPECT_NEAR(pause.center().x, middle, 1);
    // Screen y grows upwards, so a small yMax means low: at 720 high the button's top edge must
    // stay under 180.
    EXPECT_LT(pause.yMax(), static_cast<float>(GetParam().h) * 0.25f) << "at the bottom";
}

// A window resized (or switched to full screen) in the middle of a run: the
// interface and the visible world follow the new size at the next frame.
TEST_P(MenuLayoutFits, TheLayoutFollowsASizeChangeDuringTheRun) {
    StartRun();  // 1280 x 720
    Frames(2);
    // Read before the resize, since WORLD holds only the current value.
    const float oldWidth = WORLD::WScreenWidth;
    Screen::SetSize(GetParam().w, GetParam().h);
    Frames(1);
    menu().Pause();
    Frames(1);
    ExpectOnScreen(menu().Pause_Menu);
    const Rect resume = RectOf(menu().Resume_Button->gameObject());
    EXPECT_NEAR(resume.center().x, static_cast<float>(GetParam().w) * 0.5f, 1) << "the menu stays in the middle";
    const float aspect = static_cast<float>(GetParam().w) / static_cast<float>(GetParam().h);
    EXPECT_NEAR(WORLD::WScreenWidth / WORLD::WScreenHeight, aspect, 0.01f) << "the visible world is measured again";
    // Compares the aspect ratios in whole numbers, free of rounding. 1920 x 1080 gives 1382400 on
    // both sides, the same shape as the starting screen, so no change of world width is demanded;
    // 720 x 1280 gives 518400 against 1638400, so it is.
    if (GetParam().w * 720 != GetParam().h * 1280) {
        EXPECT_NE(WORLD::WScreenWidth, oldWidth);
    }
}

// Five sizes through four tests make twenty cases: three landscape shapes counting 1920 x 1080
// with 1280 x 720 as one would be two, plus two portrait ones.
INSTANTIATE_TEST_SUITE_P(Screens, MenuLayoutFits,
                         ::testing::Values(ScreenSize{1280, 720}, ScreenSize{720, 1280}, ScreenSize{1920, 1080},
                                           ScreenSize{2560, 1080}, ScreenSize{768, 1024}),
                         [](const ::testing::TestParamInfo<ScreenSize>& i) {
                             // Test name suffixes must be unique and hold only letters, digits and
                             // underscores, hence the plain x.
                             return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

}  // namespace
