#pragma once
#include <cstdint>

#include "menus/FadingPanel.h"

class CanvasGroup;
class Image;
class RectTransform;
class SkipBox_script;
class Text;

// The challenge screen after a run: the three challenges, a check mark that
// fills on each one done in this run, one after another, and once all three
// are done the old lines fading out one by one and the new set fading in.
// Opening it pays the new completions into the run (before the statistics
// count the run up). When a challenge has waited too long, every unfinished
// line gets a skip button; the skip box asks before the line is replaced, and
// one line can be skipped per opening.
//
// The animation clock runs 2 units a second: the whole new-set animation is
// over 5 s after the screen opens.
class Challenges_menuScript : public FadingPanel {
public:
    // The keys' and pads' way to the skip buttons (the screen's
    // NavigationScope) opens once they have faded in, until a skip is taken
    // or the screen closes.
    Challenges_menuScript() { keysOnShow = false; }
    enum class ScriptType : int32_t { ShowChallenges = 0, ShowSkip, HideSkipChallenge, ShowOneNewChallenge };
    static constexpr int Lines = 3;
    static constexpr float minAlpha = 0.5f;  // a line not (yet) done
    static constexpr float AnimSpeed = 2;    // clock units per second

    // ---- layout (MenuTemplates) -----------------------------------------------------
    Text* Title = nullptr;  // long in some languages: fitted to its width when the screen opens
    Text* ChallengesText[Lines] = {};
    Text* Rewards[Lines] = {};            // the points each line pays, under it
    CanvasGroup* LineGroups[Lines] = {};  // a line's alpha: its text, reward, box and check
    RectTransform* Checks[Lines] = {};    // the check marks, shown on a done line
    Image* ChecksImages[Lines] = {};      // the part of a check that fills round
    RectTransform* SkipButtons[Lines] = {};  // none on the read-only list
    CanvasGroup* SkipButtonsCanvasGroup[Lines] = {};
    float LineFontSize = 40;              // UI units; a line too long for its place is drawn smaller
    Text* SkipButtonText = nullptr;       // the label the skip buttons are sized by
    SkipBox_script* SkipBox = nullptr;    // asks before a skip; without it a skip button skips at once

    // ---- state ------------------------------------------------------------------------
    float TimesToShow[Lines] = {-1, -1, -1};  // order (1, 2, 3) of the lines done in this run; -1 for the others
    float AnimTime = 0;
    bool NeedAnim = true;
    int ChallengesToShow = 0;  // lines done in this run
    ScriptType Script = ScriptType::ShowChallenges;
    bool ShowNewC = false;     // the new set's lines are in place
    int ChallengeToSkip = -1;  // the line being replaced

    void OnEnable() override;
    void Update() override;
    // The skip box closes with the screen.
    void PleaseFadeOutAndClose() override;

    // Fills the lines from the slots as they stand, before this opening pays anything.
    void GetTextAndChecks();
    // Replaces line cNum by another challenge; once per opening.
    void SkipThisChallenge(int cNum);
    // A line's skip button: the box asks first.
    void AskToSkip(int cNum);

    float LineAlpha(int k) const;
    bool SkipButtonShown(int k) const;

protected:
    void Animate(float dt);
    // Text and reward of the challenge now in slot k.
    void SetLine(int k);
    void SetLineAlpha(int k, float a);
    void SetCheckFill(int k, float f);
    void SetSkipAlpha(int k, float a);

private:
    bool opened_ = false;
};
