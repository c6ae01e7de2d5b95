/*
 * Refills the inherited lines on each enable, bypassing the base OnEnable and its ReadyToChanges
 * call.
 */
#include "menus/Challenges_mini_menuScript.h"

#include "platform/scene/GameObject.h"
#include "progress/Points_Manager.h"

void Challenges_mini_menuScript::OnEnable() {
    if (Points_Manager::SkillPointLevel <= 0) {
        gameObject()->SetActive(false);
        return;
    }
    GetTextAndChecks();
}

