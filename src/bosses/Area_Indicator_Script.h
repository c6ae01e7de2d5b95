#pragma once
#include "objects/ElementaryObject.h"
#include "platform/core/AnimationCurve.h"
#include "platform/scene/Object.h"

class SpriteRenderer;

// The short flash that marks the reach of a freeze: a disc over the circle
// that fades out in about half a second, tinting the ball's inner disc as
// well, then removes itself.
class Area_Indicator_Script : public ElementaryObject {
public:
    static constexpr float StartAlpha = 0.1f;  // the strongest the flash gets
    static constexpr float ArtSize = 2.5f;     // world units across the flash art covers for a radius of 1

    AnimationCurve ShowAnimCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);  // read at 2 × seconds
    float ShowAnimCurvePosition = 0;

    void Init();
    // Shows the flash at `pos` for a circle of `radius`, tinting `playerMaskSprite` too.
    void SetMe(Vector2 pos, float radius, SpriteRenderer* playerMaskSprite);

    void Awake() override { Init(); }
    void Update() override;

private:
    Handle<SpriteRenderer> PlayerMaskSprite;  // the ball may be gone before the flash is
};
