#include "bosses/BossScale_Script.h"

#include "bosses/Boss_Script.h"
#include "platform/physics/Collision2D.h"
#include "platform/scene/GameObject.h"

void BossScale_Script::OnEnable() {
    if (WasInit) return;
    WasInit = true;
    FindMyTransformAndOthers();
}

void BossScale_Script::MakeMeWall() {
    if (MyBoss) MyBoss->MakeMeWall();
}

void BossScale_Script::OnCollisionEnter2D(const Collision2D& c) {
    // The boss hears this contact too (it reaches the body's object); its
    // short invincibility after a hit keeps the strike from counting twice.
    if (!MyBoss || !MyBoss->imaWall() || !c.gameObject || !c.gameObject->CompareTag("Enemy")) return;
    if (CheckDistToCamera(1)) return;
    MyBoss->HitBySomething();
}
