#pragma once
#include "menus/FadingPanel.h"
#include "platform/core/ClassState.h"
#include "progress/Points_Manager.h"

// The box that invites the player to a survey in the run that lifts the
// skill level to 10. Its survey button opens the survey of the player's
// language in the browser; either button closes it.
class Survey_Box_Script : public FadingPanel {
public:
    static constexpr int SurveySkillPoint = 10;
private:
    // Class-wide values; ResetAllClassState() puts them back to these defaults.
    struct ClassWide {
        bool IsRightTimeToShowSurveyBox = false;
    };
    static inline ClassState<ClassWide> state_;

public:
    static inline bool& IsRightTimeToShowSurveyBox = state_.value.IsRightTimeToShowSurveyBox;

    // The run that has just raised the skill level to 10.
    static bool GetRightTimeToShowSurveyBox() {
        return IsRightTimeToShowSurveyBox =
                   Points_Manager::SkillPointLevel == SurveySkillPoint && Points_Manager::HasNewSkillPoint;
    }
    void OnEnable() override;
    void Survey();
    void NoThanks() { Close(); }

private:
    void Close() {
        IsRightTimeToShowSurveyBox = false;
        PleaseFadeOutAndClose();
    }
};
