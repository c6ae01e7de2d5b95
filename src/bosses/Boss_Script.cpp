#include "bosses/Boss_Script.h"

#include "platform/scene/GameObject.h"
#include "world/WORLD.h"

void Boss_Script::OnEnable() {
    if (WasInit) return;
    WasInit = true;
    FindMyTransformAndOthers();
    MyColor = WORLD::EnemyColor;
    ChangeMyBodySpritesColor();
    // Prepared at the run's set-up; the world shows it again when its time comes.
    gameObject()->SetActive(false);
}
