#pragma once
#include <functional>
#include <vector>

#include "menus/FadingPanel.h"
#include "platform/core/Math.h"
#include "progress/Points_Manager.h"

class GameObject;
class PointsElement_Script;
class ProgressBarElement_Script;
class RectTransform;
class SkillPoints_panel_script;
class Text;

// The run's result, counted up onto the lifetime score. The in-game menu
// totals the run before it opens the screen. A line of the run's breakdown
// appears every 0.4 s; its points run into the counter and a segment into
// the bar toward the next level. When the count passes a level, the counter
// halts there, a skill-point dot is added, and the bar is cleared and goes on
// in the next level's band. A tap while it counts shows the end at once.
class Statistics_menu_script : public FadingPanel {
public:
    Statistics_menu_script() { UsesSteps(kFrameStep); }
    static constexpr int PE_DX = 100;   // UI units between breakdown lines
    static constexpr int PE_DY = 40;    // the lines' y below the row
    static constexpr int PB_Space = 1;  // UI units between bar segments
    static constexpr float StepsPerSecond = 2.5f;
    static constexpr float CounterSmoothTime = 0.1f;  // seconds

    // ---- layout ------------------------------------------------------------------
    RectTransform* ProgressUI = nullptr;       // holds the breakdown lines
    RectTransform* ProgressBarBGUI = nullptr;  // the bar, parent of its segments
    ProgressBarElement_Script* ProgressBarElementFirst = nullptr;  // the old score's part of its band
    // The templates new lines and segments are made from.
    std::function<PointsElement_Script*(RectTransform* row)> MakePointsElement;
    // A segment takes the colour of the line's kind.
    std::function<ProgressBarElement_Script*(RectTransform* bar, Points_Manager::TypeOfPoints kind)> MakeBarElement;
    Text* ScoreText = nullptr;
    Text* ContinueText = nullptr;
    Text* LevelFromText = nullptr;  // the levels at the bar's ends, with the points
    Text* LevelToText = nullptr;
    Text* DetailsText = nullptr;    // the label of the button that shows or hides the points
    GameObject* Continue_Button_icon1 = nullptr;  // may be absent
    GameObject* Continue_Button_icon2 = nullptr;
    SkillPoints_panel_script* PanelSkillPointsUI = nullptr;

    // ---- the count-up --------------------------------------------------------------
    std::vector<ProgressBarElement_Script*> AllProgressBarElements;  // this band's segments
    std::vector<PointsElement_Script*> MyPointsElements;
    int PE_PosX = 0;  // x of the next line
    int PB_DX = 0;    // left edge of the next segment
    int totalPointsElements = 0;
    int i_PE = 0;
    float TimeToAnimStat = 0.8f;  // steps until the next one; one step is 0.4 s
    bool NewSkillPointAnim = false;  // a level was passed: its step is due
    int NewSCORE = 0;                // points of the lines shown so far
    float AnimNewSCORE = 0, Animsvelocity = 0;  // the counter, following NewSCORE
    bool DetailedPoints = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Leaving before the count ends shows its end on the way out.
    void PleaseFadeOutAndClose() override;
    // For a button: the lines' points and the bar's levels, shown or hidden.
    void ShowHideDetailedPoints();
    void AnimStatistics();
    // Every line shown, every level passed, the counter at rest.
    bool Finished() const;
    // What playing to the end would show, now.
    void SkipToEnd();

private:
    void SetUp();
    void SequenceStep();
    void LevelStep();
    void LineStep();
    void Counter(float dt);
    int CounterAtRest() const;
    void ShowScore();
    bool sequenceEnded() const { return !NewSkillPointAnim && i_PE >= totalPointsElements; }
    void EndOfSequence();
    bool setUp_ = false;
    bool ended_ = false;
};
