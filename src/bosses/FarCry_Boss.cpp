/*
 * Plays one short pulse at a given position. SetMe places and activates the object, Update scales
 * and fades it, and at zero strength the object deactivates itself; MyAlpha doubles as the busy
 * flag that makes SetMe ignore requests.
 */
#include "bosses/FarCry_Boss.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "world/WORLD.h"

void FarCry_Boss::Awake() { Init(); }

void FarCry_Boss::Init() {
    MyTransform = transform();
    MyRectsSR.clear();
    for (Transform* t : MyRects)
        if (SpriteRenderer* s = t ? t->gameObject()->GetComponent<SpriteRenderer>() : nullptr) MyRectsSR.push_back(s);
    Paint();
    WasInit = true;
}

void FarCry_Boss::Paint() {
    const Color c = WORLD::AlphaBgColor(WORLD::EnemyColor, MyAlpha);
    for (SpriteRenderer* s : MyRectsSR)
        if (Color::SqrDiff(s->color, c) >= 1e-10f) s->color = c;
}

void FarCry_Boss::SetMe(Vector2 pos) {
    // SetMe may come before Awake has run, and MyTransform is not set until Init.
    if (!WasInit) Init();
    if (MyAlpha > 0) return;
    MyTransform->SetPosition({pos.x, pos.y, 0});
    MyAlpha = StartAlpha;
    MyTransform->SetLocalScale({1, 1, 1});
    AnimCurvePos = 0;
    gameObject()->SetActive(true);
}

void FarCry_Boss::Update() {
    AnimCurvePos += Time::deltaTime() / LifeSeconds;
    const Vector2 s = StartScale + (TargetScale - StartScale) * Mathf::Clamp01(AnimCurve.Evaluate(AnimCurvePos));
    MyTransform->SetLocalScale({s.x, s.y, 0});
    Paint();
    // Halfway through, at 0.65 s, the linear curve gives 0.5 and a strength of 0.15; Paint shows
    // it in the next frame.
    MyAlpha = StartAlpha - StartAlpha * std::clamp(AlphaCurve.Evaluate(AnimCurvePos), 0.0f, 1.0f);
    if (MyAlpha <= 0) {
        MyAlpha = 0;
        gameObject()->SetActive(false);
    }
}
