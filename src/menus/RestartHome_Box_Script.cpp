/*
 * Opens a confirm box whose one button either restarts the run or goes home, as Show was told.
 * Cancel brings the covered menu back; DoRestartOrHome leaves it hidden and does nothing without
 * IN_GAME_UI.
 */
#include "menus/RestartHome_Box_Script.h"

#include "ingame_ui/In_Game_Menu_Script.h"
#include "menus/MenuLayout.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

void RestartHome_Box_Script::Show(bool restartorhome) {
    RestartOrHome = restartorhome;
    if (ResetHomeText)
        ResetHomeText->SetText(MenuLayout::Row(restartorhome ? Locally_Manager::LType::restart : Locally_Manager::LType::home));
    // Full opacity at once, with no fade to wait for.
    if (CanvasGroup* g = GetComponent<CanvasGroup>()) g->alpha = 1;
    if (CoveredMenu) CoveredMenu->SetActive(false);
    gameObject()->SetActive(true);
}

void RestartHome_Box_Script::DoRestartOrHome() {
    if (!IN_GAME_UI) return;
    if (RestartOrHome)
        IN_GAME_UI->RestartGame();
    else
        IN_GAME_UI->GoToMainMenu();
}

void RestartHome_Box_Script::Cancel() {
    gameObject()->SetActive(false);
    if (CoveredMenu) CoveredMenu->SetActive(true);
}
