/*
 * Runs a pickup from its first push to its collection. Start fixes the kind on offer and shoves
 * the pickup toward the nearest player, FixedUpdate keeps steering it, and Update handles the
 * marker frame and the changing kind. Both contact callbacks lead to IDoMyBest, which lets the
 * ball accept or refuse before the pickup is used up.
 */
#include "powerups/PowerUp_Health_Script.h"

#include <algorithm>

#include "ingame_ui/TargetFrame_anim_Script.h"
#include "objects/PlayerScript.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "progress/Points_Manager.h"
#include "world/WORLD.h"

void PowerUp_Health_Script::SetRandomShowMyPosTime() { ShowMyPosTime = WORLD::RandRange(0.0f, 1.0f); }

// The kind's number is the index into Icons, so the order of that list must follow the enum. Empty
// entries are skipped, and SetActive is called only on an icon whose state has to change.
void PowerUp_Health_Script::ShowMyIcon() {
    const size_t shown = static_cast<size_t>(TypeOfPowerUp);
    for (size_t i = 0; i < Icons.size(); ++i) {
        GameObject* icon = Icons[i];
        if (!icon) continue;
        if (i == shown) {
            if (!icon->activeSelf()) icon->SetActive(true);
        } else if (icon->activeSelf()) {
            icon->SetActive(false);
        }
    }
}

void PowerUp_Health_Script::Start() {
    FindMyTransformAndOthers();
    // A larger factor means a shorter look-ahead: 4 predicts a quarter of a second of drift, 10 a
    // tenth.
    PredictionFactor = WORLD::RandRange(4.0f, 15.0f);
    // IsPowerUP has to be set before Start runs, or the pickup gets neither a drawn kind nor an
    // icon.
    if (IsPowerUP) {
        // The count of discovered kinds is also the index of the next undiscovered one: with 3
        // discovered the limit is 3, and a skill level of 2 lowers it to 2. The cap keeps it
        // inside the enum when all six are known.
        MaxPU = std::min(PowerUp_Manager::PowerUpsAvailable, PowerUp_Manager::MaxPowerUpsAvailable - 1);
        MaxPU = std::max(std::min(Points_Manager::SkillPointLevel, MaxPU), 0);
        TypeOfPowerUp = static_cast<PowerUp_Manager::PowerUPType>(WORLD::RandRange(0, MaxPU));
        if (MaxPU >= 4 && WORLD::RandRange(0, 100) >= 91) RandomPU = true;
        transform()->SetRotation(static_cast<float>(WORLD::RandRange(0, 180)));
        if (WORLD::RandRange(0, 1) == 0 && MyRigidbody)
            MyRigidbody->AddTorque(static_cast<float>(WORLD::RandRange(-4, 4)));
        // A changing pickup gets its first icon from Update, once it is visible.
        if (!RandomPU) ShowMyIcon();
    }
    if (WORLD* w = WORLD::instance) {
        if (Transform* near = w->GetNearestPlayerTransform(transform()->position().xy())) {
            const Vector2 d = near->position().xy() - transform()->position().xy();
            if (d.magnitude() > 1e-5f && MyRigidbody) MyRigidbody->AddForce(d.normalized() * PullForce);
        }
    }
}

bool PowerUp_Health_Script::OnScreen() const {
    if (WORLD::TotalPlayers > 1) return CheckVisibleByPos();
    // The single-player test needs the first camera and leaves a margin of 1% at each edge of the
    // view, so a pickup just touching the border does not count yet.
    if (WORLD::MyCameras.empty() || !WORLD::MyCameras[0]) return false;
    const Vector3 v = WORLD::MyCameras[0]->WorldToViewportPoint(transform()->position());
    return v.x > 0.01f && v.x < 0.99f && v.y > 0.01f && v.y < 0.99f;
}

void PowerUp_Health_Script::Update() {
    const float dt = Time::deltaTime();
    if (!ShowMyPos && OnScreen()) {
        // The delay runs down only while the pickup is on screen. ShowMyPos is set even when there
        // is no frame template, which ends the check for good.
        if (ShowMyPosTime < 0) {
            if (MyTargetFrame_anim) {
                GameObject* f = Instantiate(MyTargetFrame_anim, transform()->position());
                if (auto* frame = f->GetComponent<TargetFrame_anim_Script>()) {
                    frame->MyTarget = transform();
                    frame->SetColor(IsPowerUP ? WORLD::PowerUpColor : WORLD::PlayerColor);
                }
            }
            ShowMyPos = true;
        } else {
            ShowMyPosTime -= dt;
        }
    }
    if (RandomPU) {
        TimeToChangeRandomPU -= dt;
        if (TimeToChangeRandomPU < 0) {
            if (CheckVisible()) {
                const PowerUp_Manager::PowerUPType was = TypeOfPowerUp;
                // Tries up to five draws for a kind other than the present one; the bound keeps an
                // unlucky run from looping on.
                for (int k = 0; k < 5; ++k) {
                    TypeOfPowerUp = static_cast<PowerUp_Manager::PowerUPType>(WORLD::RandRange(0, MaxPU));
                    if (TypeOfPowerUp != was) break;
                }
                ShowMyIcon();
            }
            // Restarted off screen too, so visibility is tested again only after another 0.15
            // seconds.
            TimeToChangeRandomPU = 0.15f;
        }
    }
}

void PowerUp_Health_Script::FixedUpdate() {
    if (WORLD::IsPause) return;
    if (CheckDistToCamera()) Destroy(gameObject());
    WORLD* w = WORLD::instance;
    // After game over the steering stops, but the distance check above still removes strays.
    if (WORLD::IsGameOver || !w || !MyRigidbody) return;
    Transform* near = w->GetNearestPlayerTransform(transform()->position().xy());
    if (!near) return;
    // Aims a little behind where its own drift would carry it, so it curves in.
    const Vector2 aim =
        near->position().xy() - (transform()->position().xy() + MyRigidbody->velocity() * (1.0f / PredictionFactor));
    // The length is found once: past the guard, aim / length is aim.normalized().
    const float length = aim.magnitude();
    if (length > 1e-5f) MyRigidbody->AddForce(aim / length * SteerForce);
}

void PowerUp_Health_Script::IDoMyBest(PlayerScript* playerS) {
    // The trigger and the body may both touch the ball in one step.
    if (!playerS || Taken) return;
    // A clone that is off screen cannot collect, and the pickup stays available to others.
    if (playerS->Clone && !playerS->CheckVisible()) return;
    const bool used = IsPowerUP ? playerS->PowerUp(TypeOfPowerUp, transform()->position().xy()) : playerS->Healing();
    // A refusal leaves Taken unset, so a later contact can try again.
    if (!used) return;
    Taken = true;
    // Slot 0 counts health pickups, slot 1 power-ups.
    if (WORLD::instance) ++WORLD::instance->PickupsTaken[IsPowerUP ? 1 : 0];
    Destroy(gameObject());
}

void PowerUp_Health_Script::OnCollisionEnter2D(const Collision2D& c) {
    if (c.gameObject && c.gameObject->CompareTag("Player")) IDoMyBest(c.gameObject->GetComponent<PlayerScript>());
}

void PowerUp_Health_Script::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    if (other->CompareTag("Lava")) {
        // Lava removes the pickup without counting it as taken.
        Destroy(gameObject());
    } else if (other->gameObject()->CompareTag("Player")) {
        IDoMyBest(other->gameObject()->GetComponent<PlayerScript>());
    }
}
