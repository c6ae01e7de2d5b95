// The boxes the in-game menu asks with, from the keyboard or a pad: the rate
// and survey boxes in place of the restart, over the statistics screen, and
// the confirm box over the pause menu. Each box answers once, and the keys are
// back on the screen under it the moment it closes, while it still fades out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ingame_ui/MenuFixture.h"
#include "menus/FadingPanel.h"
#include "menus/RateBox_script.h"
#include "menus/RestartHome_Box_Script.h"
#include "menus/Survey_Box_Script.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/NavigationScope.h"
#include "progress/Points_Manager.h"
#include "support/OpenedAddresses.h"

namespace {

using ::PrintTo;  // the fixture's printers, for the table cases
using P = PlayerPress;

enum class Box { Rate, Survey, Confirm };

struct BoxKeys {
    std::string name;
    Box box;
    std::vector<PlayerPress> presses;  // the answer
    int pages;                         // addresses opened: the store page, the survey
};

class BoxByKeys : public MenuTest, public ::testing::WithParamInterface<BoxKeys> {
protected:
    // The box of `b`, opened the way a player meets it and faded in.
    GameObject* Open(Box b) {
        StartRun();
        Frames(2);
        if (b == Box::Confirm) {
            Points_Manager::TotalTime = 120;  // worth keeping: restart asks first
            PressKey(KeyCode::Escape);
            PressKey(KeyCode::Down);
            PressKey(KeyCode::Return);
            return menu().RestartHomeBox->gameObject();
        }
        EndRun();
        Points_Manager::TotalTime = 40;  // a line to count up
        menu().Continue();
        Frames(1);
        EXPECT_EQ(menu().UIState, S::Statistics);
        RateBox_script::IsRightTimeToShowRateBox = b == Box::Rate;
        Survey_Box_Script::IsRightTimeToShowSurveyBox = b == Box::Survey;
        PressKey(KeyCode::Return);  // the end of the count
        PressKey(KeyCode::Return);  // the box comes in place of the restart
        RunFor(0.5f);
        return b == Box::Rate ? menu().RateDialogBox->gameObject() : menu().SurveyDialogBox->gameObject();
    }
    static std::string Selected() {
        const Selectable* s = EventSystem::currentSelected();
        return s ? s->gameObject()->name : std::string("none");
    }

    OpenedAddresses addresses;
    const std::vector<std::string>& opened = addresses.list;
};

TEST_P(BoxByKeys, AnswersOnceAndTheKeysAreBackBelowAtOnce) {
    const BoxKeys& c = GetParam();
    GameObject* box = Open(c.box);
    ASSERT_TRUE(box->activeSelf());
    auto* keys = box->GetComponent<NavigationScope>();
    ASSERT_EQ(NavigationScope::Top(), keys) << "the box has the keys while it asks";
    const int before = loads();
    Do(c.presses);
    EXPECT_EQ(static_cast<int>(opened.size()), c.pages);
    ASSERT_EQ(loads(), before) << "an answer only closes the box";
    EXPECT_FALSE(keys->isActiveAndEnabled()) << "the box gave the keys back";
    if (c.box == Box::Confirm) {
        EXPECT_FALSE(box->activeSelf());
        EXPECT_EQ(Selected(), "Restart") << "back on the row that asked";
        PressKey(KeyCode::Return);
        EXPECT_TRUE(box->activeSelf()) << "the row asks again";
        return;
    }
    auto* panel = box->GetComponent<FadingPanel>();
    EXPECT_TRUE(box->activeSelf() && panel->closing()) << "it still fades out";
    EXPECT_EQ(Selected(), "Tap") << "back on the statistics screen's tap";
    PressKey(KeyCode::Return);
    EXPECT_EQ(loads(), before + 1) << "the confirm key leads on to the next run";
    EXPECT_EQ(static_cast<int>(opened.size()), c.pages) << "and does not answer the box twice";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, BoxByKeys,
    ::testing::Values(BoxKeys{"RateByReturn", Box::Rate, {P::Of(KeyCode::Return)}, 1},
                      BoxKeys{"RateByPadConfirm", Box::Rate, {P::Pad(0)}, 1},
                      BoxKeys{"RateLaterByLeftAndSpace", Box::Rate, {P::Of(KeyCode::Left), P::Of(KeyCode::Space)}, 0},
                      BoxKeys{"RateLaterByEscape", Box::Rate, {P::Of(KeyCode::Escape)}, 0},
                      BoxKeys{"RateLaterByPadBack", Box::Rate, {P::Pad(1)}, 0},
                      BoxKeys{"SurveyByReturn", Box::Survey, {P::Of(KeyCode::Return)}, 1},
                      BoxKeys{"SurveyNoThanksByStickAndPadConfirm", Box::Survey, {P::Stick({-1, 0}), P::Pad(0)}, 0},
                      BoxKeys{"SurveyNoThanksByEscape", Box::Survey, {P::Of(KeyCode::Escape)}, 0},
                      BoxKeys{"ConfirmCancelledByReturn", Box::Confirm, {P::Of(KeyCode::Return)}, 0},
                      BoxKeys{"ConfirmCancelledByPadBack", Box::Confirm, {P::Pad(1)}, 0}),
    [](const ::testing::TestParamInfo<BoxKeys>& i) { return i.param.name; });

// A run whose statistics found a box due, left for the title by Escape: the
// box is not asked over the pause of a later run (where, with time stopped,
// it would never fade in and an unseen "RATE" would take the confirm key);
// restart goes on from the confirm box.
TEST_F(MenuTest, ABoxLeftDueByARunThatWentHomeNeverComesOverALaterPause) {
    StartRun();
    Frames(2);
    EndRun();
    Points_Manager::TotalTime = 40;
    menu().Continue();
    Frames(1);
    ASSERT_EQ(menu().UIState, S::Statistics);
    RateBox_script::IsRightTimeToShowRateBox = true;
    Survey_Box_Script::IsRightTimeToShowSurveyBox = true;
    int before = loads();
    PressKey(KeyCode::Escape);
    ASSERT_EQ(loads(), before + 1) << "home";

    StartRun();
    Frames(2);
    Points_Manager::TotalTime = 120;  // worth keeping: restart asks first
    PressKey(KeyCode::Escape);
    PressKey(KeyCode::Down);
    PressKey(KeyCode::Return);
    ASSERT_TRUE(menu().RestartHomeBox->gameObject()->activeSelf());
    PressKey(KeyCode::Right);
    OpenedAddresses addresses;
    before = loads();
    PressKey(KeyCode::Return);
    EXPECT_EQ(loads(), before + 1) << "the confirmed restart starts the next run";
    EXPECT_TRUE(addresses.list.empty()) << "nothing was rated unseen";
}

}  // namespace
