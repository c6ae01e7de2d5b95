#include "interiors/Basic_Wall.h"

#include <cmath>

#include "interiors/InteriorPool.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Joints.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "progress/Points_Manager.h"
#include "world/WORLD.h"

void Basic_Wall::WakeUp(Vector3 position, float rotation, int size, int makeItEnemy) {
    if (!MyRigidbody) {
        FindMyTransformAndOthers();
        Sleep();
    }
    ResetBasicObjectsValues();
    ResetMyTransformAndOthers({position.x, position.y}, rotation);
    MyColor = WORLD::WallsColor;
    TagAll("Wall");

    const int level = Points_Manager::SkillPointLevel;
    switch (TypeOfInterior) {
        case InteriorType::Wall:
            // On a chance wake the draw must fall below the skill level, so level 20 makes about
            // one wall in five harmful; below level 4 none turn.
            if (makeItEnemy == 1 || (makeItEnemy == -1 && level >= 4 && WORLD::RandRange(0, 100) < level)) MakeMeEnemy();
            // Sizes 1, 2 and 3 give length factors 0.5, 0.75 and 1; smaller values leave the scale
            // alone.
            if (size >= 1) transform()->SetLocalScale({1, 0.25f * static_cast<float>(size) + 0.25f, 1});
            break;
        case InteriorType::HexaChest:
            FillChest();
            break;
        case InteriorType::Tri_Wind: {
            if (makeItEnemy == 1 || (makeItEnemy == -1 && WORLD::RandRange(0, 100) < level)) MakeMeEnemy();
            // Setting the scale in both cases also undoes the shortened blades of an earlier wake.
            const float a = (size == 3 && level > 10) ? 0.75f : 1.0f;
            for (Collider2D* c : MyColliders)
                if (c) c->transform()->SetLocalScale({1, a, 1});
            break;
        }
        case InteriorType::Carabiner:
            if (makeItEnemy == 1 || (makeItEnemy == -1 && WORLD::RandRange(0, 100) < level)) MakeMeEnemy();
            MaybeHoldPickup(WORLD::RandRange(0, 100), makeItEnemy);
            break;
        case InteriorType::TF_petal:
            // Loose until a flower pins it; a petal never keeps an earlier flower.
            if (auto* hinge = GetComponent<HingeJoint2D>()) {
                hinge->SetEnabled(false);
                hinge->connectedBody = nullptr;
            }
            if (makeItEnemy == 1) MakeMeEnemy();
            break;
        case InteriorType::RCover_element:
            if (makeItEnemy == 1) MakeMeEnemy();
            break;
        default:
            break;
    }

    ChangeMyBodySpritesColor();
    gameObject()->SetActive(true);

    // Only the set-up of the first run after the main menu places pieces with
    // this flag on: they pop up in a wave spreading from the arena centre.
    AppearedAnim = WORLD::IsFirstStart;
    // Runs after the switch because MyScale has to hold the final size before the piece is shrunk
    // to nothing. The pause grows with the squared distance: 10 units out gives 100 / 200 = 0.5,
    // 20 units gives 2.
    if (AppearedAnim) {
        Transform* t = transform();
        const Vector3 s = t->localScale();
        MyScale = {s.x, s.y};
        PauseToAppearedAnim = t->position().sqrMagnitude() / 200.0f;
        t->SetLocalScale({0, 0, 0});
    }
}

void Basic_Wall::FillChest() {
    const int n = WORLD::RandRange(3, 5);
    int powerUps = 0;
    const Vector2 at = transform()->position().xy();
    for (int i = 0; i < n; ++i) {
        const Vector2 offset{WORLD::RandRange(-0.12f, 0.12f), WORLD::RandRange(-0.12f, 0.12f)};
        // A chest of five stops at two power-ups, so at least three of its pickups are health;
        // chests of three or four have no such cap.
        const bool health = WORLD::RandRange(0, 1) == 1 || (n == 5 && powerUps >= 2);
        if (!health) ++powerUps;
        if (!WORLD::instance) continue;
        if (health)
            WORLD::instance->CreateHealth(1, at + offset, true);
        else
            WORLD::instance->CreatePoweUp(1, at + offset, true);
    }
}

void Basic_Wall::MaybeHoldPickup(int chance, int makeItEnemy) {
    // A forced enemy skips the chance test; otherwise only a chance above 75 passes, about one
    // wake in four.
    if (makeItEnemy != 1 && chance <= 75) return;
    const bool powerUp = WORLD::RandRange(0, 100) > 50;
    if (!WORLD::instance) return;
    const Vector2 at = transform()->position().xy();
    if (powerUp)
        WORLD::instance->CreatePoweUp(1, at, false);
    else
        WORLD::instance->CreateHealth(1, at, false);
}

void Basic_Wall::Sleep() {
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

// Colliders may sit on child objects, and contacts are judged by tag, so tagging the root alone
// would leave those parts in their old state.
void Basic_Wall::TagAll(const char* tag) {
    if (!CompareTag(tag)) gameObject()->tag = tag;
    for (Collider2D* c : MyColliders)
        if (c) c->gameObject()->tag = tag;
}

// Sets only the colour value; WakeUp paints the sprites afterwards, whereas MakeMeWall repaints
// them itself.
void Basic_Wall::MakeMeEnemy() {
    MyColor = WORLD::EnemyColor;
    TagAll("Enemy");
}

void Basic_Wall::MakeMeWall() {
    if (CompareTag("Wall")) return;
    MyColor = WORLD::WallsColor;
    TagAll("Wall");
    ChangeMyBodySpritesColor();
}

void Basic_Wall::MyUpdate() {
    ManageInvincible(false);
    DoWallsThings();
}

void Basic_Wall::DoWallsThings() {
    // Most frames no staggered check is due and the object neither goes,
    // turns nor grows: nothing to do, and the rest stays out of line. Both
    // checks fall on multiples of 5, so four frames in five one test answers
    // for the two.
    const int phase = Phase();
    const bool checkDue = Due(phase, 5) && (Due(phase, 15) || Due(phase, 20));
    if (!checkDue && !RemoveAlreadyStart && RotationSpeed == 0 && !AppearedAnim) return;
    DoDueWallsThings();
}

void Basic_Wall::DoDueWallsThings() {
    // The staggered checks read the cycle once: nothing between them moves it.
    const int phase = Phase();
    const bool due15 = Due(phase, 15), due20 = Due(phase, 20);
    // Frozen enemies are walls only while someone sees them.
    if (due15 && IsFrozenEnemyForm(TypeOfInterior) && !CheckVisible()) {
        InteriorPool::ReturnObject(this);
        return;
    }
    if ((due20 && FarFromEveryCamera()) || StartRemove()) {
        InteriorPool::ReturnObject(this);
        return;
    }
    if (!(due15 && CheckDistToCameraNoInfrequentlyCheck(1))) {
        if (RotationSpeed != 0) {
            Transform* t = transform();
            t->SetRotation(t->rotation() + Time::unscaledDeltaTime() * static_cast<float>(RotationSpeed));
        }
    } else if (MyRigidbody && MyRigidbody->IsAwake()) {
        // Nobody is near enough to touch it: stop simulating it.
        MyRigidbody->Sleep();
    }
    DoAppearedAnim();
}

void Basic_Wall::OnCollisionEnter2D(const Collision2D& c) {
    if (c.gameObject && c.gameObject->CompareTag("Enemy") && CheckVisible()) HitBySomething();
}

void Basic_Wall::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    if (other->CompareTag("Lava")) {
        // Lava takes a wall whatever lives it has left.
        HitBySomething();
        RemoveAlreadyStart = true;
    } else if (other->CompareTag("Enemy") && CheckVisible()) {
        HitBySomething();
    }
}

// Counterclockwise for positive z: (2, 0) about (1, 0) by 90 degrees has dx = 1, dy = 0 and lands
// on (1, 1). The point's own z is kept.
Vector3 Basic_Wall::RotatePointAroundPivot(Vector3 point, Vector3 pivot, Vector3 angles) {
    const float a = angles.z * Mathf::Deg2Rad;
    const float dx = point.x - pivot.x, dy = point.y - pivot.y;
    const float c = std::cos(a), s = std::sin(a);
    return {pivot.x + dx * c - dy * s, pivot.y + dx * s + dy * c, point.z};
}
