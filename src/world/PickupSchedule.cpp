// The schedules of health and power-up pickups and of player clones.
#include "ingame_ui/Arrows_Manager_Script.h"
#include "objects/ElementaryObject.h"
#include "objects/PlayerScript.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/GameObject.h"
#include "powerups/PowerUp_Health_Script.h"
#include "progress/Points_Manager.h"
#include "world/WORLD.h"

void WORLD::PlayersClonesManager() {
    if (IsPause || IsGameOver || !CanPlayerClone) return;
    // The wait ends only below zero, and it stands still during a pause or after the run is over.
    if (TimeToPlayerClone >= 0) {
        TimeToPlayerClone -= Time::deltaTime();
        return;
    }
    // About six times in ten a single clone appears, otherwise two or three.
    const int n = RandRange(0, 100) < 61 ? 1 : RandRange(2, 3);
    // 13.5 to 15 units from a player, where a mine would fit.
    for (int i = 0; i < n; ++i)
        if (CreateThisInterior(Basic_Wall::InteriorType::Mine, 1, 1, PlayerClone, false)) ++ClonesCreated;
    TimeToPlayerClone = static_cast<float>(RandRange(20, 120));
}

// Free means no enemy, wall or lava within 0.5 units and, in split screen, out of sight of the
// players.
bool WORLD::PickupPlaceIsFree(Vector2 pos) {
    if (TotalPlayers > 1 && ElementaryObject::CheckVisibleByPos(pos)) return false;
    return Physics2D::Get().OverlapCircle(pos, 0.5f, Mask({Layers::Enemy, Layers::Wall, Layers::Lava})) == nullptr;
}

// Each try overwrites pos, so after a false result it holds a rejected point and must not be used.
// The points come from GetEnemyStartPoint and therefore lie just beyond the screen edge, up to 100
// degrees to either side of the player's heading.
bool WORLD::FindPickupPlace(int pNum, Vector2& pos) const {
    const float heading = pNum >= 0 && pNum < static_cast<int>(PlayerAngle.size()) ? PlayerAngle[static_cast<size_t>(pNum)] : 0.0f;
    for (int tries = 0; tries < MaxPickupPlaceTries; ++tries) {
        pos = GetEnemyStartPoint(heading + RandRange(-100.0f, 100.0f), pNum).xy();
        if (PickupPlaceIsFree(pos)) return true;
    }
    return false;
}

// Takes a countdown and returns the one to keep, like ThrowThisEnemy. Passing 0 asks for a pickup
// right away.
float WORLD::PowerUpHealthManager(float timeToPowerUpHealth, PowerUpHealthType type) {
    if (IsGameOver || Tutorial || NoPowerUpHealth) return timeToPowerUpHealth;
    timeToPowerUpHealth -= Time::deltaTime();
    if (timeToPowerUpHealth >= 0) return timeToPowerUpHealth;
    const int pNum = ChoosePlayer();
    Vector2 pos;
    if (FindPickupPlace(pNum, pos)) {
        // Either is settled by an even draw, and only after a place was found.
        if (type == PowerUpHealthType::Either) type = RandRange(0, 1) == 0 ? PowerUpHealthType::PowerUp : PowerUpHealthType::Health;
        if (type == PowerUpHealthType::PowerUp)
            CreatePoweUp(pNum, pos, false);
        else
            CreateHealth(pNum, pos, false);
    } else {
        Debug::Log("PowerUpHealthManager: no free place beyond the screen edge; the pickup waits for the next turn");
    }
    // A new wait is drawn even when no place was free, so a failed turn is not repeated on the
    // next frame. For a player on the last life, once TotalTime is past 40, it is halved: the
    // shortest wait drops from 2.5 to 1.25 s.
    float next = RandRange(2.5f, MaxTimeToPowerUpHealth);
    const PlayerScript* p = pNum < static_cast<int>(PlayersS.size()) ? PlayersS[static_cast<size_t>(pNum)] : nullptr;
    if (Points_Manager::TotalTime > 40 && p && p->MyLives == 1) next *= 0.5f;
    return next;
}

namespace {
// Shared by both kinds of pickup. The kind is set on the script right after the object is made,
// and an arrow pointing to it is added if that player has an arrows manager.
void CreatePickup(WORLD& w, const Template& templ, bool isPowerUp, int pNum, Vector2 pos, bool randomShowtime) {
    if (!templ) {
        Debug::LogError(isPowerUp ? "CreatePoweUp: no power-up template" : "CreateHealth: no health template");
        return;
    }
    GameObject* g = Instantiate(templ, {pos.x, pos.y, 0});
    auto* p = g->GetComponent<PowerUp_Health_Script>();
    if (p) {
        p->IsPowerUP = isPowerUp;
        if (randomShowtime) p->SetRandomShowMyPosTime();
    }
    if (pNum >= 0 && pNum < static_cast<int>(w.ArrowsManager.size()) && w.ArrowsManager[static_cast<size_t>(pNum)])
        w.ArrowsManager[static_cast<size_t>(pNum)]->AddArrow(
            g->transform(), isPowerUp ? Arrows_Manager_Script::ArrowsType::PowerUp : Arrows_Manager_Script::ArrowsType::Health,
            pNum);
}
}  // namespace

void WORLD::CreateHealth(int pNum, Vector2 pos, bool random_showtime) {
    // Counts requests, so it rises even if no template is set and nothing is created.
    ++HealthAsked;
    CreatePickup(*this, Health, false, pNum, pos, random_showtime);
}

void WORLD::CreatePoweUp(int pNum, Vector2 pos, bool random_showtime) {
    ++PowerUpsAsked;
    CreatePickup(*this, PowerUp, true, pNum, pos, random_showtime);
}
