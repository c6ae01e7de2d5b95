/*
 * Finds the wall's parts and colours it at the first enable, then updates it every frame.
 */
#include "interiors/Wall_Not_From_Pool.h"

#include "world/WORLD.h"

void Wall_Not_From_Pool::OnEnable() {
    if (WasInit) return;
    WasInit = true;
    FindMyTransformAndOthers();
    MyColor = WORLD::WallsColor;
    ChangeMyBodySpritesColor();
}

void Wall_Not_From_Pool::Update() {
    ManageInvincible(false);
    DoWallsThings();
}
