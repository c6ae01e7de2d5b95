/*
 * Steps a marker through shrink, pulse and removal, keyed on whether the frame has reached its
 * final scale. Start hides both parts and caches the sprites that the alpha helpers colour, so it
 * has to run before Update. Without a target or a MyFrame, Update fades the marker while MeVisible
 * is set, and a later Update destroys the object.
 */
#include "ingame_ui/TargetFrame_anim_Script.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "world/WORLD.h"

void TargetFrame_anim_Script::Start() {
    if (MyFrame) MyFrame->gameObject()->SetActive(false);
    MeVisible = false;
    MyTransform = transform();
    MyRecSprite = MyRec ? MyRec->gameObject()->GetComponent<SpriteRenderer>() : nullptr;
    MyFrameSprites.clear();
    for (Transform* t : MyFrames)
        if (auto* s = t ? t->gameObject()->GetComponent<SpriteRenderer>() : nullptr) MyFrameSprites.push_back(s);
    // Both ranges lie roughly 45 degrees from the final -45, so the frame turns onto it from one
    // side or the other.
    TargetFrameRot = WORLD::RandRange(0, 99) > 50 ? static_cast<float>(WORLD::RandRange(-100, -81))
                                                  : static_cast<float>(WORLD::RandRange(0, 9));
    for (SpriteRenderer* s : MyFrameSprites) s->color = WORLD::ChangeAlpha(MyColor, 0);
    if (MyRec) MyRec->gameObject()->SetActive(false);
}

bool TargetFrame_anim_Script::FrameAtTarget() const {
    return MyFrame && (MyFrame->localScale() - TargetFrameScale).sqrMagnitude() < 1e-10f;
}

void TargetFrame_anim_Script::ApplyFrameAlpha(float a) {
    for (SpriteRenderer* s : MyFrameSprites) s->color = WORLD::ChangeAlpha(MyColor, a);
}

void TargetFrame_anim_Script::ApplyRectAlpha(float a) {
    if (MyRecSprite) MyRecSprite->color = WORLD::ChangeAlpha(MyColor, a);
}

void TargetFrame_anim_Script::Update() {
    const float dt = Time::deltaTime();
    Transform* target = MyTarget.get();
    if (target && MyFrame) {
        if (!MeVisible) {
            MyFrame->gameObject()->SetActive(true);
            MeVisible = true;
        }
        MyTransform->SetPosition(target->position());
        if (!FrameAtTarget()) {
            AnimFrameTimePosition += dt / 1.5f;
            // The clamp lets the scale land on its target: at c = 1 it is 20 - 18.75 = 1.25, and
            // FrameAtTarget then starts the pulse on the next frame.
            const float c = Mathf::Clamp01(FrameAnimCurve.Evaluate(AnimFrameTimePosition));
            MyFrame->SetLocalScale(StartFrameScale + (TargetFrameScale - StartFrameScale) * c);
            const Vector2 ms = StartFramesScale + (TargetFramesScale - StartFramesScale) * c;
            for (Transform* m : MyFrames)
                if (m) m->SetLocalScale({ms.x, ms.y, 0});
            MyFrame->SetLocalRotation(Mathf::LerpAngle(TargetFrameRot, -45.0f, c));
            // Invisible up to c = 0.25, then rising to a ceiling of 0.5: c = 0.4 gives 0.8 - 0.5 =
            // 0.3.
            FrameAlpha = std::max(0.0f, std::min(2 * c, 1.0f) - 0.5f);
            ApplyFrameAlpha(FrameAlpha);
        } else {
            const float r = RecAnimCurve.Evaluate(AnimRecTimePosition);
            ApplyFrameAlpha(std::min(1.0f, 1.0f - 3 * r));
            if (MyRec && !MyRec->gameObject()->activeSelf()) MyRec->gameObject()->SetActive(true);
            AnimRecTimePosition += 2 * dt;
            const float raw = RecAnimCurve.Evaluate(AnimRecTimePosition);
            const float c = Mathf::Clamp01(raw);
            if (MyRec) MyRec->SetLocalScale(TargetRecScale * c);
            // Fades as the square grows: raw 0 gives 0.34, raw 0.2 gives 0.14, and from 0.34 on
            // nothing shows.
            RectAlpha = std::max(0.0f, std::min(1.0f - raw, 1.0f) - 0.66f);
            ApplyRectAlpha(RectAlpha);
            timeToDestoy -= dt;
            if (timeToDestoy < 0) Destroy(gameObject());
        }
        return;
    }
    if (MeVisible) {
        // The cap at 1 stops a long frame from overshooting below zero; at 60 frames a second k is
        // 0.5, so both alphas halve each frame.
        const float k = std::min(1.0f, 30.0f * dt);
        RectAlpha += (0 - RectAlpha) * k;
        FrameAlpha += (0 - FrameAlpha) * k;
        ApplyRectAlpha(RectAlpha);
        ApplyFrameAlpha(FrameAlpha);
        if (FrameAtTarget() || RectAlpha + FrameAlpha < 0.001f) {
            if (MyFrame) MyFrame->gameObject()->SetActive(false);
            MeVisible = false;
        }
        return;
    }
    Destroy(gameObject());
}
