/*
 * Lays a curved row of pooled dots and runs the game of touching them in order. Waking the path
 * builds the tail and then the reward dots; each dot reports touches and lava to its master, which
 * alone decides whether to advance, pay out or dissolve. WaitFor is the shared progress: every dot
 * below it is hidden, every tail dot from it on is shown. Once ended_ is set, later reports from
 * dots are ignored until the next wake.
 */
#include "interiors/PPath_script.h"

#include <algorithm>
#include <cmath>

#include "interiors/InteriorPool.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "progress/Points_Manager.h"
#include "world/WORLD.h"

// ---- the path ------------------------------------------------------------------

void PPath_script::WakeUp(Vector3 position, float rotation, int size, int isEnemy) {
    (void)rotation;
    (void)size;
    (void)isEnemy;
    FindMyTransformAndOthersElementary();
    ResetBasicObjectsValues();
    WaitFor = 0;
    TimeToRevertTail = 0;
    ended_ = false;
    // At level 8 this is 6, so the draw starts at 3 and can reach 6; at level 4 it is 2, which is
    // used without a draw and gives two dots and no reward.
    const int m = std::min(6, Points_Manager::SkillPointLevel - 2);
    const int a = m < 3 ? m : WORLD::RandRange(3, m);
    // Below the path's level the draw can be 2 or less; a path still has a dot to touch.
    TotalElements = std::max(1, TailLength(a));
    MyTail.clear();
    MyHead.clear();
    transform()->SetPosition(position);

    const Vector2 p0 = position.xy();
    const Transform* player = WORLD::instance ? WORLD::instance->ChoosePlayerTransform() : nullptr;
    const Vector2 from = player ? p0 - player->position().xy() : Vector2{1, 0};
    // Placed right on the ball the way is undefined: any heading serves.
    float heading = from.sqrMagnitude() > 1e-12f ? std::atan2(from.y, from.x) : 0.0f;
    float turn = WORLD::RandRange(-0.5f, 0.5f);
    // About half of the tails of five or more dots get a clear bend to either side, 0.4 to 0.6
    // radians per dot, instead of a possibly almost straight line.
    if (TotalElements >= 5 && WORLD::RandRange(0, 100) <= 49) {
        const float t = WORLD::RandRange(0.4f, 0.6f);
        turn = WORLD::RandRange(0, 100) >= 50 ? t : -t;
    }
    Vector2 p = p0;
    auto step = [&] {
        p = p + Vector2{std::cos(heading), std::sin(heading)};
        heading += turn;
    };
    for (int n = 0; n < TotalElements; ++n) {
        // On failure the path has already gone back to the pool, so nothing more may be done with
        // it here.
        if (!CreateMyElement(p, n, false)) return;
        step();
    }
    // The same walk continues, so the reward dots follow the tail's curve: five tail dots give
    // three of them.
    for (int n = 0; n < TotalElements - 2; ++n) {
        if (!CreateMyElement(p, TotalElements, true)) return;
        step();
    }
}

bool PPath_script::CreateMyElement(Vector2 pos, int num, bool isHead) {
    Basic_Wall* w = InteriorPool::Get(InteriorType::PPath_element, {pos.x, pos.y, 0}, 0, 0, 0);
    auto* e = dynamic_cast<PPath_element_script*>(w);
    if (!e) {
        // An object of another type is in neither list, so RemoveAll would miss it; it goes back
        // separately.
        if (w) InteriorPool::ReturnObject(w);
        RemoveAll();
        return false;
    }
    e->SetFromMyMaster(this, num, isHead);
    (isHead ? MyHead : MyTail).push_back(e);
    return true;
}

void PPath_script::PlayerTouchMyElement(int eNum) {
    // Only the awaited dot counts: with WaitFor at 1, touching dot 2 changes nothing.
    if (ended_ || eNum != WaitFor || eNum < 0 || eNum >= static_cast<int>(MyTail.size())) return;
    WaitFor = eNum + 1;
    MyTail[static_cast<size_t>(eNum)]->HideMe();
    if (WaitFor >= TotalElements)
        CreateAward();
    else
        TimeToRevertTail = RevertSeconds;
}

void PPath_script::MyUpdate() {
    if (ended_) return;
    if (TimeToRevertTail > 0) {
        TimeToRevertTail -= Time::deltaTime();
        if (TimeToRevertTail <= 0 && WaitFor > 0) {
            // With dots 0 and 1 touched, WaitFor is 2; the first expiry shows dot 1 again and
            // restarts the timer, the second shows dot 0 and leaves the timer at 0.
            --WaitFor;
            if (WaitFor < static_cast<int>(MyTail.size())) MyTail[static_cast<size_t>(WaitFor)]->ShowMe();
            TimeToRevertTail = WaitFor > 0 ? RevertSeconds : 0;
        } else if (TimeToRevertTail <= 0) {
            TimeToRevertTail = 0;
        }
    }
    if (CheckDistToCamera() || StartRemove()) RemoveAll();
}

void PPath_script::LostElement(const PPath_element_script* e) {
    if (ended_ || !e || e->MyMaster != this) return;
    RemoveAll();
}

void PPath_script::CreateAward() {
    // Set before any dot is handled, so a report arriving meanwhile cannot end the path twice.
    ended_ = true;
    for (PPath_element_script* e : MyHead) {
        const Vector2 at = e->transform()->position().xy();
        if (WORLD::instance) {
            if (WORLD::RandRange(0, 100) > 50)
                WORLD::instance->CreatePoweUp(1, at, true);
            else
                WORLD::instance->CreateHealth(1, at, true);
        }
        InteriorPool::ReturnObject(e);
    }
    // The tail dots are all shrinking already; each goes back once small.
    for (PPath_element_script* e : MyTail) e->HouldBeRemoved = true;
    MyHead.clear();
    MyTail.clear();
    if (WORLD::instance) ++WORLD::instance->PathsCompleted;
    InteriorPool::ReturnObject(this);
}

void PPath_script::RemoveAll() {
    ended_ = true;
    for (PPath_element_script* e : MyHead) InteriorPool::ReturnObject(e);
    for (PPath_element_script* e : MyTail) InteriorPool::ReturnObject(e);
    MyHead.clear();
    MyTail.clear();
    InteriorPool::ReturnObject(this);
}

// ---- its dots ------------------------------------------------------------------

void PPath_element_script::WakeUp(Vector3 position, float rotation, int size, int makeItEnemy) {
    (void)size;
    (void)makeItEnemy;
    if (!MyRigidbody) {
        FindMyTransformAndOthers();
        Sleep();
    }
    // Must be cleared: the dot starts at scale 0, below the 0.1 limit, so a flag left from an
    // earlier life would send it back on its first update.
    HouldBeRemoved = false;
    // Until SetFromMyMaster gives it a path, a player's touch is ignored.
    MyMaster = nullptr;
    ResetBasicObjectsValues();
    ResetMyTransformAndOthers(position.xy(), rotation);
    MyColor = WORLD::ChangeAlpha(WORLD::WallsColor, 0.125f);
    TagAll("Wall");
    ChangeMyBodySpritesColor();
    gameObject()->SetActive(true);
    MyScale = {TailScale, TailScale};
    transform()->SetLocalScale({0, 0, 0});
}

void PPath_element_script::EnableColliders(bool on) {
    if (MyCollider) MyCollider->SetEnabled(on);
    for (Collider2D* c : MyColliders)
        if (c) c->SetEnabled(on);
}

void PPath_element_script::SetFromMyMaster(PPath_script* master, int num, bool isHead) {
    MyMaster = master;
    MyNum = num;
    IsHead = isHead;
    if (IsHead) EnableColliders(false);
    ShowMe();
}

void PPath_element_script::ShowMe() {
    AppearedAnim = true;
    const float s = IsHead ? HeadScale : TailScale;
    MyScale = {s, s};
    // Dots appear one after another along the line: dot 3 waits 3 / 15 = 0.2 s, and the reward
    // dots appear together after the tail.
    PauseToAppearedAnim = static_cast<float>(MyNum) / 15.0f;
    if (!IsHead) EnableColliders(true);
}

void PPath_element_script::HideMe() {
    AppearedAnim = true;
    MyScale = {0, 0};
    PauseToAppearedAnim = 0;
    // Switched off at once, not after shrinking, so the vanishing dot cannot be touched again.
    EnableColliders(false);
}

void PPath_element_script::MyUpdate() {
    if (HouldBeRemoved && transform()->localScale().x < 0.1f) {
        InteriorPool::ReturnObject(this);
        return;
    }
    DoAppearedAnim();
}

// Left empty so that the inherited collision response does not run for a dot.
void PPath_element_script::OnCollisionEnter2D(const Collision2D& c) { (void)c; }

void PPath_element_script::OnTriggerEnter2D(Collider2D* other) {
    if (!other || MustBeReturnedToPool()) return;
    if (other->CompareTag("Lava")) {
        HitBySomething();
        RemoveAlreadyStart = true;
        if (MyMaster) MyMaster->LostElement(this);
    } else if (other->CompareTag("Player") && MyMaster) {
        MyMaster->PlayerTouchMyElement(MyNum);
    }
}
