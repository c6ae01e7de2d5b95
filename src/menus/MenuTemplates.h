#pragma once
#include <functional>
#include <string>

#include "menus/MenuLayout.h"

class Challenges_menuScript;
class Challenges_mini_menuScript;
class Final_MenuScript;
class In_Game_Menu_Script;
class Notice_script;
class PhotoMod_Menu_script;
class PowerUps_menuScript;
class RateBox_script;
class RectTransform;
class RestartHome_Box_Script;
class Statistics_menu_script;
class Survey_Box_Script;
class Tutorial_menu_script;

// The layouts of the screens the in-game menu opens after a run and from the
// pause menu. Each is built inactive under `parent` (a full-screen element of
// the menu canvas). On the post-run screens a tap anywhere calls `onContinue`.
namespace MenuTemplates {
// `onShare` is the statistics screen's share button.
Statistics_menu_script* StatisticsMenu(RectTransform* parent, std::function<void()> onContinue,
                                       std::function<void()> onShare);
// The challenge screen, with the skip box it opens.
Challenges_menuScript* ChallengesMenu(RectTransform* parent, std::function<void()> onContinue);
// The read-only list of the three challenges, placed `at` under `parent` (active).
Challenges_mini_menuScript* ChallengesMiniMenu(RectTransform* parent, const MenuLayout::Place& at);
PowerUps_menuScript* PowerUpsMenu(RectTransform* parent, std::function<void()> onContinue);
Final_MenuScript* FinalMenu(RectTransform* parent, std::function<void()> onContinue);
// A player's tutorial hand, named `name`.
Tutorial_menu_script* TutorialMenu(RectTransform* parent, const std::string& name);
PhotoMod_Menu_script* PhotoModMenu(RectTransform* parent, std::function<void()> onBack, std::function<void()> onResume,
                                   std::function<void()> onPhoto);
// The short notice a share shows, over everything, inactive until shown.
Notice_script* Notice(RectTransform* parent);
RateBox_script* RateBox(RectTransform* parent);
Survey_Box_Script* SurveyBox(RectTransform* parent);
RestartHome_Box_Script* RestartHomeBox(RectTransform* parent, In_Game_Menu_Script* menu);
}  // namespace MenuTemplates
