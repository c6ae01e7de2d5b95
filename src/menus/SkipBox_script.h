#pragma once
#include <string>

#include "menus/FadingPanel.h"
#include "progress/Challenges_Manager.h"

class Challenges_menuScript;
class Text;

// The box that asks before a challenge is skipped: "Would you like to skip",
// then the challenge's line. Skip replaces the line on the challenge screen;
// Cancel leaves it. It can be opened again after a cancel.
class SkipBox_script : public FadingPanel {
public:
    static constexpr float QuestionFontSize = 40;  // UI units; smaller for a line too long for the box

    Text* QuestionText = nullptr;
    Challenges_menuScript* Challenges_menu = nullptr;
    ChallengesType Challenge = ChallengesType::holdout;  // the challenge in the slot asked about
    int CNum = 0;                                        // that slot
    std::string Question;  // the question row without its question mark

    void OnEnable() override;
    // Opens the box for slot `slot`.
    void Show(int slot);
    void ChangeMyQuestion();
    void Cancel() { PleaseFadeOutAndClose(); }
    void Skip();
};
