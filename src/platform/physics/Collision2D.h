#pragma once
#include "platform/core/Math.h"

class Collider2D;
class Rigidbody2D;
class GameObject;

// What a collision callback is told. Pointers are valid only during the call.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // the receiver's own collider
    Rigidbody2D* rigidbody = nullptr;     // the other body, if any
    GameObject* gameObject = nullptr;     // the other collider's object
    Vector2 relativeVelocity;             // other minus own, units per second
    Vector2 point;                        // a contact point in world space
    Vector2 normal;                       // from the receiver toward the other
};
