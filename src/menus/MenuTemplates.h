#pragma once
#include <functional>

class Challenges_menuScript;
class Final_MenuScript;
class In_Game_Menu_Script;
class PhotoMod_Menu_script;
class PowerUps_menuScript;
class RateBox_script;
class RectTransform;
class RestartHome_Box_Script;
class Statistics_menu_script;
class Survey_Box_Script;

// The layouts of the screens the in-game menu opens after a run and from the
// pause menu. Each is built inactive under `parent` (a full-screen element of
// the menu canvas). On the post-run screens a tap anywhere calls `onContinue`.
namespace MenuTemplates {
Statistics_menu_script* StatisticsMenu(RectTransform* parent, std::function<void()> onContinue);
Challenges_menuScript* ChallengesMenu(RectTransform* parent, std::function<void()> onContinue);
PowerUps_menuScript* PowerUpsMenu(RectTransform* parent, std::function<void()> onContinue);
Final_MenuScript* FinalMenu(RectTransform* parent, std::function<void()> onContinue);
PhotoMod_Menu_script* PhotoModMenu(RectTransform* parent, std::function<void()> onBack, std::function<void()> onResume);
RateBox_script* RateBox(RectTransform* parent);
Survey_Box_Script* SurveyBox(RectTransform* parent);
RestartHome_Box_Script* RestartHomeBox(RectTransform* parent, In_Game_Menu_Script* menu);
}  // namespace MenuTemplates
