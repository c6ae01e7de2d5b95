/*
 * SetMe places, sizes and restarts the flash; Update then fades it, giving the body sprites and
 * the mask one shared tint, and destroys the object at the end.
 */
#include "bosses/Area_Indicator_Script.h"

#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "world/WORLD.h"

void Area_Indicator_Script::Init() {
    MyColor = WORLD::PowerUpColor;
    MyTransform = transform();
    WasInit = true;
}

void Area_Indicator_Script::SetMe(Vector2 pos, float radius, SpriteRenderer* playerMaskSprite) {
    if (!WasInit) Init();
    PlayerMaskSprite = playerMaskSprite;
    ChangeMyBodySpritesColor(WORLD::AlphaBgColor(MyColor, StartAlpha));
    gameObject()->SetActive(true);
    ShowAnimCurvePosition = 0;
    // With ArtSize 2.5, a radius of 5 gives a scale of 4.
    const float s = radius / ArtSize * 2.0f;
    MyTransform->SetLocalScale({s, s, 1});
    MyTransform->SetPosition({pos.x, pos.y, 0});
}

void Area_Indicator_Script::Update() {
    const float c = Mathf::Clamp01(ShowAnimCurve.Evaluate(ShowAnimCurvePosition));
    // Advanced after the read, so the first frame shows full StartAlpha; position 1 comes after
    // half a second.
    ShowAnimCurvePosition += 2.0f * Time::deltaTime();
    const float alpha = StartAlpha - StartAlpha * c;
    const Color tint = WORLD::AlphaBgColor(MyColor, alpha);
    ChangeMyBodySpritesColor(tint);
    SpriteRenderer* mask = PlayerMaskSprite.get();
    if (mask && Color::SqrDiff(mask->color, tint) >= 1e-10f) mask->color = tint;
    if (alpha < 0.001f) {
        // Without this the mask would keep a last trace of tint.
        if (mask) mask->color = WORLD::BgColor;
        Destroy(gameObject());
    }
}
