#pragma once
#include <vector>

#include "objects/ElementaryObject.h"
#include "platform/core/AnimationCurve.h"
#include "platform/core/Math.h"

class SpriteRenderer;
class Transform;

// The pulse at the screen edge toward a boss that is out of sight: its rings
// swell from beyond the edge and fade in about 1.3 s. One per game scene,
// shared by every boss; a request while it is pulsing is dropped.
class FarCry_Boss : public ElementaryObject {
public:
    std::vector<Transform*> MyRects;  // the marker's pieces, set in the template
    // Its size: a boss puts its centre half of this beyond the side edges of
    // the screen and all of it beyond the top and bottom edges.
    float MyRadius = 5.4f;
    // Both map 0..1 onto 0..1 over the marker's life.
    AnimationCurve AnimCurve{{{0, 0, 0, 2}, {1, 1, 0, 0}}};  // growth: quick at first, settling
    AnimationCurve AlphaCurve = AnimationCurve::Linear(0, 0, 1, 1);  // fading
    static constexpr Vector2 StartScale{0.8f, 0.8f};
    static constexpr Vector2 TargetScale{2, 2};
    static constexpr float StartAlpha = 0.3f;
    static constexpr float LifeSeconds = 1.3f;

    void Awake() override;
    void Update() override;
    void Init();
    // Shows the marker at `pos` unless it is pulsing already.
    void SetMe(Vector2 pos);

    float myAlpha() const { return MyAlpha; }
    bool showing() const { return MyAlpha > 0; }

private:
    void Paint();
    std::vector<SpriteRenderer*> MyRectsSR;  // the sprites of MyRects, same order
    float MyAlpha = 0;                       // present strength; 0 = idle
    float AnimCurvePos = 0;                  // seconds since shown / LifeSeconds
};
