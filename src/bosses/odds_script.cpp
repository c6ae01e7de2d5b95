/*
 * Times the end of debris. Both piece types count a wait down by frame time, then switch their
 * collider off and shrink through ShrinkStep until they are small enough to destroy. The smoothing
 * velocity lives in the component, because it has to carry over from frame to frame. The group
 * watches its child count and destroys itself when that reaches zero.
 */
#include "bosses/odds_script.h"

#include "platform/core/Smoothing.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "world/WORLD.h"

namespace {
// Shrinks `t` toward zero; true once its x scale is below `done`.
bool ShrinkStep(Transform* t, Vector3& vel, float done) {
    const Vector3 s = Smoothing::SmoothDamp(t->localScale(), Vector3{}, vel, 0.05f, Time::deltaTime());
    t->SetLocalScale(s);
    return s.x < done;
}
}  // namespace

void odds_script::OnEnable() {
    // Runs its setup once: enabling the piece again would lengthen the wait and record the cover's
    // shrunken scale as its full one.
    if (started_) return;
    started_ = true;
    MyTransform = transform();
    MyCollider = GetComponent<Collider2D>();
    if (WORLD::RandRange(0, 99) <= 9) Destroy(gameObject());
    TimeToStartRemove += WORLD::RandRange(0.0f, 1.5f);
    if (WORLD::RandRange(0, 99) <= 24)
        if (Rigidbody2D* rb = GetComponent<Rigidbody2D>()) rb->AddTorque(static_cast<float>(WORLD::RandRange(-40, 40)));
    if (MyHider) {
        TimeToHide = 0.25f;
        // Read before the cover is shrunk, since Update grows it back to this scale.
        HiderTScale = MyHider->localScale();
        MyHider->SetLocalScale({1e-4f, 1e-4f, 1e-4f});
        MyHider->gameObject()->SetActive(false);
    }
}

void odds_script::Update() {
    TimeToStartRemove -= Time::deltaTime();
    if (TimeToStartRemove < 0) {
        if (MyCollider && MyCollider->enabled()) MyCollider->SetEnabled(false);
        // The damping only approaches zero, so the piece goes at a small scale instead of waiting
        // for exactly zero.
        if (ShrinkStep(MyTransform, SVelocity, 0.1f)) Destroy(gameObject());
    } else if (TimeToStartRemove < TimeToHide && MyHider) {
        // With TimeToHide at 0.25, a piece whose wait came to 1.8 s starts growing its cover after
        // about 1.55 s.
        MyHider->gameObject()->SetActive(true);
        MyHider->SetLocalScale(Smoothing::SmoothDamp(MyHider->localScale(), HiderTScale, HVelocity, 0.05f, Time::deltaTime()));
    }
}

void odds_script::OnTriggerEnter2D(Collider2D* other) {
    if (other && other->CompareTag("Lava")) Destroy(gameObject());
}

void odds_enemy_script::OnEnable() {
    if (started_) return;
    started_ = true;
    MyCollider = GetComponent<Collider2D>();
    if (RandomDestroy && WORLD::RandRange(0, 99) <= 9) Destroy(gameObject());
    TimeToStartRemove += WORLD::RandRange(0.0f, 1.5f);
}

void odds_enemy_script::Update() {
    TimeToStartRemove -= Time::deltaTime();
    if (TimeToStartRemove >= 0) return;
    if (MyCollider && MyCollider->enabled()) MyCollider->SetEnabled(false);
    if (ShrinkStep(transform(), SVelocity, 0.01f)) Destroy(gameObject());
}

void odds_group::Update() {
    if (transform()->childCount() == 0) Destroy(gameObject());
}
