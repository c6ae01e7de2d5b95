// Pausing and resuming, and what the pause screen offers.
#include <gtest/gtest.h>

#include "world/SceneNumbers.h"

#include <string>

#include "audio/SoundLibrary.h"
#include "ingame_ui/MenuFixture.h"
#include "locale/Locally_Manager.h"
#include "menus/RestartHome_Box_Script.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Points_Manager.h"

namespace {

using ::PrintTo;  // the fixture's printers, for the table cases

using S = In_Game_Menu_Script::InGameUIStates;

// The parameter is the time scale in force at the moment of pausing.
class PauseScale : public MenuTest, public ::testing::WithParamInterface<float> {};

TEST_P(PauseScale, PausingStopsTimeAndResumingRestoresTheScaleItHad) {
    const float scale = GetParam();
    StartRun();
    Frames(2);
    // Set before Pause so that there is a scale to remember. A resume that simply wrote 1 would
    // pass the first case and fail those with 0.5 and 0.3.
    Time::SetTimeScale(scale);  // slow time runs
    menu().Pause();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(WORLD::IsPause);
    EXPECT_EQ(menu().UIState, S::Pause);
    EXPECT_EQ(Screen::targetFrameRate(), 10);
    EXPECT_TRUE(menu().Pause_Menu->activeSelf());
    EXPECT_FALSE(menu().Pause_Button->activeSelf());
    EXPECT_TRUE(menu().BGImage->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(menu().BGImage->color.a, 0.65f);
    const Camera::PostProcess& pp = camera(0).postProcess;
    EXPECT_TRUE(pp.enabled && pp.blur);
    EXPECT_FLOAT_EQ(pp.blurRadius, 0.0016f);
    EXPECT_EQ(pp.textureDivider, 3);
    EXPECT_EQ(SoundLibrary::instance->currCutoff(), SoundLibrary::LowCutoff) << "the sound is muffled";
    // Sampled when already paused. Exact equality of doubles is right here, because nothing at all
    // may be added during the 30 frames.
    const double clock = Points_Manager::TotalTime;
    Frames(30);
    EXPECT_EQ(Points_Manager::TotalTime, clock) << "the run clock stands still";

    // Pause is a toggle: the same call that stopped the game now resumes it, and every setting
    // checked above has to come back.
    menu().Pause();
    EXPECT_FLOAT_EQ(Time::timeScale(), scale);
    EXPECT_FALSE(WORLD::IsPause);
    EXPECT_EQ(menu().UIState, S::Game);
    EXPECT_EQ(Screen::targetFrameRate(), 60);
    EXPECT_FALSE(menu().Pause_Menu->activeSelf());
    EXPECT_TRUE(menu().Pause_Button->activeSelf());
    EXPECT_FALSE(menu().BGImage->gameObject()->activeSelf());
    // Passes only when both flags are off; a blur left set behind a disabled effect would fail
    // too.
    EXPECT_FALSE(camera(0).postProcess.enabled || camera(0).postProcess.blur);
    EXPECT_EQ(SoundLibrary::instance->currCutoff(), SoundLibrary::HiCutoff);
}

INSTANTIATE_TEST_SUITE_P(Scales, PauseScale, ::testing::Values(1.0f, 0.5f, 0.3f));

// The name serves twice, as the printed value through the fixture's template and as the test's
// suffix, so it must be unique and free of spaces.
struct PauseInput {
    std::string name;
    enum { Escape, Start, StickPress, PauseButton } input;
};

class PauseBy : public MenuTest, public ::testing::WithParamInterface<PauseInput> {
protected:
    // Gives the case's input once, pressed and let go again. Each helper runs a frame after the
    // press and another after the release, so two calls in a row count as two separate presses.
    void Give() {
        switch (GetParam().input) {
            case PauseInput::Escape: PressKey(KeyCode::Escape); break;
            case PauseInput::Start: PressButton(7); break;
            case PauseInput::StickPress: PressButton(9); break;
            // Pausing hides Pause_Button, so the second tap needs another target; WORLD::IsPause
            // tells which of the two is on screen.
            case PauseInput::PauseButton:
                // Resumed from the pause menu's own button.
                Tap(WORLD::IsPause ? menu().Resume_Button->gameObject() : menu().Pause_Button);
                break;
        }
    }
};

TEST_P(PauseBy, TheSameInputPausesAndResumes) {
    StartRun();
    Frames(2);
    Give();
    EXPECT_TRUE(WORLD::IsPause);
    EXPECT_EQ(menu().UIState, S::Pause);
    Give();
    EXPECT_FALSE(WORLD::IsPause);
    EXPECT_EQ(menu().UIState, S::Game);
}

INSTANTIATE_TEST_SUITE_P(Inputs, PauseBy,
                         ::testing::Values(PauseInput{"EscapeKey", PauseInput::Escape},
                                           PauseInput{"PadStart", PauseInput::Start},
                                           PauseInput{"PadStickPress", PauseInput::StickPress},
                                           PauseInput{"PauseButton", PauseInput::PauseButton}),
                         [](const ::testing::TestParamInfo<PauseInput>& i) { return i.param.name; });

// `before` is the state to bring about before the focus goes. `pausedAfter` must hold twice: after
// the loss and again after the return.
struct FocusCase {
    std::string name;
    S before;
    bool pausedAfter;
};

class FocusLoss : public MenuTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(FocusLoss, PausesOnlyARunInPlay) {
    StartRun();
    Frames(2);
    // A `before` of Game needs no step, as StartRun already leaves the run in play.
    if (GetParam().before == S::Pause) menu().Pause();
    if (GetParam().before == S::GameOver) EndRun();
    Frames(1);
    engine.SetFocus(false);
    Frames(1);
    EXPECT_EQ(WORLD::IsPause, GetParam().pausedAfter);
    engine.SetFocus(true);
    Frames(1);
    EXPECT_EQ(WORLD::IsPause, GetParam().pausedAfter) << "coming back does not resume by itself";
    // A run in play ends up in Pause, a paused one must not be toggled back into play, and a
    // finished one keeps its GameOver screen.
    EXPECT_EQ(menu().UIState, GetParam().pausedAfter ? S::Pause : GetParam().before);
}

INSTANTIATE_TEST_SUITE_P(States, FocusLoss,
                         ::testing::Values(FocusCase{"DuringPlay", S::Game, true},
                                           FocusCase{"WhilePaused", S::Pause, true},
                                           FocusCase{"AfterTheRunEnded", S::GameOver, false}),
                         [](const ::testing::TestParamInfo<FocusCase>& i) { return i.param.name; });

TEST_F(MenuTest, AfterTheRunEscapeGoesHomeOnlyFromTheStatisticsScreen) {
    StartRun();
    Frames(2);
    EndRun();
    // Loads are compared with this count, so those made while starting the run do not matter.
    const int before = loads();
    PressKey(KeyCode::Escape);
    EXPECT_EQ(menu().UIState, S::GameOver) << "no pause and no leaving from the game-over screen";
    EXPECT_FALSE(WORLD::IsPause);
    EXPECT_EQ(loads(), before);
    menu().Continue();
    Frames(1);
    ASSERT_EQ(menu().UIState, S::Statistics);
    PressButton(7);
    EXPECT_EQ(loads(), before + 1) << "home";
    EXPECT_EQ(SceneManager::Get().activeSceneIndex(), SceneNumbers::MainMenu);
}

TEST_F(MenuTest, MusicButtonSwitchesTheMusicAndSaysSo) {
    StartRun();
    Frames(2);
    menu().Pause();
    Frames(1);
    GameObject* music = Child(menu().Pause_Menu, "Music");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(menu().Pause_MusicOnOffText->text(), "MUSIC ON");
    Tap(music);
    EXPECT_EQ(menu().Pause_MusicOnOffText->text(), "MUSIC OFF");
    // The fallback is the opposite of the expected value, here and in the check for 0 below, so a
    // key that was never written cannot pass as a stored setting.
    EXPECT_EQ(KeyValueStore::Global().GetInt("MusicMute", 0), 1);
    EXPECT_TRUE(menu().Music_Button_icon_off->activeSelf());
    EXPECT_FALSE(menu().Music_Button_icon_on->activeSelf());
    Tap(music);
    EXPECT_EQ(menu().Pause_MusicOnOffText->text(), "MUSIC ON");
    EXPECT_EQ(KeyValueStore::Global().GetInt("MusicMute", 1), 0);
}

TEST_F(MenuTest, StoredMuteIsShownWhenTheRunStarts) {
    // Stored before StartRun, so the menu has to pick the setting up by itself; no button is
    // tapped in this test.
    KeyValueStore::Global().SetInt("MusicMute", 1);
    StartRun();
    Frames(1);
    EXPECT_EQ(menu().Pause_MusicOnOffText->text(), "MUSIC OFF");
    EXPECT_TRUE(menu().Music_Button_icon_off->activeSelf());
}

TEST_F(MenuTest, PauseMenuSpeaksTheChosenLanguage) {
    using L = Locally_Manager::LType;
    // The language is put in place before StartRun, so the new run's menu meets it from the
    // beginning.
    Locally_Manager::isInitialized = true;
    Locally_Manager::current_language = Locally_Manager::Languages::rus;
    StartRun();
    Frames(2);
    menu().Pause();
    Frames(1);
    const auto& rus = Locally_Manager::Locally_rus;
    // A label is a child named after its button, such as "Resume Text" under "Resume". Child
    // returns null for an unknown name and the result is used unchecked, so a renamed object
    // crashes the test here.
    auto label = [&](const char* button) { return Child(Child(menu().Pause_Menu, button), std::string(button) + " Text")->GetComponent<Text>()->text(); };
    EXPECT_EQ(label("Resume"), std::string(rus[static_cast<size_t>(L::resume)]));
    EXPECT_EQ(label("Restart"), std::string(rus[static_cast<size_t>(L::restart)]));
    EXPECT_EQ(label("Home"), std::string(rus[static_cast<size_t>(L::home)]));
    EXPECT_EQ(label("Photo"), std::string(rus[static_cast<size_t>(L::PhotoMod)]));
    // This label is put together from two table entries with a space between, as "MUSIC ON" is in
    // English.
    EXPECT_EQ(menu().Pause_MusicOnOffText->text(),
              std::string(rus[static_cast<size_t>(L::music)]) + " " + std::string(rus[static_cast<size_t>(L::on)]));
    // The checks above would also hold if the Russian table contained the English words; this one
    // rules that out.
    EXPECT_NE(label("Resume"), "RESUME");
}

TEST_F(MenuTest, PhotoModeHidesThePauseScreenAndBackReturnsToIt) {
    StartRun();
    Frames(2);
    menu().Pause();
    Frames(1);
    Tap(Child(menu().Pause_Menu, "Photo"));
    EXPECT_TRUE(menu().PhotoMod_Menu->activeSelf());
    EXPECT_FALSE(menu().Pause_Menu->activeSelf());
    EXPECT_FALSE(menu().BGImage->gameObject()->activeSelf());
    EXPECT_FALSE(menu().TimeInRunText->gameObject()->activeSelf());
    EXPECT_FALSE(camera(0).postProcess.blur) << "the world is seen as it is";
    // Photo mode runs at the rate of play although the game is still paused; going back drops it
    // to 10 again.
    EXPECT_EQ(Screen::targetFrameRate(), 60);
    EXPECT_TRUE(WORLD::IsPause) << "still paused";

    Tap(Child(menu().PhotoMod_Menu, "BackToPause"));
    EXPECT_FALSE(menu().PhotoMod_Menu->activeSelf());
    EXPECT_TRUE(menu().Pause_Menu->activeSelf());
    EXPECT_TRUE(menu().BGImage->gameObject()->activeSelf());
    EXPECT_TRUE(camera(0).postProcess.blur);
    EXPECT_EQ(Screen::targetFrameRate(), 10);
}

TEST_F(MenuTest, GamePadMovesThroughThePauseMenuAndPressesTheChoice) {
    StartRun();
    Frames(2);
    PressButton(7);
    ASSERT_TRUE(WORLD::IsPause);
    Frames(1);
    EXPECT_EQ(EventSystem::currentSelected(), menu().Resume_Button) << "the selection starts on resume";
    // One push is one step: the axis is held for a frame, then centred for a frame so that the
    // next push would be a new one.
    auto stickDown = [&] {
        SetAxis(0, 0, -1);
        Frames(1);
        SetAxis(0, 0, 0);
        Frames(1);
    };
    stickDown();
    // Stops the test before the next line reads through a null selection.
    ASSERT_NE(EventSystem::currentSelected(), nullptr);
    EXPECT_EQ(EventSystem::currentSelected()->gameObject()->name, "Restart");
    const int before = loads();
    // Button 0 presses the selected row. The run clock has barely moved, so the restart comes at
    // once, without the confirm box that a clock of 120 brings up in the keyboard test below.
    PressButton(0);
    EXPECT_EQ(loads(), before + 1) << "a short run restarts without asking";
}

// The hidden switch: taps on the run-time display.
struct TapsCase {
    // `invincible` is the player's mode after the last tap, not whether it was ever switched on.
    int taps;
    bool invincible;
    int count;  // what the counter holds afterwards
};
// TapsCase has no `name`, so the fixture's template does not apply to it.
void PrintTo(const TapsCase& c, std::ostream* os) { *os << c.taps << " taps"; }

class HiddenTaps : public MenuTest, public ::testing::WithParamInterface<TapsCase> {};

TEST_P(HiddenTaps, TenthTapSwitchesInvincibleOnSixteenthOffAndTheCountStartsAgain) {
    StartRun();
    Frames(2);
    // Each Tap sends a finger down and up with a frame after each, so every round is a complete
    // press; 16 taps take 32 frames.
    for (int i = 0; i < GetParam().taps; ++i) Tap(menu().TimeInRunText->gameObject());
    EXPECT_EQ(player(0).InvincibleMode, GetParam().invincible);
    EXPECT_EQ(menu().numberOfPresses, GetParam().count);
}

// The values sit on both sides of each switch: off at 9, on from 10 through 15, off at 16. The
// twentieth tap sets the counter back to 0, so 30 taps are a full round plus ten, which leaves the
// mode on and the count at 10.
INSTANTIATE_TEST_SUITE_P(Taps, HiddenTaps,
                         ::testing::Values(TapsCase{9, false, 9}, TapsCase{10, true, 10}, TapsCase{15, true, 15},
                                           TapsCase{16, false, 16}, TapsCase{20, false, 0}, TapsCase{30, true, 10}));

TEST_F(MenuTest, RunTimeDisplayShowsTheRunClockUntilTheRunEnds) {
    StartRun();
    Frames(2);
    // A little more than three seconds, so that the clock is surely past the third second and well
    // short of the fourth.
    RunFor(3.1f);
    EXPECT_EQ(menu().TimeInRunText->text(), WORLD::TimeToString(3));
    EndRun();
    // Moves the clock far away after the end of the run. A display still following it would change
    // to 50 within the next two seconds.
    Points_Manager::TotalTime = 50;
    RunFor(2);
    EXPECT_EQ(menu().TimeInRunText->text(), WORLD::TimeToString(3)) << "the post-run screens hold the display";
}

// The pause menu and its confirm box by the keyboard alone.
TEST_F(MenuTest, KeysAloneWorkThePauseMenuAndTheConfirmBox) {
    StartRun();
    Frames(2);
    Points_Manager::TotalTime = 120;  // worth keeping: leaving asks first
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(WORLD::IsPause);
    // Gives "none" when nothing is selected, so a lost selection shows up as a readable mismatch
    // and not as a crash.
    auto selected = [] {
        Selectable* s = EventSystem::currentSelected();
        return s ? s->gameObject()->name : std::string("none");
    };
    EXPECT_EQ(selected(), "Resume");
    GameObject* frame = Child(menu().Pause_Menu, "HighlightingFrame");
    ASSERT_NE(frame, nullptr);
    // The frame counts as on the selection when their centres are less than a pixel apart: an
    // offset of (0.6, 0.6) gives 0.72 and passes, (0.8, 0.8) gives 1.28 and fails. Something must
    // be selected when this is called.
    auto framed = [&] {
        const Vector2 d = frame->GetComponent<RectTransform>()->ScreenRect().center() -
                          EventSystem::currentSelected()->GetComponent<RectTransform>()->ScreenRect().center();
        return frame->activeInHierarchy() && d.sqrMagnitude() < 1;
    };
    EXPECT_TRUE(framed()) << "the highlight frame marks the selection";
    // S and the down arrow both move one row, so the two presses go from Resume over Restart to
    // Home.
    PressKey(KeyCode::S);
    PressKey(KeyCode::Down);
    EXPECT_EQ(selected(), "Home");
    EXPECT_TRUE(framed());
    PressKey(KeyCode::Up);
    EXPECT_EQ(selected(), "Restart");

    // Counted before the box first opens. The final check wants exactly one more load, so neither
    // opening the box nor closing it with Escape may load a scene.
    const int before = loads();
    PressKey(KeyCode::Return);
    RestartHome_Box_Script* box = menu().RestartHomeBox;
    ASSERT_TRUE(box->gameObject()->activeSelf()) << "a long run asks first";
    EXPECT_EQ(selected(), "Cancel") << "the box takes the selection, on the safe answer";
    PressKey(KeyCode::Up);
    EXPECT_EQ(selected(), "Cancel") << "the pause rows under the box are out of reach";

    PressKey(KeyCode::Escape);
    EXPECT_FALSE(box->gameObject()->activeSelf()) << "Escape closes the box";
    EXPECT_TRUE(WORLD::IsPause) << "and only the box: the game stays paused";
    EXPECT_EQ(selected(), "Restart");

    // Closing the box gave the selection back to Restart, so Space can open it again without
    // moving first, and it presses a row just as Return does.
    PressKey(KeyCode::Space);
    ASSERT_TRUE(box->gameObject()->activeSelf());
    // The box's answers lie side by side: Up left the selection on Cancel, Right moves it to
    // Confirm.
    PressKey(KeyCode::Right);
    EXPECT_EQ(selected(), "Confirm");
    PressKey(KeyCode::Return);
    EXPECT_EQ(loads(), before + 1);
}

TEST_F(MenuTest, EscapeResumesFromThePauseMenuOnce) {
    StartRun();
    Frames(2);
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(WORLD::IsPause);
    // If the menu and the game each acted on this one press, the first would resume and the second
    // would pause again, and the run would still be paused.
    PressKey(KeyCode::Escape);
    EXPECT_FALSE(WORLD::IsPause) << "the menu's back and the game's Escape are one press";
    EXPECT_EQ(menu().UIState, S::Game);
}

}  // namespace
