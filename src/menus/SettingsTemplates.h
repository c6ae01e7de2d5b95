#pragma once

class Main_Menu_Script;
class RectTransform;
class Settings_Script;

// The settings screen of the main menu with its five pages and the progress
// reset dialog, built inactive under `parent` and hung on `menu`.
namespace SettingsTemplates {
Settings_Script* SettingsScreen(RectTransform* parent, Main_Menu_Script* menu);
}
