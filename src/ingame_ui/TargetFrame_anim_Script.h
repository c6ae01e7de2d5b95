#pragma once
#include <vector>

#include "platform/core/AnimationCurve.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class SpriteRenderer;
class Transform;

// Plays once when a pickup first comes into view: a large frame of four
// marks shrinks and turns onto the pickup, then a square pulses out of it,
// and the marker removes itself. If the pickup goes first, it fades out.
class TargetFrame_anim_Script : public Component {
public:
    Handle<Transform> MyTarget;                 // set by the creator
    Transform* MyFrame = nullptr;               // parent of the marks
    std::vector<Transform*> MyFrames;           // the marks
    Transform* MyRec = nullptr;                 // the pulse
    AnimationCurve FrameAnimCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    AnimationCurve RecAnimCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    Color MyColor{1, 1, 1, 1};
    bool MeVisible = false;
    float AnimFrameTimePosition = 0, AnimRecTimePosition = 0;
    const Vector3 StartFrameScale{20, 20, 20}, TargetFrameScale{1.25f, 1.25f, 1.25f};
    const Vector2 StartFramesScale{0.004f, 0.12f}, TargetFramesScale{0.04f, 0.124f};
    const Vector3 TargetRecScale{1.25f, 1.25f, 1.25f};
    float TargetFrameRot = 0;  // degrees at the start
    float timeToDestoy = 0.8f;  // seconds of the pulse before removal
    float RectAlpha = 0, FrameAlpha = 0;

    void SetColor(Color color) { MyColor = color; }
    void Start() override;
    void Update() override;

private:
    void ApplyFrameAlpha(float a);
    void ApplyRectAlpha(float a);
    bool FrameAtTarget() const;
    Transform* MyTransform = nullptr;
    SpriteRenderer* MyRecSprite = nullptr;
    std::vector<SpriteRenderer*> MyFrameSprites;
};
