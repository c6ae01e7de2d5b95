#include "menus/Challenges_menuScript.h"

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Challenges_Manager.h"
#include "progress/Points_Manager.h"

void Challenges_menuScript::OnEnable() {
    FadingPanel::OnEnable();
    Challenges_Manager::ReadyToChanges();
    Refresh();
}

void Challenges_menuScript::Refresh() {
    for (int i = 0; i < Lines; ++i) {
        const CChallenge& c = Challenges_Manager::CurrentChallenges[i];
        if (Names[i]) Names[i]->SetText(Challenges_Manager::GetCorrectChallengeName(c.Type));
        if (Rewards[i]) {
            std::string reward(1, '+');
            Rewards[i]->SetText(reward.append(Points_Manager::FormatPoints(Challenges_Manager::GetReward(c.Type))));
        }
        if (Checks[i]) Checks[i]->gameObject()->SetActive(c.Complete);
        if (SkipButtons[i]) SkipButtons[i]->SetActive(Challenges_Manager::ShowSkip && !c.Complete);
    }
}

void Challenges_menuScript::Skip(int i) {
    if (i < 0 || i >= Lines || Challenges_Manager::CurrentChallenges[i].Complete) return;
    Challenges_Manager::GetOneNewChallenge(i);
    // One skip per offer.
    Challenges_Manager::ShowSkip = false;
    Refresh();
}
