/*
 * Relays freezes and enemy hits to MyMaster, and drops them while it is null.
 */
#include "bosses/Additional_Rigidbody_for_damage.h"

#include "platform/physics/Collision2D.h"
#include "platform/scene/GameObject.h"

void Additional_Rigidbody_for_damage::OnEnable() {
    if (WasInit) return;
    WasInit = true;
    FindMyTransformAndOthers();
}

void Additional_Rigidbody_for_damage::MakeMeWall() {
    if (MyMaster) MyMaster->MakeMeWall();
}

// Contacts count only with objects tagged Enemy and while CheckVisible() holds.
void Additional_Rigidbody_for_damage::OnCollisionEnter2D(const Collision2D& c) {
    if (MyMaster && c.gameObject && c.gameObject->CompareTag("Enemy") && CheckVisible()) MyMaster->HitBySomething();
}
