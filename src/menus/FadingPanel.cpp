#include "menus/FadingPanel.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/NavigationScope.h"

void FadingPanel::Keys(bool open) {
    // A panel on no object (a box answered in a test) has no keys to give.
    if (!gameObject()) return;
    if (auto* keys = GetComponent<NavigationScope>(); keys && keys->enabled() != open) keys->SetEnabled(open);
}
