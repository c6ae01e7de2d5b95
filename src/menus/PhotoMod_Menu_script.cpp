#include "menus/PhotoMod_Menu_script.h"

#include "platform/scene/GameObject.h"

namespace {
void Show(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
}  // namespace

void PhotoMod_Menu_script::ShowInterface() {
    Show(Photo_Button, true);
    Show(BackToPause, true);
    Show(Resume, true);
}

void PhotoMod_Menu_script::HideInterface() {
    Show(Photo_Button, false);
    Show(BackToPause, false);
    Show(Resume, false);
    Show(YouCanPinchZoom, false);
}
