/*
 * Puts a yes-or-no question about one challenge slot on screen and passes a yes, with the slot's
 * number, to the challenge screen.
 */
#include "menus/SkipBox_script.h"

#include "menus/Challenges_menuScript.h"
#include "menus/MenuLayout.h"
#include "platform/scene/GameObject.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Text.h"

namespace {
// `s` without its last character (a whole UTF-8 sequence).
std::string WithoutLastCharacter(std::string s) {
    while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
    // The loop has dropped the continuation bytes and this drops the lead byte: a plain "?" goes
    // here alone, a three-byte mark loses two bytes above and one here.
    if (!s.empty()) s.pop_back();
    return s;
}
}  // namespace

void SkipBox_script::OnEnable() {
    FadingPanel::OnEnable();
    Analytics::ScreenVisit("SkipBox");
    Question = WithoutLastCharacter(MenuLayout::Row(Locally_Manager::LType::SkipQuestion));
    ChangeMyQuestion();
}

void SkipBox_script::Show(int slot) {
    if (slot < 0 || slot >= Challenges_Manager::Slots) return;
    CNum = slot;
    Challenge = Challenges_Manager::CurrentChallenges[slot].Type;
    shouldFadeOutAndClose = false;
    // OnEnable does not run for a box that is still active while it fades out, so the text is
    // renewed here as well.
    ChangeMyQuestion();
    gameObject()->SetActive(true);
    // Asked again while it still fades out: it takes the keys back.
    Keys(true);
}

void SkipBox_script::ChangeMyQuestion() {
    if (!QuestionText) return;
    QuestionText->SetText(Question + "\n " + Challenges_Manager::GetCorrectChallengeName(Challenge) + "?");
    MenuLayout::FitWidth(QuestionText, QuestionFontSize);
}

void SkipBox_script::Skip() {
    if (shouldFadeOutAndClose) return;
    PleaseFadeOutAndClose();
    if (Challenges_menu) Challenges_menu->SkipThisChallenge(CNum);
}
