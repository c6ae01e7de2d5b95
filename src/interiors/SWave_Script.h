#pragma once
#include <cstdint>
#include <vector>

#include "interiors/Enemy_interior_script.h"
#include "platform/scene/SceneManager.h"

class TargetJoint2D;

// The wave eye: a harmful eye inside six blades, drifting on a target joint,
// turning now and then, looking at what is near, blinking and playing light
// patterns on its blades. From level 10 it also attacks: it stops, pulls its
// blades in and narrows its pupil for 2 s, then releases a laser ring. Frozen
// it is a plain wall piece and everything else stops. The gallery's eye is
// the same class with InUnitData set.
class SWave_Script : public Enemy_interior_script {
public:
    enum class BladeAnimationEffect : int32_t {
        Invert = 0, RunningLightForward = 1, RunningLightBackward = 2, RandomEffect = 3, StayStill = 4, filling = 5,
        Suprise = 6
    };
    static constexpr int kBlades = 6;

    Handle<Transform> myTarget;     // what the eye looks at; empty once that is destroyed
    float thresholdDistance = 5;    // look radius
    float maxShiftDistance = 0.1f;  // how far the pupil moves toward the target
    float TimeToChangeTarget = 1;
    std::vector<Transform*> MyBlades;  // six, in order round the eye
    float velocityX[kBlades] = {};
    float smoothTime = 0.1f;
    static constexpr float def_b_pos = -0.75f, anim_b_pos = -0.825f, max_b_pos = -0.95f, min_b_pos = -0.525f;
    bool BladesAnim[kBlades] = {};
    static constexpr float switchAnimTime = 2.0f;
    float timeToswitchBladesAnim = 0, oneQuantOfAnimTime = 0, thisAnimQuant = 0;
    BladeAnimationEffect currentEffect = BladeAnimationEffect::Invert;
    TargetJoint2D* MyTargetJoint2D = nullptr;
    Vector3 LVelocity, TBSVelocity;
    Vector3 TargetBodyScale{1, 1, 1};
    float timeToBlink = 1;
    bool isLooking = false;
    Template LazerExplotion;  // the laser ring
    bool InUnitData = false;  // the gallery's display copy
    static constexpr uint32_t LayerMask = 5888;  // Player, Enemy, Wall, PowerUp
    float TimeToChangePosition = 15, TimeToChangeRot = 5;
    float timeToExplode = 1;  // seconds until the next attack begins

    void WakeUp(Vector3 position, float rotation, int size, int isEnemy) override;
    void MyUpdate() override;
    void FixedUpdate() override;
    void OnEnable() override;
    void Update() override;

    void InitializeBladesAnimation();
    void StepBladesAnimation();
    void ChooseNewTargetPosition();
    void AnimateMe();
    void RotateManager();
    void MovingManager();
    void ExplodeManager();

    bool doRotate() const { return DoRotate; }
    bool charging() const { return timeToExplode < 0; }
    // The first attack waits at least this long, so a draw of 0 cannot stall the eye.
    static constexpr int MinFirstExplode = 1;

protected:
    float RotSpeed = 700;  // turning torque
    bool DoRotate = false;

private:
    void FirstUse();
    void AnimateLooking();
    void AnimateBlink();
    void AnimateBlades();
    void SmoothBladeX(size_t i, float target, float time);
    bool Frozen() const { return IWall; }
};
