/*
 * Wakes a centre body, hinges up to six pooled petals round it and later decides when the whole
 * flower goes back. The petals move on their own joints; the flower only keeps a list of them,
 * which each check first cleans of petals it no longer holds. Whatever remains is then counted, so
 * the decision and the returns touch its own petals only.
 */
#include "interiors/Tri_Flower_script.h"

#include <algorithm>

#include "interiors/InteriorPool.h"
#include "platform/physics/Joints.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "progress/Points_Manager.h"
#include "world/WORLD.h"

void Tri_Flower_script::WakeUp(Vector3 position, float rotation, int size, int makeItEnemy) {
    (void)rotation;
    (void)size;
    (void)makeItEnemy;
    if (!MyTransform) FindMyTransformAndOthers();
    // Lives, tags and colour stay those of the template.
    ResetMyTransformAndOthers(position.xy(), 0);
    MyPetals.clear();
    gameObject()->SetActive(true);

    const float r = WORLD::RandRange(0.75f, 0.85f);
    // Drawn once before the loop so all petals agree. The limit is 0 at level 8, which no draw is
    // below, 1 at level 9 and 12 at level 18.
    const bool harmful = WORLD::RandRange(0, 100) < HarmfulBelow(Points_Manager::SkillPointLevel);
    const float a0 = WORLD::RandRange(0.0f, 60.0f);
    for (int i = 0; i < 6; ++i) {
        const float a = a0 + 60.0f * static_cast<float>(i);
        const Vector3 at = RotatePointAroundPivot({position.x + r, position.y - 0.0465f, position.z}, position, {0, 0, a});
        Basic_Wall* petal = InteriorPool::Get(InteriorType::TF_petal, at, a + 60.0f, 0, harmful ? 1 : 0);
        // An exhausted pool leaves a gap; the other petals keep their places.
        if (!petal) continue;
        if (auto* hinge = petal->GetComponent<HingeJoint2D>()) {
            // Pinned where it now is: the anchor's world point, seen from the centre.
            const Vector3 pin = petal->transform()->TransformPoint({hinge->anchor.x, hinge->anchor.y, 0});
            hinge->connectedBody = MyRigidbody;
            // The joint reads both bodies' angles when it is made: bring them
            // to where the transforms were just put.
            if (MyRigidbody) MyRigidbody->SyncFromTransform(true);
            if (Rigidbody2D* rb = petal->rigidbody()) rb->SyncFromTransform(true);
            hinge->connectedAnchor = transform()->InverseTransformPoint(pin).xy();
            // Switching it off and on makes the joint anew with the body and anchor just set.
            hinge->SetEnabled(false);
            hinge->SetEnabled(true);
        }
        MyPetals.push_back(petal);
    }
}

bool Tri_Flower_script::Holds(const Basic_Wall* petal) const {
    if (!petal || !petal->gameObject()->activeSelf() || petal->MustBeReturnedToPool()) return false;
    const auto* hinge = petal->GetComponent<HingeJoint2D>();
    // The last test keeps a petal hinged to nothing from matching a flower without a body.
    return hinge && hinge->connectedBody == MyRigidbody && MyRigidbody;
}

void Tri_Flower_script::MyUpdate() {
    if (!InfrequentlyCheck(30)) return;
    MyPetals.erase(std::remove_if(MyPetals.begin(), MyPetals.end(), [this](const Basic_Wall* p) { return !Holds(p); }),
                   MyPetals.end());
    const int active = static_cast<int>(MyPetals.size());
    int visible = 0;
    for (const Basic_Wall* p : MyPetals)
        if (CheckVisibleByPos(p->transform()->position().xy())) ++visible;
    if (active == 0) {
        InteriorPool::ReturnObject(this);
        return;
    }
    // Two petals off screen dissolve, while three off screen or one in view keep the flower.
    if (visible > 0 || active > 2) return;
    for (Basic_Wall* p : MyPetals) InteriorPool::ReturnObject(p);
    MyPetals.clear();
    InteriorPool::ReturnObject(this);
}
