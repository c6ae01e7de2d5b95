/*
 * Carries an object from waking to removal: the reset, the growth to its resting scale, hits with
 * a short blink, and the final shrink. HitBySomething takes a life and sets flags; the inline
 * frame-step calls in the header then lead to Blink or ShrinkOut for as long as those flags hold.
 * GrowIn and ShrinkOut share SVelocity as their smoothing state, which is why growth stops once
 * removal has begun.
 */
#include "objects/BasicObject.h"

#include "platform/core/Smoothing.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "world/WORLD.h"

void BasicObject::FindMyTransformAndOthers() {
    MyRigidbody = GetComponent<Rigidbody2D>();
    MyCollider = GetComponent<Collider2D>();
    FindMyTransformAndOthersElementary();
}

void BasicObject::ResetMyTransformAndOthers(Vector2 position, float rotation) {
    ResetMyTransformAndOthersElementary();
    Transform* t = transform();
    t->SetRotation(rotation);
    if (MyRigidbody) {
        MyRigidbody->SetVelocity({});
        MyRigidbody->SetAngularVelocity(0);
    }
    t->SetPosition({position.x, position.y, 0});
    t->SetLocalScale({1, 1, 1});
    if (MyCollider) MyCollider->SetEnabled(true);
    for (Collider2D* c : MyColliders)
        if (c) c->SetEnabled(true);
}

void BasicObject::ResetBasicObjectsValues() {
    // With MyLives at 5, the first wake records 5; an enemy that later drops to 0 gets 5 again on
    // its next wake.
    if (MyMaxLivesBase != 0)
        MyLives = MyMaxLivesBase;
    else
        MyMaxLivesBase = MyLives;
    InvincibleByHit = false;
    RemoveAlreadyStart = false;
    TimeToStartRemove = 0.2f;
    MaxTimeToInvincibleByHit = TimeToInvincibleByHit = 0.08f;
    SVelocity = {};
}

void BasicObject::GrowIn() {
    if (PauseToAppearedAnim > 0) {
        PauseToAppearedAnim -= Time::deltaTime();
        return;
    }
    if (RemoveAlreadyStart) return;
    Transform* t = transform();
    const Vector3 s = t->localScale();
    const Vector2 cur{s.x, s.y};
    // Smoothing only creeps towards its goal, so within about 0.00001 units the scale snaps to
    // MyScale and the animation ends.
    if ((cur - MyScale).sqrMagnitude() < 1e-10f) {
        t->SetLocalScale({MyScale.x, MyScale.y, 0});
        AppearedAnim = false;
        return;
    }
    const Vector2 n = Smoothing::SmoothDamp(cur, MyScale, SVelocity, 0.1f, Time::deltaTime());
    t->SetLocalScale({n.x, n.y, 0});
}

void BasicObject::Blink(bool doWink) {
    TimeToInvincibleByHit -= Time::deltaTime();
    // The resting colour returns here; the flag itself is cleared by the next ManageInvincible
    // call, which also refills the countdown.
    if (TimeToInvincibleByHit <= 0)
        ChangeMyBodySpritesColor(MyColor);
    else if (doWink)
        ChangeMyBodySpritesColor(WORLD::AlphaBgColor(MyColor, WORLD::GetAlphaWink(0.3f, 1.0f)));
}

void BasicObject::HitBySomething() {
    if (InvincibleByHit) return;
    MyLives -= 1;
    if (MyLives <= 0) RemoveAlreadyStart = true;
    InvincibleByHit = true;
    ChangeMyBodySpritesColor(WORLD::AlphaBgColor(MyColor, 0.3f));
}

bool BasicObject::ShrinkOut() {
    if (TimeToStartRemove > 0) {
        TimeToStartRemove -= Time::deltaTime();
        return false;
    }
    // MyCollider's enabled state marks whether the colliders are already off, so the loop runs
    // just once per removal.
    if (MyCollider && MyCollider->enabled()) {
        for (Collider2D* c : MyColliders)
            if (c) c->SetEnabled(false);
        MyCollider->SetEnabled(false);
    }
    Transform* t = transform();
    const Vector3 s = t->localScale();
    const Vector2 n = Smoothing::SmoothDamp(Vector2{s.x, s.y}, Vector2{}, SVelocity, 0.1f, Time::deltaTime());
    t->SetLocalScale({n.x, n.y, 0});
    return n.x < 0.1f;
}
