/*
 * Runs a small state machine, held in Script, on the clock AnimTime. OnEnable fills the lines and
 * picks the start: either finished challenges are checked off and perhaps replaced by a new set,
 * or skip buttons appear. A skip leads through HideSkipChallenge to ShowOneNewChallenge, where the
 * script stays. Update calls Animate for as long as NeedAnim holds. SetLine reads the slots of
 * Challenges_Manager when it is called, so a slot can already hold the next challenge while the
 * old line is still on view.
 */
#include "menus/Challenges_menuScript.h"

#include <cmath>
#include <string>

#include "menus/MenuLayout.h"
#include "menus/SkipBox_script.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/Challenges_Manager.h"
#include "progress/Points_Manager.h"
#include "world/WORLD.h"

namespace {
void Show(RectTransform* rt, bool on) {
    if (rt) rt->gameObject()->SetActive(on);
}
}  // namespace

void Challenges_menuScript::OnEnable() {
    FadingPanel::OnEnable();
    // One opening per run's result: showing the screen again pays nothing twice.
    if (opened_) return;
    opened_ = true;
    if (Title) MenuLayout::FitWidth(Title, Title->fontSize);
    // Has to run before ReadyToChanges: a line counts as newly done when Complete is set and
    // OldComplete is not, as the run left them.
    GetTextAndChecks();
    Challenges_Manager::ReadyToChanges();
    WORLD::StopSlowTime();
    if (Challenges_Manager::ShowSkip) Script = ScriptType::ShowSkip;
}

void Challenges_menuScript::Update() {
    if (NeedAnim) {
        const float dt = Time::deltaTime();
        // Animate sees the clock before this frame's step; its test for the last frame adds the
        // same step itself.
        Animate(dt);
        AnimTime += AnimSpeed * dt;
    }
    Keys(Script == ScriptType::ShowSkip && !NeedAnim && !shouldFadeOutAndClose);
    FadingPanel::Update();
}

void Challenges_menuScript::PleaseFadeOutAndClose() {
    FadingPanel::PleaseFadeOutAndClose();
    if (SkipBox && SkipBox->gameObject()->activeSelf()) SkipBox->Cancel();
}

void Challenges_menuScript::GetTextAndChecks() {
    int order = 1;
    ChallengesToShow = 0;
    for (int k = 0; k < Lines; ++k) {
        const CChallenge& c = Challenges_Manager::CurrentChallenges[k];
        SetLine(k);
        TimesToShow[k] = -1;
        SetLineAlpha(k, c.Complete && c.OldComplete ? 1 : minAlpha);
        Show(Checks[k], c.Complete);
        SetCheckFill(k, 1);
        if (c.Complete && !c.OldComplete) {
            TimesToShow[k] = static_cast<float>(order++);
            SetCheckFill(k, 0);
            ++ChallengesToShow;
        }
        // The button only ever grows: a label 150.6 wide asks for 150 + 80 = 230, and a wider
        // layout size is kept.
        if (SkipButtons[k]) {
            // Sized by its label, which is longer in some languages.
            if (SkipButtonText)
                SkipButtons[k]->sizeDelta.x = std::max(SkipButtons[k]->sizeDelta.x,
                                                       std::trunc(SkipButtonText->MeasuredWidth()) + 80);
            SetSkipAlpha(k, 0);
            Show(SkipButtons[k], false);
        }
    }
}

void Challenges_menuScript::Animate(float dt) {
    const float t = AnimTime;
    const float c = static_cast<float>(ChallengesToShow);
    switch (Script) {
        case ScriptType::ShowChallenges:
            if (t < c) {
                // The checks fill one after another, each line brightening as its check fills.
                const bool last = t + AnimSpeed * dt >= c;
                // This branch is not entered again once the clock reaches c, so the last frame
                // before that sets full values outright; otherwise a check could stop just short
                // of full.
                for (int k = 0; k < Lines; ++k) {
                    const float m = TimesToShow[k];
                    if (m < 0) continue;
                    // For m = 1 the check fills from t = 0.67 to 1 while the line brightens from
                    // 0.5 to 1; for m = 2 these spans are 1.33 to 1.67 and 1 to 1.5.
                    SetCheckFill(k, last ? 1 : Mathf::Clamp01(3 * t - 2 * m));
                    SetLineAlpha(k, last ? 1 : minAlpha + (1 - minAlpha) * Mathf::Clamp01(2 * t - m));
                }
            } else if (Challenges_Manager::HaveNewFreshChallenges) {
                // Line k starts to fade k / 2.5 units late, so the three end at c + 1, c + 1.4 and
                // c + 1.8, all before the texts are swapped at c + 2.
                if (t < c + 2) {
                    for (int k = 0; k < Lines; ++k)
                        SetLineAlpha(k, 1 - Mathf::Clamp01(t - c - static_cast<float>(k) / 2.5f));
                } else {
                    // The swap is done once, while the old lines are invisible; the loop below
                    // then raises the new ones to half alpha.
                    if (!ShowNewC) {
                        ShowNewC = true;
                        for (int k = 0; k < Lines; ++k) {
                            SetLine(k);
                            Show(Checks[k], false);
                        }
                    }
                    for (int k = 0; k < Lines; ++k)
                        SetLineAlpha(k, minAlpha * Mathf::Clamp01(t - (c + 2) - static_cast<float>(k) / 2.5f));
                }
                NeedAnim = t < 10;
            } else {
                NeedAnim = false;  // the checks are full and the set stays
            }
            break;
        case ScriptType::ShowSkip:
            for (int k = 0; k < Lines; ++k) {
                if (Challenges_Manager::CurrentChallenges[k].Complete || !SkipButtons[k]) continue;
                Show(SkipButtons[k], true);
                SetSkipAlpha(k, Mathf::Clamp01(t - 1));
            }
            // The buttons fade in between t = 1 and 2. NeedAnim drops in the frame that draws them
            // at full alpha, which also lets Update open the keys.
            NeedAnim = t < 2;
            break;
        case ScriptType::HideSkipChallenge: {
            const float f = 1 - t / 1.25f;
            for (int k = 0; k < Lines; ++k) {
                if (!SkipButtons[k] || !SkipButtons[k]->gameObject()->activeSelf()) continue;
                SetSkipAlpha(k, 0.5f * std::max(f, 0.0f));
                if (f <= 0) Show(SkipButtons[k], false);
            }
            SetLineAlpha(ChallengeToSkip, std::max(f, 0.0f));
            if (f <= 0) {
                // The clock restarts for the new line; this frame's step still adds to it.
                AnimTime = 0;
                Script = ScriptType::ShowOneNewChallenge;
                // The slot was replaced when the skip was taken; the text follows only now that
                // the old line has faded to 0.
                SetLine(ChallengeToSkip);
            }
            break;
        }
        case ScriptType::ShowOneNewChallenge:
            SetLineAlpha(ChallengeToSkip, minAlpha * Mathf::Clamp01(t / 1.25f));
            NeedAnim = t < 2;
            break;
    }
}

void Challenges_menuScript::AskToSkip(int cNum) {
    if (Script != ScriptType::ShowSkip) return;
    if (SkipBox)
        SkipBox->Show(cNum);
    else
        SkipThisChallenge(cNum);
}

void Challenges_menuScript::SkipThisChallenge(int cNum) {
    // Neither of these scripts leads back to ShowSkip, which is what limits an opening to one
    // skip.
    if (Script == ScriptType::HideSkipChallenge || Script == ScriptType::ShowOneNewChallenge) return;
    if (cNum < 0 || cNum >= Lines || Challenges_Manager::CurrentChallenges[cNum].Complete) return;
    Challenges_Manager::GetOneNewChallenge(cNum);
    ChallengeToSkip = cNum;
    // The animation may have stopped after the buttons faded in, so both the clock and NeedAnim
    // are set again.
    AnimTime = 0;
    NeedAnim = true;
    Script = ScriptType::HideSkipChallenge;
}

void Challenges_menuScript::SetLine(int k) {
    if (k < 0 || k >= Lines) return;
    const ChallengesType type = Challenges_Manager::CurrentChallenges[k].Type;
    if (ChallengesText[k]) {
        ChallengesText[k]->SetText(Challenges_Manager::GetCorrectChallengeName(type));
        // Fitted after the text is set, and from LineFontSize each time, so a size reduced for one
        // long name is not the starting point for the next.
        MenuLayout::FitWidth(ChallengesText[k], LineFontSize);
    }
    if (Rewards[k]) {
        std::string reward(1, '+');
        Rewards[k]->SetText(reward.append(Points_Manager::FormatPoints(Challenges_Manager::GetReward(type))));
    }
}

// Expects k within Lines, as the loops that call it guarantee.
void Challenges_menuScript::SetCheckFill(int k, float f) {
    Image* img = ChecksImages[k];
    if (!img) return;
    // A full check is drawn whole: the round fill's seams would let the empty one show through.
    img->fillMethod = f >= 1 ? FillMethod::None : FillMethod::Radial360;
    img->SetFillAmount(f);
}

void Challenges_menuScript::SetLineAlpha(int k, float a) {
    // The range check matters for ChallengeToSkip, which is -1 until a skip is taken.
    if (k >= 0 && k < Lines && LineGroups[k]) LineGroups[k]->alpha = a;
}

float Challenges_menuScript::LineAlpha(int k) const {
    return k >= 0 && k < Lines && LineGroups[k] ? LineGroups[k]->alpha : 0;
}

void Challenges_menuScript::SetSkipAlpha(int k, float a) {
    if (SkipButtonsCanvasGroup[k]) SkipButtonsCanvasGroup[k]->alpha = a;
}

bool Challenges_menuScript::SkipButtonShown(int k) const {
    // Looks at the whole hierarchy, so a button left active inside a hidden screen does not count
    // as shown.
    return k >= 0 && k < Lines && SkipButtons[k] && SkipButtons[k]->gameObject()->activeInHierarchy();
}
