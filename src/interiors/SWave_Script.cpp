// Index: wake-up, frame work, looking and blinking, blade patterns, attack
#include "interiors/SWave_Script.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "interiors/SW_Lazers_Script.h"
#include "platform/core/Smoothing.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Joints.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "progress/Points_Manager.h"
#include "world/WORLD.h"

namespace {
using BE = SWave_Script::BladeAnimationEffect;
constexpr uint32_t kPlayerMask = WORLD::Mask({WORLD::Layers::Player});

// Matches every name that holds "sw" in either case: "SWave" becomes "swave" and matches, and so
// would "Swing". The step through unsigned char is needed because std::tolower is undefined for
// negative char values.
bool NamedLikeTheEye(const std::string& name) {
    std::string n = name;
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return n.find("sw") != std::string::npos;
}
}  // namespace

// ---- wake-up ----------------------------------------------------------------------

void SWave_Script::FirstUse() {
    FindMyTransformAndOthers();
    TimeToStartRemove = 0.4f;
    MyTimer = StartMyTimer;
    MyTargetJoint2D = GetComponent<TargetJoint2D>();
}

void SWave_Script::OnEnable() {
    if (!InUnitData || WasInit) return;
    // Set before the wake-up, so enabling the display copy again neither redraws its clocks nor
    // turns it a second time. Pool eyes have already left above and start through WakeUp instead.
    WasInit = true;
    FirstUse();
    WakeUp(transform()->position(), 0, 0, 1);
}

void SWave_Script::WakeUp(Vector3 position, float rotation, int size, int isEnemy) {
    (void)size;
    (void)isEnemy;
    // A missing body marks the first wake-up of a pool eye. The display copy has been through
    // FirstUse in OnEnable and must not be put to sleep here.
    if (!MyRigidbody) {
        FirstUse();
        if (!InUnitData) Sleep();
    }
    // currentEffect is not reset, so a reused eye begins with the pattern it last played, but with
    // fresh flags and clocks.
    InitializeBladesAnimation();
    for (Transform* b : MyBlades)
        if (b) b->SetLocalPosition({def_b_pos, -0.1f, 0});
    if (MyTargetJoint2D) MyTargetJoint2D->SetEnabled(true);
    myTarget.reset();
    isLooking = false;
    timeToBlink = static_cast<float>(WORLD::RandRange(1, 5));
    TargetBodyScale = {1, 1, 1};
    TimeToChangeTarget = static_cast<float>(WORLD::RandRange(1, 5));
    ResetMyTransformAndOthers(position.xy(), rotation);
    ResetBasicObjectsValues();
    // Has to follow the transform reset: the drift goal is drawn around the current position,
    // which before the reset could still be that of the last use. The display copy keeps the goal
    // its joint already has.
    if (!InUnitData) ChooseNewTargetPosition();
    MyTimer = StartMyTimer;
    TimeToStartRemove = 0.4f;
    // Never 0: an attack clock drawn at 0 would stop the eye for good.
    timeToExplode = static_cast<float>(WORLD::RandRange(MinFirstExplode, 15));
    if (MyBody) {
        MyBody->SetLocalScale({1, 1, 1});
        MyBody->SetLocalPosition({0, 0, 0});
    }
    MyColor = WORLD::EnemyColor;
    ChangeMyBodySpritesColor();
    IWall = false;
    // Added on top of the rotation passed in, so the caller's angle is only a starting point.
    transform()->SetRotation(transform()->rotation() + static_cast<float>(WORLD::RandRange(0, 180)));
    TagAll("Enemy");
    gameObject()->SetActive(true);
}

// ---- frame work -----------------------------------------------------------------------

void SWave_Script::Update() {
    // The pool drives its eyes; the gallery's copy drives itself.
    if (InUnitData) MyUpdate();
}

void SWave_Script::MyUpdate() {
    if (WORLD::IsPause) return;
    if (!Frozen()) {
        // The sign of timeToExplode decides who moves the parts. Above 0 the idle animation,
        // turning and drifting run; below 0 only ExplodeManager does, so the two never pull the
        // same blades and pupil in one frame. Off screen the looks are skipped, but turning,
        // drifting and the attack clock go on.
        if (timeToExplode > 0) {
            if (CheckVisible()) AnimateMe();
            RotateManager();
            MovingManager();
        }
        ExplodeManager();
    } else if (MyTargetJoint2D && MyTargetJoint2D->enabled()) {
        // Switched off once when the eye freezes, so the joint no longer drags the wall piece
        // toward its goal. WakeUp switches it on again.
        MyTargetJoint2D->SetEnabled(false);
    }
    ManageInvincible(false);
    if (!InUnitData) DoWallsThings();
}

void SWave_Script::FixedUpdate() {
    if (WORLD::IsPause || Frozen() || !DoRotate || !MyRigidbody) return;
    MyRigidbody->AddTorque(RotSpeed);
}

void SWave_Script::ChooseNewTargetPosition() {
    if (!MyTargetJoint2D) return;
    const Vector2 p = transform()->position().xy();
    // Each axis moves by a whole number from -2 to 2. Both can come out as 0, and then the goal is
    // where the eye already is.
    MyTargetJoint2D->SetTarget(p + Vector2{static_cast<float>(WORLD::RandRange(-2, 2)), static_cast<float>(WORLD::RandRange(-2, 2))});
}

void SWave_Script::RotateManager() {
    TimeToChangeRot -= Time::deltaTime();
    if (TimeToChangeRot >= 0) return;
    DoRotate = WORLD::RandRange(0, 100) > 50;
    TimeToChangeRot = WORLD::RandRange(5.0f, 10.0f);
    // The direction flips at each draw, also when the draw says not to turn. An eye that turned
    // with 700, then rested for one period, therefore turns with 700 again, while two turning
    // periods in a row go opposite ways.
    RotSpeed = -RotSpeed;
}

void SWave_Script::MovingManager() {
    if (InUnitData) return;
    TimeToChangePosition -= Time::deltaTime();
    if (TimeToChangePosition >= 0) return;
    TimeToChangePosition = WORLD::RandRange(15.0f, 30.0f);
    ChooseNewTargetPosition();
    // A new goal always comes with turning. Setting the clock to 10 keeps RotateManager from
    // drawing again for ten seconds; it runs before this method in the frame, so it cannot undo
    // the choice at once.
    DoRotate = true;
    TimeToChangeRot = 10;
}

// ---- looking and blinking ------------------------------------------------------------------

void SWave_Script::AnimateMe() {
    AnimateLooking();
    AnimateBlink();
    AnimateBlades();
}

void SWave_Script::AnimateLooking() {
    if (!MyBody) return;
    const float dt = Time::deltaTime();
    const Vector2 me = transform()->position().xy();
    TimeToChangeTarget -= dt;
    if (TimeToChangeTarget < 0) {
        myTarget.reset();
        // When no new target is found, isLooking decides what the pupil does: cleared, in about
        // two draws of five, it glides back to the centre; left set, it stays where it last
        // pointed until the next draw.
        if (WORLD::RandRange(0, 100) < 40) isLooking = false;
        std::vector<Collider2D*> near = Physics2D::Get().OverlapCircleAll(me, thresholdDistance, LayerMask);
        near.erase(std::remove_if(near.begin(), near.end(),
                                  [](const Collider2D* c) { return !c || NamedLikeTheEye(c->gameObject()->name); }),
                   near.end());
        if (!near.empty()) myTarget = near[static_cast<size_t>(WORLD::RandRange(0, static_cast<int>(near.size()) - 1))]->transform();
        // About half the time a player in range replaces whatever was picked above, so players
        // draw the eye more often than their share of the nearby colliders.
        if (WORLD::RandRange(0, 100) < 50) {
            const std::vector<Collider2D*> players = Physics2D::Get().OverlapCircleAll(me, thresholdDistance, kPlayerMask);
            if (!players.empty())
                myTarget = players[static_cast<size_t>(WORLD::RandRange(0, static_cast<int>(players.size()) - 1))]->transform();
        }
        TimeToChangeTarget = WORLD::RandRange(0.5f, 2.5f);
    }
    // The distance is tested again each frame because either side may have moved since the pick. A
    // target out of reach is kept, so the eye looks at it again if it returns before the next
    // draw.
    if (const Transform* target = myTarget.get()) {
        const Vector2 d = target->position().xy() - me;
        if (d.magnitude() < thresholdDistance) {
            isLooking = true;
            // A target exactly on the eye has no direction. The zero vector then keeps the pupil
            // centred instead of dividing by zero.
            const Vector2 dir = d.sqrMagnitude() > 1e-12f ? d.normalized() : Vector2{};
            // Only the direction counts, not the distance: a target 3 units straight above gives
            // (0, 1), so the pupil heads for 0.1 above the centre, just as it would for one 1 unit
            // above.
            const Vector3 goal{me.x + dir.x * maxShiftDistance, me.y + dir.y * maxShiftDistance, 0};
            MyBody->SetPosition(Smoothing::SmoothDamp(MyBody->position(), goal, LVelocity, 0.1f, dt));
        } else {
            isLooking = false;
        }
    }
    if (!isLooking && MyBody->localPosition().sqrMagnitude() >= 1e-10f)
        MyBody->SetLocalPosition(Smoothing::SmoothDamp(MyBody->localPosition(), Vector3{}, LVelocity, 0.2f, dt));
}

void SWave_Script::AnimateBlink() {
    if (!MyBody) return;
    const float dt = Time::deltaTime();
    timeToBlink -= dt;
    // Between 0 and -0.1 s the pupil shrinks to three quarters, then the next test opens it and
    // draws the next wait. A frame that jumps from 0.05 to below -0.1 passes both tests, so that
    // blink does not show.
    if (timeToBlink < 0) TargetBodyScale = {0.75f, 0.75f, 1};
    if (timeToBlink < -0.1f) {
        TargetBodyScale = {1, 1, 1};
        timeToBlink = WORLD::RandRange(1.5f, 5.0f);
    }
    if ((MyBody->localScale() - TargetBodyScale).sqrMagnitude() >= 1e-10f)
        MyBody->SetLocalScale(Smoothing::SmoothDamp(MyBody->localScale(), TargetBodyScale, TBSVelocity, 0.005f, dt));
}

// ---- blade patterns --------------------------------------------------------------------------

void SWave_Script::InitializeBladesAnimation() {
    std::fill(std::begin(BladesAnim), std::end(BladesAnim), false);
    oneQuantOfAnimTime = WORLD::RandRange(0.2f, 0.3f);
    // A pattern lasts 4 to 6 s: a draw of 2 to 4 plus switchAnimTime. Invert below can add up to 3
    // s, since its steps are about twice as long.
    timeToswitchBladesAnim = WORLD::RandRange(2.0f, 4.0f) + switchAnimTime;
    auto lightRandom = [this] { BladesAnim[WORLD::RandRange(0, kBlades - 1)] = true; };
    switch (currentEffect) {
        case BE::Invert:
            oneQuantOfAnimTime = WORLD::RandRange(0.4f, 0.6f);
            timeToswitchBladesAnim += static_cast<float>(WORLD::RandRange(0, 3));
            break;
        case BE::RunningLightForward:
            lightRandom();
            // The second light may land on the same blade as the first, which leaves a single one.
            if (WORLD::RandRange(0, 100) > 50) lightRandom();
            if (WORLD::RandRange(0, 100) <= 24)
                for (int i = 0; i < kBlades; ++i) BladesAnim[i] = i % 2 == 0;
            break;
        case BE::RunningLightBackward:
            lightRandom();
            if (WORLD::RandRange(0, 100) > 50) lightRandom();
            break;
        case BE::filling:
            lightRandom();
            break;
        case BE::RandomEffect:
            for (bool& b : BladesAnim) b = WORLD::RandRange(0, 100) > 50;
            break;
        case BE::Suprise:
            for (bool& b : BladesAnim) b = true;
            break;
        case BE::StayStill:
            break;
    }
    thisAnimQuant = oneQuantOfAnimTime;
}

void SWave_Script::StepBladesAnimation() {
    bool* b = BladesAnim;
    switch (currentEffect) {
        case BE::Invert:
            for (int i = 0; i < kBlades; ++i) b[i] = !b[i];
            break;
        case BE::RunningLightForward:
            for (int i = 0; i < kBlades - 1; ++i) b[i] = b[i + 1];
            b[kBlades - 1] = b[0];
            break;
        case BE::RunningLightBackward:
            for (int i = kBlades - 1; i > 0; --i) b[i] = b[i - 1];
            b[0] = b[kBlades - 1];
            break;
        case BE::RandomEffect:
            for (int i = 0; i < kBlades; ++i) b[i] = WORLD::RandRange(0.0f, 1.0f) > 0.5f;
            break;
        case BE::filling:
            // Lit blades stay lit, and the fill goes round from the last blade to the first.
            // Starting from blade 3, the steps light 4, then 5, then 0 and 1 together, because the
            // loop already sees the new blade 0, and at last 2.
            if (b[kBlades - 1] && !b[0]) b[0] = true;
            for (int i = 1; i < kBlades; ++i)
                if (b[i - 1] && !b[i]) {
                    b[i] = true;
                    break;
                }
            break;
        case BE::StayStill:
        case BE::Suprise:
            break;
    }
}

void SWave_Script::SmoothBladeX(size_t i, float target, float time) {
    // An index without a blade is skipped, so callers can run over all kBlades even if the list is
    // shorter. The index must stay below kBlades, the size of velocityX.
    Transform* blade = i < MyBlades.size() ? MyBlades[i] : nullptr;
    if (!blade) return;
    const Vector3 p = blade->localPosition();
    const float x = Smoothing::SmoothDamp(p.x, target, velocityX[i], time, Time::deltaTime());
    blade->SetLocalPosition({x, p.y, p.z});
}

void SWave_Script::AnimateBlades() {
    const float dt = Time::deltaTime();
    timeToswitchBladesAnim -= dt;
    if (timeToswitchBladesAnim < 0) {
        // Suprise is 6 and lies outside this draw, so the eye never picks it here.
        currentEffect = static_cast<BE>(WORLD::RandRange(0, 5));
        InitializeBladesAnimation();
    }
    thisAnimQuant -= dt;
    if (thisAnimQuant < 0) {
        thisAnimQuant = oneQuantOfAnimTime;
        StepBladesAnimation();
    }
    // The flags jump but the blades glide: a lit blade eases out to -0.825, a dark one back to
    // -0.75.
    for (size_t i = 0; i < static_cast<size_t>(kBlades); ++i) SmoothBladeX(i, BladesAnim[i] ? anim_b_pos : def_b_pos, smoothTime);
}

// ---- attack --------------------------------------------------------------------------------------

void SWave_Script::ExplodeManager() {
    // Below this level the clock does not run at all, so timeToExplode keeps the positive value
    // drawn in WakeUp and the eye idles on.
    if (Points_Manager::SkillPointLevel < WORLD::SWaveExplotionLevel) return;
    const float dt = Time::deltaTime();
    timeToExplode -= dt;
    // One clock covers waiting and charging. With a draw of 12 the eye waits 12 s, charges while
    // the value runs from 0 to -2, and fires once it is below -2.
    if (timeToExplode >= 0) return;
    // Charging: it stops, pulls its blades in and narrows its pupil.
    if (MyTargetJoint2D) MyTargetJoint2D->SetTarget(transform()->position().xy());
    for (size_t i = 0; i < static_cast<size_t>(kBlades); ++i) SmoothBladeX(i, min_b_pos, 3 * smoothTime);
    if (MyBody) {
        MyBody->SetLocalPosition(Smoothing::SmoothDamp(MyBody->localPosition(), Vector3{}, LVelocity, 0.1f, dt));
        MyBody->SetLocalScale(Smoothing::SmoothDamp(MyBody->localScale(), Vector3{0.75f, 0.75f, 1}, TBSVelocity, 0.5f, dt));
    }
    // These are set again in each charging frame, so their effect comes after the shot: the eye
    // blinks at once, stays unturned for 2 to 5 s and looks at its target only when AnimateLooking
    // finds it in range again.
    timeToBlink = 0;
    isLooking = false;
    TimeToChangeRot = static_cast<float>(WORLD::RandRange(2, 5));
    DoRotate = false;
    if (timeToExplode >= -2) return;
    const Vector3 p = transform()->position();
    const float rot = transform()->rotation();
    if (LazerExplotion) {
        if (GameObject* ring = Instantiate(LazerExplotion, p, rot))
            if (auto* r = ring->GetComponent<SW_Lazers_Script>()) {
                r->SetMe(p.xy(), rot);
                if (WORLD::instance) ++WORLD::instance->LaserRings;
            }
    }
    // Thrown out in one jump, not eased. AnimateBlades then draws the blades back to the running
    // pattern.
    for (Transform* b : MyBlades)
        if (b) {
            const Vector3 q = b->localPosition();
            b->SetLocalPosition({max_b_pos, q.y, q.z});
        }
    // A positive value ends the charge and hands the parts back to the idle animation in the next
    // frame.
    timeToExplode = static_cast<float>(WORLD::RandRange(8, 25));
}
