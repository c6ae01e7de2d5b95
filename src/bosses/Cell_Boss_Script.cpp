/*
 * Steers a boss by moving the target of its joint rather than its body. OnEnable does the one-time
 * setup and picks a first player at random; after that Update lets DoBossThings decide whether
 * DoUniqueThingsToMe may act. That method looks for nearby players, counts down to the next switch
 * of Brake and calls UpdateTarget, which turns MyTarget and Brake into a new joint target.
 */
#include "bosses/Cell_Boss_Script.h"

#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Joints.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "world/WORLD.h"

void Cell_Boss_Script::OnEnable() {
    const bool first = !prepared();
    Boss_Script::OnEnable();
    if (!first) return;
    const int i = WORLD::RandRange(0, WORLD::TotalPlayers - 1);
    const WORLD* w = WORLD::instance;
    // A missing world, an index outside the list or an empty slot sets DoNothing instead, and
    // Update then returns at once.
    if (w && i >= 0 && i < static_cast<int>(w->Players.size()) && w->Players[static_cast<size_t>(i)])
        MyTarget = w->Players[static_cast<size_t>(i)];
    else
        DoNothing = true;
    MassNorm = 500;
    MassInWhall = 1000;
    RotSpeed = 60;
    DoRotate = true;
    if (MyRigidbody) MyRigidbody->SetMass(MassNorm);
}

void Cell_Boss_Script::Update() {
    if (DoNothing || WORLD::IsPause || defeated()) return;
    if (DoBossThings())
        DoUniqueThingsToMe();
    else if (imaWall() && MyTargetJoint2D && MyTargetJoint2D->enabled())
        MyTargetJoint2D->SetEnabled(false);  // a frozen cell stops pulling
}

void Cell_Boss_Script::DoUniqueThingsToMe() {
    if (InfrequentlyCheck(25)) {
        // Only the first three found are candidates.
        std::vector<Collider2D*> hits = Physics2D::Get().OverlapCircleAll(transform()->position().xy(), Radius, LayerMask);
        if (hits.size() > 3) hits.resize(3);
        if (!hits.empty()) {
            // A hit in range ends a brake early and restarts the countdown.
            Brake = false;
            TimeToBrake = static_cast<float>(WORLD::RandRange(5, 10));
            const size_t k = hits.size() == 1 ? 0 : static_cast<size_t>(WORLD::RandRange(0, static_cast<int>(hits.size()) - 1));
            MyTarget = hits[k]->transform();
            UpdateTarget();
        }
    }
    if (InfrequentlyCheck(45)) UpdateTarget();
    TimeToBrake -= Time::deltaTime();
    if (TimeToBrake < 0) {
        Brake = !Brake;
        TimeToBrake = static_cast<float>(WORLD::RandRange(5, 10));
    }
}

void Cell_Boss_Script::UpdateTarget() {
    if (!MyTargetJoint2D) return;
    const Transform* target = MyTarget.get();
    if (!WORLD::IsGameOver && !Brake && target) MyTargetJoint2D->SetTarget(target->position().xy());
    if (!MyTargetJoint2D->enabled()) MyTargetJoint2D->SetEnabled(true);
    // The offset is added to the joint's own target: in a chase that is the position just set,
    // during a brake the previous point, so successive offsets add up.
    MyTargetJoint2D->SetTarget(MyTargetJoint2D->target() + Vector2{WORLD::RandRange(-2.0f, 2.0f), WORLD::RandRange(-2.0f, 2.0f)});
}
