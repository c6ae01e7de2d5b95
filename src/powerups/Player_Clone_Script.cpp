/*
 * Replaces the ball's step and contact handlers: nothing moves during a pause, and contacts count
 * only while the ball is visible. Enemy contacts go on to CollisionCheck, and being disabled
 * without lives adds to the count of lost clones.
 */
#include "powerups/Player_Clone_Script.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/scene/GameObject.h"
#include "world/WORLD.h"

void Player_Clone_Script::FixedUpdate() {
    if (WORLD::IsPause) return;
    Move();
    DontForgetTurnOnMyCollider();
}

void Player_Clone_Script::OnCollisionEnter2D(const Collision2D& c) {
    if (c.gameObject && CheckVisible()) CollisionCheck(c.gameObject);
}

void Player_Clone_Script::OnTriggerStay2D(Collider2D* other) {
    if (!other || !CheckVisible()) return;
    if (other->CompareTag("Lava")) {
        // Lava finishes the clone outright, without passing through CollisionCheck.
        LastLive();
        Destroy(gameObject());
    } else if (other->CompareTag("Enemy")) {
        CollisionCheck(other->gameObject());
    }
}

void Player_Clone_Script::OnDisable() {
    // A burst clone goes inactive with no lives left; a scene unload is not a loss.
    if (MyLives <= 0 && WORLD::instance) ++WORLD::instance->ClonesLost;
}
