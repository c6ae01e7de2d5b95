// Index:
//   start-up        OnEnable, GetBossThings, StartUpByType
//   frame work      Update, FixedUpdate, DoBossThings, ModeManager, ManageMode
//   attacks         Fire, SecondFire*, TransformAnim*, RotateManager
//   freeze, defeat  MakeMeWall, MakeMeNorm, OnCollisionEnter2D, StartRemove
#include "bosses/Boss_Script.h"

#include <cmath>
#include <iterator>
#include <string>

#include "bosses/Explosion_Force_Script.h"
#include "bosses/FarCry_Boss.h"
#include "bosses/Lazer_Script.h"
#include "objects/EnemyPool.h"
#include "platform/core/Log.h"
#include "platform/core/Smoothing.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Joints.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Analytics.h"
#include "progress/Challenges_Manager.h"
#include "progress/Points_Manager.h"
#include "progress/Stats_Manager.h"
#include "world/WORLD.h"

namespace {
using BT = Boss_Script::BossType;

Vector2 ScaleXY(const Transform* t) { return t->localScale().xy(); }
// The z scale is written as 0, not kept. SecondFireTriangle relies on this: once a body has passed
// through here, its scale can no longer equal {1, 1, 1}.
void SetScaleXY(Transform* t, Vector2 s) { t->SetLocalScale({s.x, s.y, 0}); }
// `state` carries the smoothing from one frame to the next, so each caller must pass the same
// AnimVector2 slot every frame and must not share it between moves that run at the same time.
Vector2 SmoothScale(Transform* t, Vector2 target, Vector2& state, float smoothTime) {
    const Vector2 s = Smoothing::SmoothDamp(ScaleXY(t), target, state, smoothTime, Time::deltaTime());
    SetScaleXY(t, s);
    return s;
}
void Show(GameObject* g, bool on) {
    if (g && g->activeSelf() != on) g->SetActive(on);
}
}  // namespace

// A value outside the enum's range gives "?" instead of reading past the table.
const char* Boss_Script::TypeName(BossType t) {
    static const char* const kNames[] = {"Triangle", "Lazer", "Snake", "BlackHole", "Cube", "Cell", "SnowFlake"};
    static_assert(std::size(kNames) == BossType_Length, "one name per boss type");
    const int i = static_cast<int>(t);
    return i >= 0 && i < BossType_Length ? kNames[i] : "?";
}

// ---- start-up --------------------------------------------------------------------

void Boss_Script::OnEnable() {
    // The first enable prepares the boss and switches it off again; a later enable only has to
    // refresh what depends on where the boss now stands.
    if (WasInit) {
        // Shown by the world: a Snake drifts about where it now is, not about
        // the spot where it was prepared.
        if (TypeOfBoss == BT::Snake) PickSnakeTarget();
        return;
    }
    WasInit = true;
    GetBossThings();
    StartUpByType();
    // Prepared at the run's set-up; the world shows it again when its time comes.
    gameObject()->SetActive(false);
}

void Boss_Script::GetBossThings() {
    FindMyTransformAndOthers();
    ScreenHeight = WORLD::WScreenHeight;
    ScreenWidth = WORLD::WScreenWidth;
    ShowMeTime += static_cast<float>(WORLD::RandRange(1, 10));
    MaxBossDistRand += static_cast<float>(WORLD::RandRange(-2, 2));
    if (WORLD::instance) Far_Cry = WORLD::instance->Far_Cry;
    MyOddsSprites.clear();
    // Cached once here, so StartRemove can recolour the debris without searching the groups again.
    for (Transform* group : MyOdds) {
        if (!group) continue;
        for (Transform* c : group->children())
            if (SpriteRenderer* s = c->gameObject()->GetComponent<SpriteRenderer>()) MyOddsSprites.push_back(s);
    }
    // The colliders that take the boss's tag: its body and parts, not the
    // debris waiting inside it.
    std::vector<Collider2D*> all;
    gameObject()->GetComponentsInChildren<Collider2D>(all);
    MyBodyColliders.clear();
    for (Collider2D* c : all) {
        bool debris = false;
        // Climbs from the collider to the root: a collider is debris if it or any ancestor is one
        // of the MyOdds groups. Those keep their own tag when SetBossTags switches the boss
        // between "Enemy" and "Wall".
        for (const Transform* t = c->transform(); t && !debris; t = t->parent())
            for (Transform* group : MyOdds) debris = debris || t == group;
        if (!debris) MyBodyColliders.push_back(c);
    }
    MyColor = WORLD::EnemyColor;
    ChangeMyBodySpritesColor();
    for (SpriteRenderer* s : MyOddsSprites) s->color = MyColor;
    for (Lazer_Script* l : MyLazers)
        if (l) l->MyOwner = this;
}

// Both lists have one entry per mode and Mode indexes both: MaxTimeToChangeMode keeps the full
// lengths, TimeToChangeMode counts down. The copy has to come before the move, which empties
// `lengths`.
void Boss_Script::SetModes(std::vector<float> lengths) {
    Mode = 0;
    MaxTimeToChangeMode = lengths;
    TimeToChangeMode = std::move(lengths);
}

// Gives each type its mode lengths in seconds, its torque, its two masses and its animation slots.
// What a slot of AnimVector2 or AnimFloatPos holds differs by type, so a change here must match
// that type's TransformAnim and SecondFire methods.
void Boss_Script::StartUpByType() {
    FireTimer = MaxFireTimer;
    // The fire centre's scale as built is the rest size that Triangle and Lazer return to.
    const Vector2 fc = MyFireCenter ? ScaleXY(MyFireCenter) : NormSize;
    switch (TypeOfBoss) {
        case BT::Triangle:
            // 12 s of turning and firing, 1 s in which only the clock runs, 1.5 s to open, 4 s for
            // the blast and 1 s to close.
            SetModes({12, 1, 1.5f, 4, 1});
            RotSpeed = 80;
            MassNorm = 200, MassInWhall = 1500;
            // Slot 0 is the fire centre's rest size. Slots 2 and 3 are smoothing states and so
            // start at zero: 2 for the fire centre, 3 for the core and then the body.
            AnimVector2 = {fc, {1.26f, 1.26f}, {}, {}};
            // Closed x, open x and the smoothing state of parts 0 to 2.
            AnimFloatPos = {0, 0.85f, 0};
            break;
        case BT::Lazer:
            SetModes({8, 2, 1, 18, 1});
            RotSpeed = 550;
            MassNorm = MassInWhall = 3000;
            // The centre's size at rest, while opening and at the moment the lasers start, then
            // the smoothing state.
            AnimVector2 = {fc, {0.7f, 0.7f}, {1.15f, 1.15f}, {}};
            AnimFloatPos = {0.7f, 0.9f, 0};
            break;
        case BT::Snake:
            SetModes({60, 1});
            MaxFireTimer = 0.8f;
            RotSpeed = 60;
            MassNorm = MassInWhall = 150;
            DoRotate = false;
            PickSnakeTarget();
            transform()->SetRotation(static_cast<float>(WORLD::RandRange(0, 180)));
            break;
        case BT::BlackHole:
            SetModes({8, 2, 1.5f, 10, 3});
            MaxFireTimer = 0.4f;
            RotSpeed = 1750;
            MassNorm = 2000, MassInWhall = 3000;
            // Slot 0 is the closed offset of the parts, slot 1 the open one (their parent's
            // origin), slot 2 the smoothing state.
            AnimVector2 = {{-0.018f, -0.26f}, {}, {}, {}};
            break;
        case BT::Cube: {
            SetModes({10, 2, 1.5f, 8, 3});
            // The laser phase is mode 0, so it first comes after the other four modes: 2 + 1.5 + 8
            // + 3 = 14.5 s of running time.
            TimeToChangeMode[0] = 0;  // so the first frame moves it on to mode 1
            MaxFireTimer = 0.25f;
            RotSpeed = 400;
            MassNorm = 2000, MassInWhall = 3000;
            // Layout read by TransformAnimCube: 0-3 closed and 4-7 open places of the four sides,
            // 8-11 their smoothing states; 12-19 closed and 20-27 open places of the eight outer
            // parts, 28-35 their states. Side 0, for example, moves from x 0.5 to 0.6.
            AnimVector2.assign(37, Vector2{});
            const Vector2 sides[4] = {{0.5f, 0}, {0, -0.5f}, {-0.5f, 0}, {0, 0.5f}};
            const Vector2 compass[8] = {{-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}};
            for (size_t k = 0; k < 4; ++k) {
                AnimVector2[k] = sides[k];
                AnimVector2[4 + k] = sides[k] * 1.2f;
            }
            for (size_t j = 0; j < 8; ++j) {
                AnimVector2[12 + j] = compass[j];
                AnimVector2[20 + j] = compass[j] * 1.4f;
            }
            break;
        }
        case BT::Cell:
        case BT::SnowFlake:
            // With a single mode the clock wraps from 0 back to 0, and ManageMode has no attack
            // for these two types.
            SetModes({1});
            DoRotate = false;
            break;
    }
    // Set after the switch because several types change MaxFireTimer in it; the first volley then
    // waits that type's own interval.
    FireTimer = MaxFireTimer;
    if (MyRigidbody) MyRigidbody->SetMass(MassNorm);
}

// The target is relative to the present position, up to 20 units away on each axis, so it must be
// picked again whenever the boss is moved by other means than its joint.
void Boss_Script::PickSnakeTarget() {
    if (!MyTargetJoint2D) return;
    const Vector2 p = transform()->position().xy();
    MyTargetJoint2D->SetTarget(p + Vector2{static_cast<float>(WORLD::RandRange(-20, 20)),
                                           static_cast<float>(WORLD::RandRange(-20, 20))});
}

// ---- frame work ------------------------------------------------------------------

void Boss_Script::Update() {
    if (WORLD::IsPause || Defeated) return;
    // While this returns false the mode clock and the fire timer stand still, so a thawed boss
    // goes on with its phase where it stopped.
    if (!DoBossThings()) return;
    ManageMode();
}

void Boss_Script::FixedUpdate() {
    if (WORLD::IsPause || Defeated) return;
    // The mode code only sets DoRotate and the sign of RotSpeed; the steady turning torque is
    // applied here, once per physics step.
    if (DoRotate && MyRigidbody) MyRigidbody->AddTorque(RotSpeed);
}

// Returns true only when the modes may run this frame. A frozen boss always gets false, and its
// thaw timer and removal are handled here instead.
bool Boss_Script::DoBossThings() {
    // The staggered checks read the cycle once: nothing below moves it.
    const int phase = Phase();
    const bool due15 = Due(phase, 15);
    // 1: drifted far from every camera: the world brings it back ahead of a player.
    if (due15 && CheckDistToCameraNoInfrequentlyCheck(MaxBossDistRand) && WORLD::instance) {
        WORLD::instance->PlaceBoss(static_cast<int>(TypeOfBoss));
        // Without a new target the joint would pull the snake back toward the place it was just
        // moved from.
        if (TypeOfBoss == BT::Snake) PickSnakeTarget();
    }
    // 2: until seen once, one frame in 60 is lost while out of view.
    if (!ShowedHimselfToThePlayer && Due(phase, 60) && WORLD::FrameCount > 10) {
        if (!CheckVisibleByPos()) return false;
        ShowedHimselfToThePlayer = true;
        WORLD::MeetBosses[static_cast<int>(TypeOfBoss)] = true;
        ++Challenges_Manager::Counters.MeetBossCount;
    }
    if (!ImaWall) {
        // 3: the edge marker's clock runs whether the boss is near or far.
        ShowMe();
        // The distance counts only on the staggered frames: a far boss loses those frames and
        // still runs its modes on the others.
        if (due15 && CheckDistToCameraNoInfrequentlyCheck(1.3f)) return false;
        if (RemoveAlreadyStart) {
            StartRemove();
            return false;
        }
        return true;
    }
    // 4: frozen.
    ManageInvincible(true);
    if (RemoveAlreadyStart) {
        StartRemove();
        return false;
    }
    TimeInWall -= Time::deltaTime();
    // Blinking fills the last second. On the final frame the blink may still paint the wall
    // colour, so MakeMeNorm comes after it and has the last word.
    if (TimeInWall < 1) ShowFrozenBlink();
    if (TimeInWall < 0) MakeMeNorm();
    return false;
}

void Boss_Script::ShowFrozenBlink() {
    const Color c = WORLD::BoolWink() ? WORLD::EnemyColor : WORLD::WallsColor;
    // The colour is passed in and MyColor stays as it is, so a boss defeated in mid-blink still
    // gives its debris the wall colour.
    ChangeMyBodySpritesColor(c);
    for (Lazer_Script* l : MyLazers)
        if (l) l->ChangeMyBodySpritesColor(c);
    // Shakes the boss with a kick in a random direction on each frame of the lit half of the
    // blink.
    if (WORLD::BoolWink() && TypeOfBoss != BT::Snake && MyRigidbody)
        MyRigidbody->AddTorque(WORLD::RandRange(0, 1) == 1 ? -15000.0f : 15000.0f);
}

// Counts the current mode down, holds it at exactly 0 for one frame, and moves on in the next.
// Both ends matter to the lasers: the frame at 0 gives progress 1 and turns them off, and the
// first frame of a mode is not counted down, so it gives progress 0 and turns them on.
void Boss_Script::ModeManager() {
    if (TimeToChangeMode.empty()) return;
    float& t = ModeTime();
    if (t <= 0) {
        // Refills the clock of the mode being left, ready for the next round. This must come
        // before Mode changes, since Mode picks the length.
        t = MaxTimeToChangeMode[static_cast<size_t>(Mode)];
        Mode = (Mode + 1) % static_cast<int>(TimeToChangeMode.size());
    } else {
        t -= Time::deltaTime();
    }
    if (ModeTime() < 0) ModeTime() = 0;
}

// Turns the spin on and reverses it each time the timer runs out. The sign stays in RotSpeed after
// the phase ends.
void Boss_Script::RotateManager() {
    DoRotate = true;
    TimeToChangeRot -= Time::deltaTime();
    if (TimeToChangeRot < 0) {
        TimeToChangeRot = MaxTimeToChangeRot;
        RotSpeed = -RotSpeed;
    }
}

// Must run before the attack of the same frame. Setting the clock to 0 makes progress() return 1,
// so on a first frame the lasers are not turned on at all, and later they are turned off at once;
// ModeManager leaves the mode in the next frame.
bool Boss_Script::EarlyEnd(bool firstFrame) {
    // A laser phase does not start out of reach of every camera, and stops
    // once the boss has drifted well away.
    if (!CheckDistToCameraNoInfrequentlyCheck(firstFrame ? 1.0f : 2.3f)) return false;
    ModeTime() = 0;
    return true;
}

void Boss_Script::ManageMode() {
    ModeManager();
    if (TimeToChangeMode.empty()) return;
    const float dt = Time::deltaTime();
    const float length = MaxTimeToChangeMode[static_cast<size_t>(Mode)];
    // Runs from exactly 0 on the first frame of a mode to exactly 1 on its last; a mode of zero
    // length counts as finished.
    auto progress = [&] { return length > 0 ? 1 - ModeTime() / length : 1.0f; };
    switch (TypeOfBoss) {
        case BT::Triangle:
            switch (Mode) {
                case 0: RotateManager(); Fire(); break;
                // DoRotate stays off through modes 3 and 4 as well, until RotateManager sets it
                // again in mode 0. In mode 1 the triangle still spins as mode 0 left it.
                case 2: DoRotate = false; TransformAnimTriangle(true); break;
                case 3: SecondFireTriangle(); break;
                case 4: TransformAnimTriangle(false); break;
                default: break;
            }
            break;
        case BT::Lazer:
            switch (Mode) {
                case 0:
                    // RotSpeed may be negative after RotateManager, so its absolute value keeps
                    // this push in one direction. At 550 it adds a torque of -11000 per frame.
                    if (MyRigidbody) MyRigidbody->AddTorque(-std::fabs(RotSpeed) * 20);
                    Fire();
                    break;
                case 2:
                    // No laser phase in split screen.
                    if (WORLD::TotalPlayers > 1) {
                        // Mode 0's clock was refilled when it ended, so the boss simply alternates
                        // between modes 0 and 1, a round of 8 + 2 = 10 s.
                        Mode = 0;
                        break;
                    }
                    // RotateManager may have left the sign negative; this makes the laser phase
                    // begin with a positive turn.
                    RotSpeed = 500;
                    DoRotate = false;
                    TransformAnimLazer(true);
                    break;
                case 3:
                    RotateManager();
                    EarlyEnd(std::fabs(ModeTime() - length) < 0.01f);
                    SecondFireLazer(progress());
                    break;
                case 4: DoRotate = false; TransformAnimLazer(false); break;
                default: break;
            }
            break;
        case BT::BlackHole:
            switch (Mode) {
                case 0: RotateManager(); break;
                case 2: DoRotate = false; TransformAnimBlackHole(true); break;
                case 3: RotateManager(); Fire(); break;
                case 4: DoRotate = false; TransformAnimBlackHole(false); break;
                default: break;
            }
            break;
        case BT::Cube:
            switch (Mode) {
                case 0:
                    RotateManager();
                    EarlyEnd(ModeTime() == length);
                    SecondFireCube(progress());
                    break;
                case 2: DoRotate = false; TransformAnimCube(true); break;
                case 3: Fire(); RotateManager(); break;
                case 4: DoRotate = false; TransformAnimCube(false); break;
                default: break;
            }
            break;
        case BT::Snake:
            Fire();
            // A second count on top of the mode clock's: it never lets mode 0
            // end, and picks a new target every 30 s.
            TimeToChangeMode[0] -= dt;
            if (ModeTime() <= 0) {
                TimeToChangeMode[0] = 60;
                PickSnakeTarget();
            }
            break;
        case BT::Cell:
        case BT::SnowFlake:
            break;
    }
}

// ---- attacks ---------------------------------------------------------------------

bool Boss_Script::UsesPoint(int i, int f) const {
    switch (TypeOfBoss) {
        case BT::Cube: {
            const int d = i - f;
            // Every third point, up to 18 to either side of f: f = 1 picks 1, 4, 7, 10, 13, 16 and
            // 19.
            return d % 3 == 0 && d / 3 >= -6 && d / 3 <= 6;
        }
        case BT::Snake:
            // f = 10 picks points 1, 2, 9, 10, 17 and 18.
            return i == f || i == f - 9 || i == f - 8 || i == f - 1 || i == f + 7 || i == f + 8;
        default:
            return true;
    }
}

// Counts down to the next volley, takes bodies from EnemyPool at the chosen points, and lets the
// fire centres spring from FireSize back to NormSize.
void Boss_Script::Fire() {
    const float dt = Time::deltaTime();
    // Frame time already follows the time scale: a slowed game slows the
    // volleys twice over.
    FireTimer -= dt * Time::timeScale();
    if (FireTimer < 0) {
        // Out of reach of every camera the volley waits, it is not lost.
        if (CheckDistToCameraNoInfrequentlyCheck(2)) return;
        const int n = static_cast<int>(MyInstantiatePoints.size());
        if (TypeOfBoss == BT::Cube || TypeOfBoss == BT::Snake) {
            ++FireNum;
            // The pattern runs from 1 to n - 2 and starts over: with 10 points, 8 is followed by
            // 1.
            if (FireNum >= n - 1) FireNum = 1;
        }
        for (int i = 0; i < n; ++i) {
            Transform* p = MyInstantiatePoints[static_cast<size_t>(i)];
            if (!p || !UsesPoint(i, FireNum)) continue;
            if (TypeOfBoss == BT::Snake) {
                // Two neighbouring points share a centre: points 6 and 7 both use centre 3.
                const size_t c = static_cast<size_t>(i / 2);
                if (c < MyFireCenters.size() && MyFireCenters[c]) SetScaleXY(MyFireCenters[c], FireSize);
            }
            Vector2 dir = p->right().xy();
            // An almost zero direction becomes a true zero, as normalising it would divide by next
            // to nothing.
            dir = dir.magnitude() < 1e-5f ? Vector2{} : dir.normalized();
            EnemyPool::Get(static_cast<int>(EnemyScript::EnemyType::Box), p->position().xy(), p->eulerZ(), dir * 3000.0f);
        }
        FireTimer = MaxFireTimer;
        FireLerpTime = 0;
    }
    // The factor 3 brings the centre back to NormSize in a third of a second. At the cube's 0.25 s
    // interval it gets only about three quarters of the way before the next volley at normal time
    // scale.
    FireLerpTime += 3 * dt;
    const Vector2 s = FireSize + (NormSize - FireSize) * Mathf::Clamp01(FireLerpTime);
    if (TypeOfBoss != BT::Snake && MyFireCenter) SetScaleXY(MyFireCenter, s);
    for (Transform* c : MyFireCenters)
        if (c && std::fabs(c->localScale().x - NormSize.x) > 0.01f) SetScaleXY(c, s);
}

// Reads the 4 s phase by the time left: above 3 s the body blinks as a warning, from 3 to 2 s it
// blasts and swells, and below 2 s it shrinks back.
void Boss_Script::SecondFireTriangle() {
    if (!MyBody) return;
    const float t = ModeTime();
    const size_t blink = std::min<size_t>(7, MyBodySprites.size());
    if (t >= 3) {
        // Written each frame with z = 1, which arms the blast below.
        MyBody->SetLocalScale({1, 1, 1});
        const Color c = WORLD::AlphaBgColor(WORLD::EnemyColor, WORLD::GetAlphaWink(0.3f, 1));
        for (size_t i = 0; i < blink; ++i)
            if (MyBodySprites[i] && Color::SqrDiff(MyBodySprites[i]->color, c) >= 1e-10f) MyBodySprites[i]->color = c;
    } else if (t >= 2) {
        const Vector3 s = MyBody->localScale();
        // True only on the first frame of this stage. SmoothScale then sets z to 0, so the
        // explosion happens once per phase.
        if (s.x == 1 && s.y == 1 && s.z == 1) {
            Explosion_Force_Script::Explosion2D(transform()->position(), 2000, 12, BlastMask);
            for (size_t i = 0; i < blink; ++i)
                if (MyBodySprites[i]) MyBodySprites[i]->color = WORLD::EnemyColor;
        }
        SmoothScale(MyBody, {6.3f, 6.3f}, AnimVector2[3], 0.01f);
    } else {
        SmoothScale(MyBody, {1, 1}, AnimVector2[3], 0.4f);
        // Runs once, since the core is inactive afterwards. Its small scale is the start from
        // which TransformAnimTriangle grows it at the next opening.
        if (Transform* core = Part(3); core && core->gameObject()->activeSelf()) {
            core->gameObject()->SetActive(false);
            SetScaleXY(core, {0.1f, 0.1f});
        }
    }
}

void Boss_Script::SecondFireLazer(float animPos) {
    // An exact comparison is enough, because on a mode's first frame the time left equals the
    // length and progress() is 1 - 1.
    if (animPos == 0) {
        if (MyFireCenter) SetScaleXY(MyFireCenter, AnimVector2[2]);
        for (Lazer_Script* l : MyLazers)
            if (l) l->turn_on();
    }
    if (animPos >= 1)
        for (Lazer_Script* l : MyLazers)
            if (l) l->turn_off();
    // The centre glows up once the beams are ready.
    if (MyBodySprites.empty() || !MyBodySprites[0]) return;
    // The first laser stands for all of them; until it is ready the centre stays at alpha 0.3.
    const bool ready = !MyLazers.empty() && MyLazers[0] && MyLazers[0]->TimeToReady <= 0;
    const Color c = WORLD::AlphaBgColor(MyColor, ready ? 1.0f : 0.3f);
    if (Color::SqrDiff(MyBodySprites[0]->color, c) >= 1e-10f) MyBodySprites[0]->color = c;
}

void Boss_Script::SecondFireCube(float animPos) {
    if (animPos == 0)
        for (Lazer_Script* l : MyLazers)
            if (l) l->turn_on();
    if (animPos >= 1)
        for (Lazer_Script* l : MyLazers)
            if (l) l->turn_off();
}

// Parts that share one smoothing state move as one: the first is smoothed
// and the others take its value.

void Boss_Script::TransformAnimTriangle(bool direction) {
    const float dt = Time::deltaTime();
    const float target = direction ? AnimFloatPos[1] : AnimFloatPos[0];
    if (Transform* p0 = Part(0)) {
        const float x = Smoothing::SmoothDamp(p0->localPosition().x, target, AnimFloatPos[2], 0.3f, dt);
        for (size_t i = 0; i < 3; ++i)
            if (Transform* p = Part(i)) p->SetLocalPosition({x, 0, 0});
        // The patch appears when the parts come within 0.05 of the open place, so at about x =
        // 0.8, and goes on the first closing frame.
        if (direction && std::fabs(x - AnimFloatPos[1]) < 0.05f) Show(MyPatch, true);
    }
    if (!direction) Show(MyPatch, false);
    // Aims at the rest size in both directions: firing stopped with mode 0 and may have left the
    // centre partly sprung.
    if (MyFireCenter) SmoothScale(MyFireCenter, AnimVector2[0], AnimVector2[2], 0.3f);
    if (direction)
        if (Transform* core = Part(3)) {
            Show(core->gameObject(), true);
            SmoothScale(core, {1, 1}, AnimVector2[3], 0.15f);
        }
}

void Boss_Script::TransformAnimLazer(bool direction) {
    const float dt = Time::deltaTime();
    const float target = direction ? AnimFloatPos[1] : AnimFloatPos[0];
    if (Transform* p0 = Part(0)) {
        const float y = Smoothing::SmoothDamp(p0->localPosition().y, target, AnimFloatPos[2], 0.5f, dt);
        for (size_t i = 0; i < 6; ++i)
            if (Transform* p = Part(i)) p->SetLocalPosition({0.47f, y, 0});
    }
    // The centre narrows to 0.7 while opening; SecondFireLazer then jumps it to 1.15, and closing
    // brings it back to its rest size.
    if (MyFireCenter) SmoothScale(MyFireCenter, direction ? AnimVector2[1] : AnimVector2[0], AnimVector2[3],
                                  direction ? 1.0f : 0.5f);
}

void Boss_Script::TransformAnimBlackHole(bool direction) {
    const float dt = Time::deltaTime();
    const bool patchShown = MyPatch && MyPatch->activeSelf();
    if (Transform* p0 = Part(0)) {
        const Vector2 target = direction ? AnimVector2[1] : AnimVector2[0];
        const Vector2 q = Smoothing::SmoothDamp(p0->localPosition().xy(), target, AnimVector2[2], 0.5f, dt);
        for (size_t i = 0; i < 6; ++i)
            if (Transform* p = Part(i)) p->SetLocalPosition({q.x, q.y, 0});
        // The patch is visible only when closed, and the speed changes only together with it. If
        // closing does not get within 0.01 in time, neither changes, and the next opening does not
        // double the speed again. The usual course is 1750, 3500, 1750.
        if (!direction && std::fabs(q.y - AnimVector2[0].y) < 0.01f && MyPatch && !patchShown) {
            Show(MyPatch, true);
            RotSpeed /= 2;
        }
    }
    // Open, it spins twice as fast.
    if (direction && patchShown) {
        Show(MyPatch, false);
        RotSpeed *= 2;
    }
}

void Boss_Script::TransformAnimCube(bool direction) {
    const float dt = Time::deltaTime();
    const size_t d = direction ? 1 : 0;
    for (size_t k = 0; k < 4; ++k) {
        Transform* first = Part(k);
        if (!first) continue;
        const Vector2 q =
            Smoothing::SmoothDamp(first->localPosition().xy(), AnimVector2[4 * d + k], AnimVector2[8 + k], 0.5f, dt);
        // Parts 0 to 35 are nine groups of four, one part per side: side 2 moves parts 2, 6, 10
        // and so on up to 34. The outer parts begin at 37.
        for (size_t g = 0; g < 9; ++g)
            if (Transform* p = Part(4 * g + k)) p->SetLocalPosition({q.x, q.y, 0});
    }
    for (size_t j = 0; j < 8; ++j)
        if (Transform* p = Part(37 + j)) {
            const Vector2 q =
                Smoothing::SmoothDamp(p->localPosition().xy(), AnimVector2[12 + 8 * d + j], AnimVector2[28 + j], 0.5f, dt);
            p->SetLocalPosition({q.x, q.y, 0});
        }
    Collider2D* core = MyColliders.empty() ? nullptr : MyColliders[0];
    const bool patchShown = MyPatch && MyPatch->activeSelf();
    // The core's collider is on exactly while the patch is off; switching both on the patch's
    // change makes each a single step instead of a per-frame one.
    if (direction && patchShown) {
        Show(MyPatch, false);
        if (core) core->SetEnabled(true);
    } else if (!direction && !patchShown && MyPatch) {
        // Part 0 closes at x = 0.5, so it serves as the sign that the whole cube is shut.
        if (Transform* p0 = Part(0); p0 && std::fabs(p0->localPosition().x - 0.5f) < 0.005f) {
            Show(MyPatch, true);
            if (core) core->SetEnabled(false);
        }
    }
}

void Boss_Script::ShowMe() {
    FarCry_Boss* marker = Far_Cry.get();
    // Split screen has no one edge to point from: the clock stops.
    if (!marker || WORLD::MyCamerasTransform.size() != 1 || !WORLD::MyCamerasTransform[0]) return;
    // If the boss is too near when the time runs out, the clock just goes on below zero, and the
    // marker comes at the first staggered check that finds it outside WorldRadius.
    if (ShowMeTime < 0 && InfrequentlyCheck(15)) {
        const Vector2 cam = WORLD::MyCamerasTransform[0]->position().xy();
        const Vector2 offset = transform()->position().xy() - cam;
        if (offset.sqrMagnitude() >= static_cast<float>(WORLD::WorldRadius * WORLD::WorldRadius)) {
            // The window may have been resized since the boss was prepared.
            ScreenHeight = WORLD::WScreenHeight;
            ScreenWidth = WORLD::WScreenWidth;
            const float r = marker->MyRadius;
            marker->SetMe(cam + CutThisByBorders(offset, ScreenWidth / 2 + r / 2, ScreenHeight / 2 + r));
            ShowMeTime = maxshowMeTime + static_cast<float>(WORLD::RandRange(0, 5));
            return;
        }
    }
    ShowMeTime -= Time::deltaTime();
}

// Shortens the offset to fit the box while keeping its direction; one that already fits comes back
// unchanged. For (30, 10) with limits 8 and 5: y is cut to 5, which gives x = 15, x is cut to 8,
// and y follows as 10 / 30 * 8, about 2.67.
Vector2 Boss_Script::CutThisByBorders(Vector2 dxdy, float maxdx, float maxdy) {
    const float dx = dxdy.x, dy = dxdy.y;
    // Straight along an axis the general formula divides by zero.
    if (dy == 0) return {Mathf::Clamp(dx, -maxdx, maxdx), 0};
    if (dx == 0) return {0, Mathf::Clamp(dy, -maxdy, maxdy)};
    const float y1 = Mathf::Clamp(dy, -maxdy, maxdy);
    const float x1 = dx / dy * y1;
    const float x2 = dx < 0 ? std::max(x1, -maxdx) : std::min(x1, maxdx);
    return {x2, dy / dx * x2};
}

// ---- freeze and defeat -------------------------------------------------------------

void Boss_Script::SetBossTags(const char* tag) {
    gameObject()->tag = tag;
    for (Collider2D* c : MyBodyColliders)
        if (c) c->gameObject()->tag = tag;
}

void Boss_Script::MakeMeWall() {
    // Also ends the round trip through the lasers: when one hands the freeze back to its owner,
    // the second call returns here.
    if (ImaWall || Defeated) return;
    MyColor = WORLD::WallsColor;
    ChangeMyBodySpritesColor();
    if (MyRigidbody) {
        MyRigidbody->SetMass(MassInWhall);
        MyRigidbody->SetVelocity({});
        MyRigidbody->SetAngularVelocity(0);
    }
    SetBossTags("Wall");
    // Before the lasers: a laser passes a freeze on to its owner, which must
    // find itself frozen already.
    ImaWall = true;
    for (Lazer_Script* l : MyLazers)
        if (l) l->MakeMeWall();
}

void Boss_Script::MakeMeNorm() {
    if (MyRigidbody) MyRigidbody->SetMass(MassNorm);
    MyColor = WORLD::EnemyColor;
    ChangeMyBodySpritesColor();
    SetBossTags("Enemy");
    // Refilled on thawing, so the next freeze, which does not set the time itself, starts with its
    // full length.
    TimeInWall = FreezeSeconds;
    ImaWall = false;
    for (Lazer_Script* l : MyLazers)
        if (l) l->MakeMeNorm();
}

void Boss_Script::OnCollisionEnter2D(const Collision2D& c) {
    // Only a frozen boss can be hit this way; while it moves, touching enemies has no effect here.
    if (!ImaWall || Defeated || !c.gameObject || !c.gameObject->CompareTag("Enemy")) return;
    if (CheckDistToCamera(1)) return;
    HitBySomething();
}

void Boss_Script::StartRemove() {
    if (Defeated) return;
    // Set before anything is awarded, so points, statistics and the defeat count are given once.
    Defeated = true;
    for (SpriteRenderer* s : MyOddsSprites) s->color = MyColor;
    for (Transform* group : MyOdds) {
        if (!group) continue;
        // The debris must leave the boss before Destroy, which takes the children with it. It is
        // also active before the blast below, so the blast can find it.
        group->SetParent(nullptr, true);
        group->gameObject()->SetActive(true);
    }
    Explosion_Force_Script::Explosion2D(transform()->position(), 2500, 5, BlastMask);
    const int type = static_cast<int>(TypeOfBoss);
    Points_Manager::BOSSPoints_Add(type);
    Stats_Manager::Add("BossD");
    Analytics::CustomEvent("BossDefeated", {{"BossDefeated", type}});
    WORLD::BossDefeated = true;
    if (WORLD* w = WORLD::instance) {
        ++w->BossesDefeated;
        // The world must not reach for a destroyed boss.
        if (type < static_cast<int>(w->Bosses.size()) && w->Bosses[static_cast<size_t>(type)] == gameObject())
            w->Bosses[static_cast<size_t>(type)] = nullptr;
    }
    Destroy(gameObject());
}
