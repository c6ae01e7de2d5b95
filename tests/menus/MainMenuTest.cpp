// The main menu: its screens, the pad and key controls, the transition
// into a run, and the way back from a run.
#include <gtest/gtest.h>

#include "menus/GamePadControlScript.h"
#include "menus/MainMenuFixture.h"
#include "platform/core/Application.h"
#include "platform/scene/Transform.h"
#include "platform/ui/EventSystem.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
using MS = Main_Menu_Script::MainMenuUIStates;

// One input on one screen and its expected outcome. With padButton at 0 or above the key is
// ignored, so the Escape in those rows is only filler.
struct ControlCase {
    const char* name;
    Main_Menu_Script::MainMenuUIStates from;
    int padButton;  // -1: use the key
    KeyCode key;
    Main_Menu_Script::MainMenuUIStates to;
    bool starts;
};

class MainMenuControls : public MainMenuTest, public ::testing::WithParamInterface<ControlCase> {};

// OpenMenu already lands on the title, so only the other two screens need a step to reach them.
// The state is asserted before the input, so a failed set-up is not mistaken for a wrong reaction.
TEST_P(MainMenuControls, PadAndKeysActByScreen) {
    const ControlCase& c = GetParam();
    OpenMenu();
    Main_Menu_Script& m = *main();
    if (c.from == MS::Settings_screen) m.ShowSettingsScreen();
    if (c.from == MS::Exit_dialog_box) m.ShowExit_dialog_box();
    ASSERT_EQ(m.UIState, c.from);
    if (c.padButton >= 0)
        PressButton(c.padButton);
    else
        PressKey(c.key);
    EXPECT_EQ(m.UIState, c.to);
    EXPECT_EQ(m.GameIsStarting, c.starts);
}

// Pad buttons 0 and 3 start a run from the title, but 0 does nothing on the settings screen.
// Escape works both ways: it opens the exit dialog from the title and closes it again.
INSTANTIATE_TEST_SUITE_P(
    Cases, MainMenuControls,
    ::testing::Values(ControlCase{"Pad0OnTitleStarts", MS::Title_screen, 0, KeyCode::Escape, MS::Title_screen, true},
                      ControlCase{"Pad3OnTitleStarts", MS::Title_screen, 3, KeyCode::Escape, MS::Title_screen, true},
                      ControlCase{"EnterOnTitleStarts", MS::Title_screen, -1, KeyCode::Return, MS::Title_screen, true},
                      ControlCase{"Pad0OnSettingsDoesNothing", MS::Settings_screen, 0, KeyCode::Escape,
                                  MS::Settings_screen, false},
                      ControlCase{"Pad7OnSettingsGoesBack", MS::Settings_screen, 7, KeyCode::Escape, MS::Title_screen,
                                  false},
                      ControlCase{"EscapeOnTitleOpensExit", MS::Title_screen, -1, KeyCode::Escape, MS::Exit_dialog_box,
                                  false},
                      ControlCase{"EscapeInExitCloses", MS::Exit_dialog_box, -1, KeyCode::Escape, MS::Title_screen,
                                  false},
                      ControlCase{"Pad9InExitCloses", MS::Exit_dialog_box, 9, KeyCode::Escape, MS::Title_screen,
                                  false}));

// Checks the state two frames after loading: one visible screen, the splash and exit dialog
// hidden, and the frame rate set to the menu's own value, which starting a run later changes.
TEST_F(MainMenuTest, OpensOnTheTitleWithTheVersionAndEverythingElseHidden) {
    OpenMenu();
    Main_Menu_Script& m = *main();
    EXPECT_EQ(m.UIState, MS::Title_screen);
    EXPECT_TRUE(m.TitleScreen->activeSelf());
    EXPECT_FALSE(m.Exit_dialog_box->activeSelf());
    EXPECT_FALSE(m.SplashScreen->gameObject()->activeSelf());
    EXPECT_EQ(m.VersionText->text(), "VER. " + Application::version());
    EXPECT_EQ(Screen::targetFrameRate(), Main_Menu_Script::MenuFPS);
    EXPECT_TRUE(WORLD::IsFirstStart);
}

TEST_F(MainMenuTest, TriangleOrderFinishesTheFirstLastWithinTheTransition) {
    OpenMenu();
    const Main_Menu_Script& m = *main();
    const size_t n = m.TriArray.size();
    // The formula below divides by n - 1, so a single triangle would not do.
    ASSERT_GE(n, 2u);
    for (size_t k = 0; k < n; ++k) {
        // The expected order falls as k grows and is capped at 5. With 11 triangles the divisor is
        // 2: k = 0 gives 5.5, capped to 5, k = 1 gives 5, and k = 10 gives 0.5. The first
        // triangles therefore finish last. The check allows half a unit either way.
        const float plain = static_cast<float>(n - k) / (static_cast<float>(n - 1) / 5);
        EXPECT_LE(m.TriArrayOrder[k], 5.0f);
        EXPECT_NEAR(m.TriArrayOrder[k], std::min(5.0f, plain), 0.5f + 1e-4f) << k;
        EXPECT_LE(std::fabs(m.TriArrayRotFrom[k] - m.TriArrayRotTo[k]), 60.0f) << k;
        // The turn ends at the rotation the triangle has now, so the transition finishes in the
        // pose laid out in the scene.
        EXPECT_EQ(m.TriArrayRotTo[k], m.TriArray[k]->localRotation()) << k;
    }
}

// Follows one start from the tap to the loaded run. The tap raises GameIsStarting and changes the
// frame rate, the menu scene stays for the transition, and only then does the game scene replace
// it.
TEST_F(MainMenuTest, StartingTurnsTheTrianglesIntoPlaceThenLoadsTheRun) {
    OpenMenu();
    Main_Menu_Script& m = *main();
    Tap(Find("StartGame"));
    ASSERT_TRUE(m.GameIsStarting);
    EXPECT_EQ(Screen::targetFrameRate(), Main_Menu_Script::TransitionFPS);
    EXPECT_EQ(m.TriArray.front()->parent()->localPosition(), Vector3(0, 0, 0));
    // Half way, the triangles due later are still collapsed.
    Frames(30);
    ASSERT_EQ(scene(), Scenes::MainMenu);
    int collapsed = 0;
    // Only triangles due more than one unit after the current TriTime are looked at. Those should
    // still have scale 0, and finding at least one shows that they open in turn and not all
    // together.
    for (size_t k = 0; k < m.TriArray.size(); ++k)
        if (m.TriArrayOrder[k] - m.TriTime > 1) collapsed += m.TriArray[k]->localScale().x == 0 ? 1 : 0;
    EXPECT_GT(collapsed, 0);
    EXPECT_FLOAT_EQ(m.SplashScreenB->color.a, 1.0f);
    // A tap on the settings button now does nothing.
    m.ShowSettingsScreen();
    EXPECT_EQ(m.UIState, MS::Title_screen);
    // With the 30 frames above this makes 70, the same wait other tests here use to get through
    // the whole transition.
    Frames(40);
    EXPECT_EQ(scene(), Scenes::Game);
    EXPECT_EQ(WORLD::TotalPlayers, 1);
    ASSERT_NE(WORLD::instance, nullptr);
}

TEST_F(MainMenuTest, TheTransitionEndsWithEveryTriangleWhole) {
    OpenMenu();
    Main_Menu_Script& m = *main();
    m.StartMultiplayer();
    // The clock has passed its end: the next step sets every triangle
    // whole and asks for the run.
    while (m.TriTime < Main_Menu_Script::MaxTime) Frames(1);
    // Update is called by hand so that the load is requested but not yet carried out. The
    // triangles still exist and can be checked; the Frames(1) further down switches the scene, and
    // `m` must not be used after it.
    m.Update();
    EXPECT_TRUE(SceneManager::Get().loadPending());
    EXPECT_TRUE(m.SplashScreen->gameObject()->activeSelf());
    for (size_t k = 0; k < m.TriArray.size(); ++k) {
        EXPECT_FLOAT_EQ(m.TriArray[k]->localScale().x, 1.0f) << k;
        EXPECT_FLOAT_EQ(m.TriArray[k]->localRotation(), m.TriArrayRotTo[k]) << k;
    }
    Frames(1);
    EXPECT_EQ(scene(), Scenes::Game);
    EXPECT_EQ(WORLD::TotalPlayers, 2);
}

// The first Down only picks a starting button and the second one moves. Return then acts on the
// selected button, which shows up at the end as a run for two players.
TEST_F(MainMenuTest, KeysMoveTheHighlightAndEnterPressesIt) {
    OpenMenu();
    Main_Menu_Script& m = *main();
    PressKey(KeyCode::Down);  // nothing selected yet: the first button
    ASSERT_NE(EventSystem::currentSelected(), nullptr);
    EXPECT_EQ(EventSystem::currentSelected()->gameObject()->name, "StartGame");
    PressKey(KeyCode::Down);
    EXPECT_EQ(EventSystem::currentSelected()->gameObject()->name, "StartMultiplayer");
    // The frame sits on the selected button.
    const RectTransform* frame = Find("HighlightingFrame")->GetComponent<RectTransform>();
    // Both rectangles are taken in screen space, so they can be compared whatever parents the two
    // objects have.
    const Rect target = Find("StartMultiplayer")->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(frame->ScreenRect().center().x, target.center().x, 1.0f);
    EXPECT_NEAR(frame->ScreenRect().center().y, target.center().y, 1.0f);
    PressKey(KeyCode::Return);
    EXPECT_TRUE(m.GameIsStarting);
    Frames(70);
    EXPECT_EQ(WORLD::TotalPlayers, 2);
}

TEST_F(MainMenuTest, TheExitDialogQuitsTheProgram) {
    OpenMenu();
    // The quit request is global and outlasts a test. It is cleared here so that an earlier
    // request cannot count, and again at the end so that this one does not leak into later tests.
    Application::ResetQuit();
    Tap(Find("Exit"));
    ASSERT_EQ(main()->UIState, MS::Exit_dialog_box);
    // Cancel is tried first, to show that opening and leaving the dialog does not request a quit
    // by itself.
    Tap(Find("Cancel"));
    EXPECT_EQ(main()->UIState, MS::Title_screen);
    EXPECT_FALSE(Application::quitRequested());
    Tap(Find("Exit"));
    Tap(Find("ExitGame"));
    EXPECT_TRUE(Application::quitRequested());
    Application::ResetQuit();
}

// Pausing changes global state that does not disappear with the game scene. The last two checks
// make sure that the way home clears the pause and sets the time scale back to 1, without which
// the menu would start up paused.
TEST_F(MainMenuTest, HomeFromThePauseMenuReturnsToTheTitle) {
    OpenMenu();
    main()->StartGame();
    Frames(70);
    ASSERT_EQ(scene(), Scenes::Game);
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(WORLD::IsPause);
    Tap(Child(menu().gameObject(), "Home"));
    Frames(1);
    EXPECT_EQ(scene(), Scenes::MainMenu);
    ASSERT_NE(main(), nullptr);
    EXPECT_EQ(main()->UIState, MS::Title_screen);
    EXPECT_FALSE(WORLD::IsPause);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// The white frame of the keys' and pads' selection lies over its button
// after the window changes size or turns, whether the player has selected
// something yet or not, on the title and in the pause menu.
struct ResizeCase {
    const char* name;
    bool pause;          // the pause menu of a run, else the title
    const char* select;  // the button the keys select first; "" selects nothing
    int width, height;   // the window the menu was built in
    int toWidth, toHeight;
};

class FrameAfterResize : public MainMenuTest, public ::testing::WithParamInterface<ResizeCase> {};

// Builds the menu at one size, optionally selects a button, then resizes the window and compares
// the frame with the marked button. `root` limits the search to the menu under test, either the
// title's object or the pause menu's.
TEST_P(FrameAfterResize, TheFrameFollowsItsButton) {
    const ResizeCase& c = GetParam();
    OpenMenu(c.width, c.height);
    GameObject* root = main()->gameObject();
    if (c.pause) {
        main()->StartGame();
        Frames(70);
        ASSERT_EQ(scene(), Scenes::Game);
        PressKey(KeyCode::Escape);
        ASSERT_TRUE(WORLD::IsPause);
        root = menu().gameObject();
    }
    if (*c.select) {
        GameObject* button = Child(root, c.select);
        ASSERT_NE(button, nullptr) << c.select;
        // Sets the selection directly instead of pressing keys, so the case does not depend on the
        // order of the buttons. The frame that follows lets the highlight settle before the
        // resize.
        EventSystem::SetSelected(button->GetComponent<Selectable>());
        Frames(1);
    }
    // A single frame is all the highlight gets to catch up with the new layout.
    Screen::SetSize(c.toWidth, c.toHeight);
    Frames(1);
    std::vector<GamePadControlScript*> pads;
    root->GetComponentsInChildren<GamePadControlScript>(pads);
    int shown = 0;
    for (const GamePadControlScript* pad : pads) {
        // Several screens can carry a pad script. Those that are switched off, or whose frame is
        // hidden by a parent, are skipped, because their rectangles say nothing about the open
        // menu.
        if (!pad->isActiveAndEnabled() || !pad->HighlightingFrame->gameObject()->activeInHierarchy()) continue;
        ++shown;
        ASSERT_NE(pad->marked(), nullptr) << pad->gameObject()->name << " shows a frame over nothing";
        if (*c.select) {
            EXPECT_EQ(pad->marked()->gameObject()->name, c.select);
        }
        const Rect button = pad->marked()->GetComponent<RectTransform>()->ScreenRect();
        const Rect frame = pad->HighlightingFrame->ScreenRect();
        EXPECT_NEAR(frame.center().x, button.center().x, 1.0f) << pad->gameObject()->name;
        EXPECT_NEAR(frame.center().y, button.center().y, 1.0f) << pad->gameObject()->name;
        // A margin around the button on every side, the same at every size.
        const float margin = 16 * pad->HighlightingFrame->canvasScale();
        // The margin is the total for both sides. At canvas scale 1 the frame is 16 pixels wider
        // than the button, 8 on each side as the centres match; at scale 0.5 it is 8 in all.
        EXPECT_NEAR(frame.width, button.width + margin, 1.0f) << pad->gameObject()->name;
        EXPECT_NEAR(frame.height, button.height + margin, 1.0f) << pad->gameObject()->name;
    }
    // Without this count the test would pass when no frame is shown, since the loop would check
    // nothing.
    EXPECT_EQ(shown, 1) << "one frame marks the open menu";
}

// The lambda makes the case names part of the test names, so they must be unique and contain only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Menus, FrameAfterResize,
    ::testing::Values(ResizeCase{"TitleBeforeAnySelectionTurned", false, "", 1280, 720, 720, 1280},
                      ResizeCase{"TitleSelectedTurned", false, "Gallery", 720, 1280, 1280, 720},
                      ResizeCase{"TitleCornerButtonWidened", false, "Exit", 1280, 720, 1920, 720},
                      ResizeCase{"PauseTurned", true, "Home", 1280, 720, 720, 1280},
                      ResizeCase{"PauseGrown", true, "", 800, 600, 1920, 1080}),
    [](const ::testing::TestParamInfo<ResizeCase>& i) { return std::string(i.param.name); });

}  // namespace
