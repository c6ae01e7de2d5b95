/*
 * Plays a run's points onto the old total as a sequence of timed steps. Every frame AnimStatistics
 * moves the counter and runs down TimeToAnimStat; when that is used up, SequenceStep takes one
 * step. LineStep adds a breakdown line to NewSCORE and sets NewSkillPointAnim if the line passes
 * the level's threshold; LevelStep then raises Points_Manager's OldSkillPointLevel and starts the
 * bar afresh. SetUp has to come before the first step, and EndOfSequence lets the dots panel go
 * once no step is left. SkipToEnd takes the same steps without the waits, so both ways end in the
 * same state.
 */
#include "menus/Statistics_menu_script.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include "menus/MenuLayout.h"
#include "menus/PointsElement_Script.h"
#include "menus/ProgressBarElement_Script.h"
#include "menus/SkillPoints_panel_script.h"
#include "platform/core/Smoothing.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/Points_Manager.h"

namespace {
using PM = Points_Manager;
constexpr int kLastBand = PM::MaxSkillPoints - 1;  // the band of level 23, the last with a level above it

// Adds in 64 bits and then clamps, since signed overflow is undefined: INT_MAX + 1 stays INT_MAX.
int SaturatingAdd(int a, int b) { return static_cast<int>(std::clamp<int64_t>(int64_t{a} + b, INT_MIN, INT_MAX)); }
}  // namespace

void Statistics_menu_script::OnEnable() {
    FadingPanel::OnEnable();
    // One screen per run's result: it counts up once.
    if (!setUp_) SetUp();
}

// The dots must not wait for a count that will never end.
void Statistics_menu_script::OnDisable() {
    // A screen that was never set up has not told the panel to wait, so there is nothing to
    // release.
    if (setUp_) EndOfSequence();
}

void Statistics_menu_script::PleaseFadeOutAndClose() {
    // Must come before the base call, so that the fade already shows the final figures.
    if (setUp_ && !Finished()) SkipToEnd();
    FadingPanel::PleaseFadeOutAndClose();
}

void Statistics_menu_script::SetUp() {
    setUp_ = true;
    if (ScoreText) ScoreText->SetText(PM::GetOldAndNewSCORE_String());
    if (ProgressBarElementFirst) {
        const int w = PM::GetSCORE_Window();
        // The threshold less the window is where the band starts. With a threshold of 1000, a
        // window of 400 and an old total of 700, the band starts at 600 and p is 100 of 400.
        const int p = PM::OldTotalSCORE - (PM::GetTotalSCORE_MaxForNextSkillPoint() - w);
        const int length = ProgressBarElementFirst->SetMe(0, p, w);
        // An empty first segment takes no gap either, so the run's first segment starts at the
        // bar's left end.
        PB_DX = length > 0 ? length + PB_Space : 0;
    }
    totalPointsElements = static_cast<int>(PM::MyPointsArr.size());
    // Centres the lines on the row: three lines start at 50 - 150 = -100 and follow at 0 and 100.
    PE_PosX = PE_DX / 2 - PE_DX / 2 * totalPointsElements;
    if (PanelSkillPointsUI) {
        // The panel is told to wait before it is activated, so it does not give away the new
        // points ahead of the count.
        PanelSkillPointsUI->WaitForCountUp(true);
        if (PM::FreeSkillPoints > 0) PanelSkillPointsUI->gameObject()->SetActive(true);
    }
    const bool toUpgrades = PM::HasNewSkillPoint && PM::MaySpendPoints();
    if (ContinueText)
        ContinueText->SetText(MenuLayout::Row(toUpgrades ? Locally_Manager::LType::next
                                                         : Locally_Manager::LType::tap_to_continue));
    if (toUpgrades) {
        if (Continue_Button_icon1) Continue_Button_icon1->SetActive(false);
        if (Continue_Button_icon2) Continue_Button_icon2->SetActive(true);
    }
    if (LevelFromText) {
        LevelFromText->SetText(std::to_string(PM::SkillPointLevel));
        LevelFromText->gameObject()->SetActive(DetailedPoints);
    }
    if (LevelToText) {
        // The top level has no next one to name.
        LevelToText->SetText(PM::SkillPointLevel >= PM::MaxSkillPoints ? std::string("MAX")
                                                                       : std::to_string(PM::SkillPointLevel + 1));
        LevelToText->gameObject()->SetActive(DetailedPoints);
    }
    if (DetailsText) DetailsText->SetText(MenuLayout::Row(Locally_Manager::LType::show));
    // A run without breakdown lines has no step to take, so the sequence ends here and the dots
    // are released.
    if (sequenceEnded()) EndOfSequence();
}

void Statistics_menu_script::Update() {
    AnimStatistics();
    FadingPanel::Update();
}

void Statistics_menu_script::ShowHideDetailedPoints() {
    DetailedPoints = !DetailedPoints;
    // Covers the lines already made; LineStep applies DetailedPoints to those that come later.
    for (PointsElement_Script* e : MyPointsElements) {
        if (DetailedPoints)
            e->ShowThisPoints();
        else
            e->HideThisPoints();
    }
    if (LevelFromText) LevelFromText->gameObject()->SetActive(DetailedPoints);
    if (LevelToText) LevelToText->gameObject()->SetActive(DetailedPoints);
    if (DetailsText)
        DetailsText->SetText(MenuLayout::Row(DetailedPoints ? Locally_Manager::LType::hide : Locally_Manager::LType::show));
}

void Statistics_menu_script::AnimStatistics() {
    const float dt = Time::deltaTime();
    // The clock counts steps, not seconds: the initial 0.8 lasts 0.8 / 2.5 = 0.32 s.
    TimeToAnimStat -= StepsPerSecond * dt;
    Counter(dt);
    if (TimeToAnimStat >= 0) return;
    // Reset before the step, because steps add their own wait: a plain line adds 1 (0.4 s), a line
    // that passes a level adds 2 + 1 (1.2 s).
    TimeToAnimStat = 0;
    SequenceStep();
}

// The counter never runs past the threshold of the level shown: it waits
// there for the level step.
int Statistics_menu_script::CounterAtRest() const {
    // With an old total of 700, a threshold of 1000 and 450 new points, the counter rests at 300
    // until the level step. The difference is taken in 64 bits so that it cannot overflow.
    const int64_t cap = int64_t{PM::GetTotalSCORE_MaxForNextSkillPoint()} - PM::OldTotalSCORE;
    return static_cast<int>(std::min<int64_t>(NewSCORE, cap));
}

void Statistics_menu_script::Counter(float dt) {
    if (static_cast<int64_t>(std::floor(AnimNewSCORE)) == NewSCORE) return;
    // Damping only creeps toward its target, so the last 2 points are jumped. A target below the
    // counter is also taken at once.
    if (static_cast<float>(NewSCORE) - AnimNewSCORE > 2)
        AnimNewSCORE = Smoothing::SmoothDamp(AnimNewSCORE, static_cast<float>(NewSCORE), Animsvelocity, CounterSmoothTime, dt);
    else
        AnimNewSCORE = static_cast<float>(NewSCORE);
    const int t = PM::GetTotalSCORE_MaxForNextSkillPoint();
    // Holds the counter at the threshold even when NewSCORE lies beyond it; after the level step
    // it can run on.
    if (static_cast<float>(PM::OldTotalSCORE) + AnimNewSCORE > static_cast<float>(t))
        AnimNewSCORE = static_cast<float>(t - PM::OldTotalSCORE);
    ShowScore();
}

void Statistics_menu_script::ShowScore() {
    if (!ScoreText) return;
    const int shown = SaturatingAdd(static_cast<int>(std::floor(AnimNewSCORE)), PM::OldTotalSCORE);
    ScoreText->SetText(PM::FormatPoints(shown) + " / " + PM::FormatPoints(PM::GetTotalSCORE_MaxForNextSkillPoint()));
}

// A due level goes before the next line, so a line that spans several levels gets a LevelStep for
// each before another line appears.
void Statistics_menu_script::SequenceStep() {
    if (NewSkillPointAnim)
        LevelStep();
    else if (i_PE < totalPointsElements)
        LineStep();
    if (sequenceEnded()) EndOfSequence();
}

void Statistics_menu_script::LevelStep() {
    NewSkillPointAnim = false;
    // The level goes up before the window is read below, and the index OldSkillPointLevel - 1 then
    // means the threshold just passed.
    PM::OldSkillPointLevel += 1;
    if (PM::OldSkillPointLevel > kLastBand) return;
    // These segments belong to the band just filled. The list is emptied with them, because
    // SkipToEnd calls Finish on every pointer in it.
    for (ProgressBarElement_Script* s : AllProgressBarElements) Destroy(s->gameObject());
    AllProgressBarElements.clear();
    // What ran over into the new band.
    const int64_t over = int64_t{PM::OldTotalSCORE} + NewSCORE -
                         PM::TotalSCORE_MaxforNextSkillPoint[static_cast<size_t>(PM::OldSkillPointLevel - 1)];
    const int w = PM::GetSCORE_Window();
    int p = static_cast<int>(std::clamp<int64_t>(over, INT_MIN, INT_MAX));
    // The rest overfills this band too: show it full and make another level step due. Reaching the
    // end exactly does not count as passing it, the same rule as in LineStep.
    if (p > w) {
        p = w;
        NewSkillPointAnim = true;
        if (PanelSkillPointsUI) PanelSkillPointsUI->NewSkillPointAcquired();
        TimeToAnimStat += 2;
    }
    if (ProgressBarElementFirst) {
        ProgressBarElementFirst->NeedAnim = true;
        // The permanent segment now stands for the carried-over points and, unlike in SetUp, is
        // animated. With 700 + 450 points and 1000 passed it shows 150.
        PB_DX = ProgressBarElementFirst->SetMe(0, p, w) + PB_Space;
    }
    TimeToAnimStat += 1;
}

void Statistics_menu_script::LineStep() {
    const PM::PointsRes line = PM::MyPointsArr[static_cast<size_t>(i_PE)];
    const int s = NewSCORE;
    const int t = PM::GetTotalSCORE_MaxForNextSkillPoint();
    const int w = PM::GetSCORE_Window();
    NewSCORE = SaturatingAdd(s, line.Points);
    // Beyond the last band or the highest total the bar gets no more segments, while the lines and
    // NewSCORE go on.
    if (PM::OldTotalSCORE <= PM::MaxTotalSCORE - 1 && PM::OldSkillPointLevel <= kLastBand) {
        int64_t q = line.Points;
        if (int64_t{PM::OldTotalSCORE} + s + line.Points > t) {
            NewSkillPointAnim = true;
            TimeToAnimStat += 2;
            if (PanelSkillPointsUI) PanelSkillPointsUI->NewSkillPointAcquired();
            // With an old total of 700, 200 points counted and a line of 250, only 100 fit below
            // 1000. LevelStep shows the other 150 in the next band.
            q = int64_t{t} - PM::OldTotalSCORE - s;  // what still fits in this band
        }
        // Without a template or a bar there is no segment, but the count and its timing stay the
        // same.
        if (ProgressBarElement_Script* seg = MakeBarElement && ProgressBarBGUI ? MakeBarElement(ProgressBarBGUI, line.Type) : nullptr) {
            seg->NeedAnim = true;
            PB_DX += seg->SetMe(PB_DX, static_cast<int>(std::clamp<int64_t>(q, INT_MIN, INT_MAX)), w) + PB_Space;
            AllProgressBarElements.push_back(seg);
        }
    }
    if (PointsElement_Script* e = MakePointsElement && ProgressUI ? MakePointsElement(ProgressUI) : nullptr) {
        MyPointsElements.push_back(e);
        e->SetMe(line.Type, line.Points, {static_cast<float>(PE_PosX), static_cast<float>(-PE_DY)});
        if (DetailedPoints)
            e->ShowThisPoints();
        else
            e->HideThisPoints();
    }
    PE_PosX += PE_DX;
    TimeToAnimStat += 1;
    i_PE += 1;
}

void Statistics_menu_script::EndOfSequence() {
    // SequenceStep comes here again on later frames, as do OnDisable and SkipToEnd; the panel must
    // be released only once.
    if (ended_) return;
    ended_ = true;
    // From here the dots show the free points as they are.
    if (PanelSkillPointsUI) PanelSkillPointsUI->WaitForCountUp(false);
}

bool Statistics_menu_script::Finished() const {
    // Compared with the resting value and not with NewSCORE, which the counter cannot reach when a
    // threshold holds it back.
    return ended_ && static_cast<int64_t>(std::floor(AnimNewSCORE)) == CounterAtRest();
}

void Statistics_menu_script::SkipToEnd() {
    // At most one step per line and one per level: the guard only stops a loop.
    for (int step = 0; step < 4 * (totalPointsElements + PM::MaxSkillPoints) + 4 && !sequenceEnded(); ++step) {
        TimeToAnimStat = 0;
        SequenceStep();
    }
    EndOfSequence();
    // Drops the waits that the steps above have added up.
    TimeToAnimStat = 0;
    AnimNewSCORE = static_cast<float>(CounterAtRest());
    Animsvelocity = 0;
    ShowScore();
    // The steps only made or placed these elements, so each one's own animation is still to be
    // brought to its end.
    for (PointsElement_Script* e : MyPointsElements) e->Finish();
    if (ProgressBarElementFirst) ProgressBarElementFirst->Finish();
    for (ProgressBarElement_Script* s : AllProgressBarElements) s->Finish();
    if (PanelSkillPointsUI && PanelSkillPointsUI->gameObject()->activeInHierarchy()) PanelSkillPointsUI->Finish();
}
