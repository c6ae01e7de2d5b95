// The statistics screen after a run: the count-up onto the lifetime score,
// the bar toward the next level, the skill-point dots, and a tap that shows
// the end at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "ingame_ui/MenuFixture.h"
#include "menus/GamePadControlScript.h"
#include "menus/PointsElement_Script.h"
#include "menus/ProgressBarElement_Script.h"
#include "menus/SkillPoints_panel_script.h"
#include "menus/Statistics_menu_script.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/services/Analytics.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationScope.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "powerups/PowerUp_Manager.h"
#include "progress/Points_Manager.h"
#include "world/WORLD.h"

namespace {

using ::PrintTo;
using PM = Points_Manager;
using S = In_Game_Menu_Script::InGameUIStates;

// The lifetime state before a run, and what the run earned.
struct Before {
    int score = 0;
    int level = 0;
    int bought = 0;        // upgrade levels already bought, filled kind by kind
    float seconds = 0;     // the run's time
    int mines = 0;
    int challenges = 0;    // challenge rewards, counted as they are
};

// What the screen shows once it has counted everything up.
struct EndState {
    std::string score;   // the counter and the threshold it counts toward
    std::string levelTo;
    int level = 0;       // the level the screen ended on, and the one stored
    int dots = 0;        // skill-point dots shown
    int lines = 0;       // breakdown lines
    int segments = 0;    // bar segments of the last band, besides the first
    int firstLength = 0; // the first segment: what ran over into the last band
    int storedScore = 0;
    bool operator==(const EndState&) const = default;
};

void PrintTo(const EndState& e, std::ostream* os) {
    *os << "{score \"" << e.score << "\", to " << e.levelTo << ", level " << e.level << ", dots " << e.dots
        << ", lines " << e.lines << ", segments " << e.segments << ", first " << e.firstLength << ", stored "
        << e.storedScore << "}";
}

class StatisticsScreen : public MenuTest {
protected:
    // Plays a run that earned `b` and opens the statistics screen on it.
    void Open(const Before& b) {
        StartRun();
        Frames(2);
        PM::TotalSCORE = b.score;
        PM::SkillPointLevel = b.level;
        int left = b.bought;
        for (int& k : PM::PowerUPsSkillPoints) {
            k = std::min(left, PM::MaxPowerUPsSkillPoints);
            left -= k;
        }
        PM::ChangeFreePoints();
        EndRun();
        PM::TotalTime = b.seconds;
        PM::Enemy_minePoints = b.mines;
        PM::ChallengesPoints = b.challenges;
        menu().ShowStatistics();
        Frames(1);
        ASSERT_EQ(menu().UIState, S::Statistics);
        screen_ = menu().StatisticsMenuUI->GetComponent<Statistics_menu_script>();
        ASSERT_NE(screen_, nullptr);
        ASSERT_NE(screen_->PanelSkillPointsUI, nullptr);
    }
    SkillPoints_panel_script& panel() const { return *screen_->PanelSkillPointsUI; }
    int dots() const { return panel().gameObject()->activeInHierarchy() ? panel().shownDots() : 0; }

    EndState Seen() const {
        EndState e;
        e.score = screen_->ScoreText->text();
        e.levelTo = screen_->LevelToText->text();
        e.level = PM::OldSkillPointLevel;
        e.dots = dots();
        e.lines = static_cast<int>(screen_->MyPointsElements.size());
        e.segments = static_cast<int>(screen_->AllProgressBarElements.size());
        e.firstLength = screen_->ProgressBarElementFirst->MyMaxLength;
        e.storedScore = KeyValueStore::Global().GetInt(WORLD::MyPP::TotalSCORE);
        return e;
    }

    Statistics_menu_script* screen_ = nullptr;
};

struct CountCase {
    std::string name;
    Before before;
    EndState end;
};

class CountUp : public StatisticsScreen, public ::testing::WithParamInterface<CountCase> {};

// 60 s of play is worth 759 points, 30 s 337, ten mines 984; challenge
// rewards count as they are. The thresholds are 500, 1500, 3000, ... 150000.
const CountCase kCountCases[] = {
    {"NothingEarnedKeepsTheOldScore", {300, 0, 0, 0, 0, 0}, {"300 / 500", "1", 0, 0, 0, 0, 360, 300}},
    {"OneLineInsideTheBand", {0, 0, 0, 30, 0, 0}, {"337 / 500", "1", 0, 0, 1, 1, 0, 337}},
    {"TwoLinesTwoLevels", {400, 0, 0, 60, 10, 0}, {"2 143 / 3 000", "3", 2, 2, 2, 0, 257, 2143}},
    {"FillingTheBandExactlyPassesNoLevel", {0, 0, 0, 0, 0, 500}, {"500 / 500", "1", 0, 0, 1, 1, 0, 500}},
    {"OneLineEightLevels", {0, 0, 0, 0, 0, 20000}, {"20 000 / 22 500", "9", 8, 8, 1, 0, 266, 20000}},
    {"LastLevelReachesTheTop", {140000, 23, 20, 0, 0, 20000}, {"150 000 / 150 000", "MAX", 24, 4, 1, 1, 100, 150000}},
    {"AtTheTopTheLinesStillCome", {150000, 24, 24, 0, 0, 1000}, {"150 000 / 150 000", "MAX", 24, 0, 1, 0, 600, 150000}},
};

TEST_P(CountUp, PlayedToTheEnd) {
    Open(GetParam().before);
    RunFor(15);
    EXPECT_TRUE(screen_->Finished());
    EXPECT_EQ(Seen(), GetParam().end);
    EXPECT_EQ(PM::SkillPointLevel, GetParam().end.level) << "the screen ends on the level the totalling reached";
}

TEST_P(CountUp, SkippedShowsTheSameEnd) {
    Open(GetParam().before);
    RunFor(0.35f);  // the first line is up
    screen_->SkipToEnd();
    EXPECT_TRUE(screen_->Finished());
    EXPECT_EQ(Seen(), GetParam().end);
    Frames(3);
    EXPECT_EQ(Seen(), GetParam().end) << "nothing is left to happen";
}

INSTANTIATE_TEST_SUITE_P(Runs, CountUp, ::testing::ValuesIn(kCountCases),
                         [](const ::testing::TestParamInfo<CountCase>& i) { return i.param.name; });

// However the player taps, the first tap while it counts shows the end and
// the next leads on.
enum class Way { Touch, PadButton, Key };
class TapWays : public StatisticsScreen, public ::testing::WithParamInterface<Way> {
protected:
    void TapOnce() {
        switch (GetParam()) {
            case Way::Touch: TapAt({640, 360}); break;
            case Way::PadButton: PressButton(0); break;
            case Way::Key: PressKey(KeyCode::Return); break;
        }
    }
};

TEST_P(TapWays, FirstShowsTheEndThenLeadsOn) {
    Open({400, 0, 0, 60, 10, 0});
    RunFor(0.35f);
    ASSERT_FALSE(screen_->Finished());
    const int before = loads();
    TapOnce();
    EXPECT_TRUE(screen_->Finished());
    EXPECT_EQ(screen_->ScoreText->text(), "2 143 / 3 000");
    EXPECT_EQ(menu().UIState, S::Statistics);
    TapOnce();
    EXPECT_TRUE(loads() == before + 1 || menu().UIState != S::Statistics) << "the second tap leads on";
}

std::string WayName(const ::testing::TestParamInfo<Way>& i) {
    static const char* const kNames[] = {"Touch", "PadButton", "Key"};
    return kNames[static_cast<int>(i.param)];
}
INSTANTIATE_TEST_SUITE_P(Statistics, TapWays, ::testing::Values(Way::Touch, Way::PadButton, Way::Key), WayName);

// The shown count never runs past the threshold it shows, and the dots never
// promise more points than there are.
TEST_F(StatisticsScreen, TheCounterWaitsAtEachThresholdForItsLevel) {
    Open({400, 0, 0, 60, 10, 0});
    bool halted = false;
    for (int f = 0; f < 600; ++f) {
        Frames(1);
        const std::string s = screen_->ScoreText->text();
        const size_t slash = s.find(" / ");
        ASSERT_NE(slash, std::string::npos) << s;
        auto number = [](std::string t) {
            t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
            return std::atoi(t.c_str());
        };
        const int shown = number(s.substr(0, slash)), threshold = number(s.substr(slash + 3));
        ASSERT_LE(shown, threshold) << "frame " << f << ": " << s;
        halted = halted || (shown == 500 && threshold == 500);
        ASSERT_LE(dots(), PM::FreeSkillPoints) << "frame " << f;
    }
    EXPECT_TRUE(halted) << "the count stops at the first threshold before the bar is cleared";
    EXPECT_EQ(screen_->ScoreText->text(), "2 143 / 3 000");
}

TEST_F(StatisticsScreen, LinesComeAtTheirTimes) {
    Open({0, 0, 0, 60, 10, 0});  // two lines, the first passing 500
    RunFor(0.30f);
    EXPECT_EQ(screen_->MyPointsElements.size(), 0u);
    RunFor(0.05f);
    EXPECT_EQ(screen_->MyPointsElements.size(), 1u) << "the first line 0.32 s after opening";
    // Its threshold adds 0.8 s, then the level step 0.4 s: the second line
    // comes 1.6 s after the first.
    RunFor(1.45f);
    EXPECT_EQ(screen_->MyPointsElements.size(), 1u);
    EXPECT_EQ(screen_->AllProgressBarElements.size(), 0u) << "the level step cleared the bar";
    RunFor(0.25f);
    EXPECT_EQ(screen_->MyPointsElements.size(), 2u);
}

TEST_F(StatisticsScreen, TheDetailsShowEachLinesPointsAndTheLevels) {
    Open({400, 0, 0, 60, 10, 0});
    menu().Continue();
    ASSERT_TRUE(screen_->Finished());
    EXPECT_FALSE(screen_->LevelFromText->gameObject()->activeSelf());
    screen_->ShowHideDetailedPoints();
    ASSERT_EQ(screen_->MyPointsElements.size(), PM::MyPointsArr.size());
    for (size_t i = 0; i < PM::MyPointsArr.size(); ++i) {
        const Text* points = screen_->MyPointsElements[i]->ThisPoints;
        EXPECT_TRUE(points->gameObject()->activeInHierarchy());
        EXPECT_EQ(points->text(), std::to_string(PM::MyPointsArr[i].Points));
    }
    EXPECT_TRUE(screen_->LevelFromText->gameObject()->activeInHierarchy());
    EXPECT_EQ(screen_->LevelFromText->text(), "2");
    EXPECT_EQ(screen_->MyPointsElements[0]->ResultTime->text(), "01:00");
    screen_->ShowHideDetailedPoints();
    EXPECT_FALSE(screen_->MyPointsElements[0]->ThisPoints->gameObject()->activeSelf());
}

// The details and share buttons from the keyboard or a pad. The selection
// starts on the tap that leads on, so the confirm key shows the end and then
// leads on as a tap does; a move down, left or right reaches the buttons, up
// goes back to the tap.
struct StatsKeys {
    std::string name;
    std::vector<PlayerPress> presses;
    bool details;  // the lines' points shown
    int shares;    // shares asked for
    bool ended;    // the count-up shows its end
    S state;       // the screen after the presses
};

class StatisticsByKeys : public StatisticsScreen, public ::testing::WithParamInterface<StatsKeys> {
protected:
    static int Shares() {
        int n = 0;
        for (const std::string& l : Analytics::Recorded()) n += l.find("\"SocialShare\"") != std::string::npos;
        return n;
    }
};

TEST_P(StatisticsByKeys, ReachTheButtonsAndTheConfirmKeyStillLeadsOn) {
    Open({400, 0, 0, 60, 10, 0});
    PowerUp_Manager::PowerUpsAvailable = 2;  // the two levels passed lead on to the upgrades
    RunFor(0.2f);
    const int before = Shares();
    const int loadsBefore = loads();
    Do(GetParam().presses);
    ASSERT_EQ(loads(), loadsBefore) << "no new run yet";
    EXPECT_EQ(screen_->DetailedPoints, GetParam().details);
    EXPECT_EQ(screen_->DetailsText->text(), GetParam().details ? "HIDE" : "SHOW");
    EXPECT_EQ(screen_->LevelFromText->gameObject()->activeSelf(), GetParam().details);
    EXPECT_EQ(Shares() - before, GetParam().shares);
    EXPECT_EQ(screen_->Finished(), GetParam().ended);
    EXPECT_EQ(menu().UIState, GetParam().state);
}

using P = PlayerPress;
INSTANTIATE_TEST_SUITE_P(
    Ways, StatisticsByKeys,
    ::testing::Values(
        StatsKeys{"ReturnShowsTheEnd", {P::Of(KeyCode::Return)}, false, 0, true, S::Statistics},
        StatsKeys{"PadConfirmTwiceLeadsOn", {P::Pad(0), P::Pad(0)}, false, 0, true, S::PowerUPS},
        StatsKeys{"DownAndReturnShowDetails", {P::Of(KeyCode::Down), P::Of(KeyCode::Return)}, true, 0, false,
                  S::Statistics},
        StatsKeys{"StickLeftAndPadConfirmShowDetails", {P::Stick({-1, 0}), P::Pad(0)}, true, 0, false, S::Statistics},
        StatsKeys{"DetailsPressedTwiceHidesThem",
                  {P::Of(KeyCode::S), P::Of(KeyCode::Return), P::Of(KeyCode::Space)}, false, 0, false, S::Statistics},
        StatsKeys{"RightAndReturnShare", {P::Of(KeyCode::Right), P::Of(KeyCode::Return)}, false, 1, false, S::Statistics},
        StatsKeys{"DetailsThenOnToShareByStick",
                  {P::Of(KeyCode::Down), P::Pad(0), P::Stick({1, 0}), P::Pad(0)}, true, 1, false, S::Statistics},
        StatsKeys{"BackUpToTheTapLeadsOnAgain",
                  {P::Of(KeyCode::Down), P::Of(KeyCode::Return), P::Of(KeyCode::Up), P::Of(KeyCode::Return),
                   P::Of(KeyCode::Return)},
                  true, 0, true, S::PowerUPS}),
    [](const ::testing::TestParamInfo<StatsKeys>& i) { return i.param.name; });

// Only a button shows the frame, and the keys go with the screen the moment
// it is asked to close, while it still fades out over the upgrades.
TEST_F(StatisticsScreen, TheFrameMarksOnlyTheButtonsAndTheKeysLeaveWithTheScreen) {
    Open({400, 0, 0, 60, 10, 0});
    PowerUp_Manager::PowerUpsAvailable = 2;
    Frames(1);
    auto* frame = screen_->GetComponent<GamePadControlScript>();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(EventSystem::currentSelected(), nullptr);
    EXPECT_EQ(EventSystem::currentSelected()->gameObject()->name, "Tap");
    EXPECT_FALSE(frame->HighlightingFrame->gameObject()->activeInHierarchy()) << "no frame over the tap";
    PressKey(KeyCode::Right);
    ASSERT_NE(EventSystem::currentSelected(), nullptr);
    EXPECT_EQ(EventSystem::currentSelected()->gameObject()->name, "Share");
    EXPECT_TRUE(frame->HighlightingFrame->gameObject()->activeInHierarchy());
    EXPECT_EQ(frame->marked(), EventSystem::currentSelected());
    PressKey(KeyCode::Up);
    EXPECT_EQ(EventSystem::currentSelected()->gameObject()->name, "Tap");
    EXPECT_FALSE(frame->HighlightingFrame->gameObject()->activeInHierarchy());
    PressKey(KeyCode::Return);
    PressKey(KeyCode::Return);
    ASSERT_EQ(menu().UIState, S::PowerUPS);
    EXPECT_TRUE(screen_->gameObject()->activeSelf() && screen_->closing()) << "still fading out";
    EXPECT_FALSE(screen_->GetComponent<NavigationScope>()->isActiveAndEnabled());
    const Selectable* s = EventSystem::currentSelected();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(menu().PowerUpsMenuUI->GetComponent<NavigationScope>()->Contains(s)) << "the upgrades have the keys";
}

// The dots show the free points, whatever the row showed before: the points
// themselves are never the row's to give or take.
struct DotsCase {
    std::string name;
    Before before;
    bool openFull;  // the free points were recounted once more before the screen opened
    int free;
};
class Dots : public StatisticsScreen, public ::testing::WithParamInterface<DotsCase> {};

TEST_P(Dots, EndOnTheFreePoints) {
    const DotsCase& c = GetParam();
    StartRun();
    Frames(2);
    Debug::SetCapture(true);
    Debug::ClearCaptured();
    if (c.openFull) {
        // The row opens already showing the run's new points.
        PM::TotalSCORE = c.before.score;
        PM::SkillPointLevel = c.before.level;
        PM::PowerUPsSkillPoints[0] = c.before.bought;
        PM::ChangeFreePoints();
        EndRun();
        PM::ChallengesPoints = c.before.challenges;
        PM::GetTotalSCORE();
        PM::ChangeFreePoints();
        ASSERT_EQ(PM::OldFreeSkillPoints, PM::FreeSkillPoints);
        menu().ShowStatistics();
        Frames(1);
        screen_ = menu().StatisticsMenuUI->GetComponent<Statistics_menu_script>();
    } else {
        Open(c.before);
    }
    RunFor(15);
    Debug::SetCapture(false);
    if (c.openFull) {
        EXPECT_NE(Debug::Captured().find("already shows all"), std::string::npos) << "the refusal is logged";
    }
    EXPECT_EQ(PM::FreeSkillPoints, c.free) << "the screen changes no points";
    EXPECT_EQ(dots(), c.free);
    // Spending one shrinks the last dot away.
    PM::LevelUpThisSkillPoint(PowerUp_Manager::PowerUPType::Time);
    ASSERT_EQ(PM::FreeSkillPoints, c.free - 1);
    RunFor(0.6f);
    EXPECT_EQ(dots(), c.free - 1);
    EXPECT_EQ(static_cast<int>(panel().AllSkillPointElements.size()), c.free - 1) << "the shrunk dot is gone";
}

INSTANTIATE_TEST_SUITE_P(
    Panel, Dots,
    ::testing::Values(
        // Two bought at level 3, one level passed: two free, the row already full of them.
        DotsCase{"FullRowRefusesAPointThatIsNotThere", {4900, 3, 2, 0, 0, 200}, true, 2},
        // A store that kept the top score with level 10: the totalling lifts
        // the level to 24 but the count passes no threshold on screen.
        DotsCase{"PointsTheCountNeverPassedStillShow", {150000, 10, 0, 0, 0, 100}, false, 24},
        DotsCase{"ThreeLevelsThreeNewDots", {4900, 3, 1, 0, 0, 7000}, false, 5}),
    [](const ::testing::TestParamInfo<DotsCase>& i) { return i.param.name; });

// Two points spent in quick succession: two dots shrink at once, and the
// row ends on the one point left, its dot where the first dot sits.
TEST_F(StatisticsScreen, TwoQuickSpendsShrinkTwoDots) {
    Open({4000, 3, 0, 0, 0, 0});
    RunFor(1);
    ASSERT_EQ(dots(), 3);
    PM::LevelUpThisSkillPoint(PowerUp_Manager::PowerUPType::Exp);
    RunFor(0.2f);
    PM::LevelUpThisSkillPoint(PowerUp_Manager::PowerUPType::Time);
    RunFor(0.7f);
    ASSERT_EQ(PM::FreeSkillPoints, 1);
    EXPECT_EQ(dots(), 1);
    ASSERT_EQ(panel().AllSkillPointElements.size(), 1u);
    EXPECT_FLOAT_EQ(panel().AllSkillPointElements[0]->rectTransform()->anchoredPosition.x, -SkillPoints_panel_script::DX);
    EXPECT_FLOAT_EQ(panel().AllSkillPointElements[0]->transform()->localScale().x, 1);
}

// Going on to the upgrades before the count ends (a button, or a path that
// does not tap first) still leaves the dots of every free point.
TEST_F(StatisticsScreen, LeavingBeforeTheCountEndsStillShowsEveryFreePoint) {
    PowerUp_Manager::PowerUpsAvailable = 2;
    Open({400, 0, 0, 60, 10, 0});
    ASSERT_FALSE(screen_->Finished());
    menu().ShowPowerUps();
    RunFor(2);
    EXPECT_FALSE(screen_->gameObject()->activeSelf());
    EXPECT_TRUE(panel().gameObject()->activeInHierarchy()) << "the dots stay over the upgrades";
    EXPECT_EQ(dots(), 2);
}

// The same few points left unspent run after run: the row says so on the
// fifth such opening, then on every tenth.
TEST_F(StatisticsScreen, UnspentPointsAreMentionedOnTheFifthOpeningThenEveryTenth) {
    std::string shownAt;
    for (int opening = 1; opening <= 15; ++opening) {
        Open({4000, 3, 0, 0, 0, 0});  // three free points, nothing earned
        ASSERT_TRUE(panel().gameObject()->activeSelf());
        if (panel().UnusedPointsText->activeSelf()) shownAt += std::to_string(opening) + " ";
    }
    EXPECT_EQ(shownAt, "5 15 ");
    EXPECT_EQ(panel().shownDots(), 3);
}

// The headless runner and an impatient player tap through; a patient one
// waits. Both leave the same lifetime results behind.
class TapOrWait : public MenuTest, public ::testing::WithParamInterface<float> {};

TEST_P(TapOrWait, LeavesTheSameResults) {
    StartRun();
    Frames(2);
    PM::TotalSCORE = 1400;
    PM::SkillPointLevel = 1;
    PM::ChangeFreePoints();
    EndRun();
    PM::TotalTime = 60;
    PM::ChallengesPoints = 3000;
    menu().ShowStatistics();
    Frames(1);
    RunFor(GetParam());
    const int before = loads();
    for (int tap = 0; tap < 6 && loads() == before; ++tap) {
        menu().Continue();
        Frames(1);
    }
    ASSERT_EQ(loads(), before + 1) << "the screens never led to a new run";
    // 1400 + 759 + 3000 passes 1500, 3000 and 5000.
    EXPECT_EQ(PM::TotalSCORE, 5159);
    EXPECT_EQ(KeyValueStore::Global().GetInt(WORLD::MyPP::TotalSCORE), 5159);
    EXPECT_EQ(PM::SkillPointLevel, 4);
    EXPECT_EQ(KeyValueStore::Global().GetInt(WORLD::MyPP::SkillPointLevel), 4);
    EXPECT_EQ(PM::FreeSkillPoints, 4);
}

INSTANTIATE_TEST_SUITE_P(Statistics, TapOrWait, ::testing::Values(0.1f, 15.0f),
                         [](const ::testing::TestParamInfo<float>& i) {
                             return std::string(i.param < 1 ? "TappedAtOnce" : "WaitedForTheCount");
                         });

}  // namespace
