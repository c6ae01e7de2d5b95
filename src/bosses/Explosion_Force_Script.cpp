/*
 * Pushes bodies away from a point once and then shows the push as a growing ring. Start derives
 * the ring's final scale from the radius; the first Update applies Explosion2D, and FlashStep
 * advances the animation until it reports the end and the object is destroyed. With screen flashes
 * off, push and destruction fall in the same Update.
 */
#include "bosses/Explosion_Force_Script.h"

#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "world/WORLD.h"

int Explosion_Force_Script::Explosion2D(Vector3 position, float power, float radius, uint32_t layerMask) {
    const Vector2 centre{position.x + WORLD::RandRange(-0.17f, 0.17f), position.y + WORLD::RandRange(-0.17f, 0.17f)};
    int pushed = 0;
    for (Collider2D* c : Physics2D::Get().OverlapCircleAll(centre, radius, layerMask)) {
        Rigidbody2D* rb = c->attachedRigidbody();
        if (!rb) continue;
        const Vector2 d = (c->transform()->position().xy() - centre).normalized();
        const float k = c->gameObject()->CompareTag("Wall") ? power * 5.0f : power;
        // A body with several colliders in range gets the force once for each of them.
        rb->AddForce(d * k);
        ++pushed;
    }
    return pushed;
}

void Explosion_Force_Script::Start() {
    // At start-up, not at creation: whoever made it has set the radius by now.
    FindMyTransformAndOthersElementary();
    My_Exp_Sprite = My_Exp ? My_Exp->gameObject()->GetComponent<SpriteRenderer>() : nullptr;
    TargetExpScale = {radius / 1.25f, radius / 1.25f, 0};
    ShowExplotion = WORLD::ScreenFlashes;
    if (My_Exp) My_Exp->gameObject()->SetActive(ShowExplotion);
    if (My_Mask) My_Mask->gameObject()->SetActive(ShowExplotion);
    MyColor = WORLD::PowerUpColor;
    ChangeMyBodySpritesColor();
}

void Explosion_Force_Script::Update() {
    if (!AlreadyDoExp) {
        AlreadyDoExp = true;
        Explosion2D(transform()->position(), power, radius, layerMask);
    }
    if (!ShowExplotion || !FlashStep()) Destroy(gameObject());
}

bool Explosion_Force_Script::FlashStep() {
    // The curve runs from 0.3 to 1, so at 2.5 per second the flash takes about 0.28 s.
    AnimExpTimePosition += 2.5f * Time::deltaTime();
    const float c = ExpAnimCurve.Evaluate(AnimExpTimePosition);
    const float p = Mathf::Clamp01(c);
    if (My_Exp) My_Exp->SetLocalScale(StartExpScale + (TargetExpScale - StartExpScale) * p);
    // Above 1 until c reaches 0.8, so the visible fade falls in the last fifth of the curve's
    // rise: c = 0.9 gives 0.5.
    if (My_Exp_Sprite) My_Exp_Sprite->color.a = 5.0f - 5.0f * c;
    if (!My_Mask) return false;
    const Vector3 one{1, 1, 1};
    My_Mask->SetLocalScale(StartMaskScale + (one - StartMaskScale) * p);
    // The mask sits inside the ring and hides what of it lies within: the
    // ring keeps only the band outside the mask.
    if (My_Exp_Sprite && My_Mask->parent() == My_Exp)
        My_Exp_Sprite->ringThickness = Mathf::Clamp01(1.0f - My_Mask->localScale().x);
    // The mask grows from 0.5 to 1, so the flash ends once p passes 0.98; at p = 0.5 the mask
    // scale is 0.75 and the ring 0.25 thick.
    return std::fabs(My_Mask->localScale().x - 1.0f) > 0.01f;
}
