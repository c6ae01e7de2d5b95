/*
 * Decides when enemies are thrown, from where and at whom. EnemyManager keeps one countdown per
 * enemy kind and passes it through ThrowThisEnemy, which returns the value to store for the next
 * frame. When a countdown runs out, a player and a direction are drawn, GetEnemyStartPoint turns
 * the direction into a point just outside the screen, and the throw is made if that point is free.
 * The player-choosing and visibility helpers at the end also serve the other schedules of WORLD.
 */
#include <algorithm>
#include <cmath>

#include "audio/SoundLibrary.h"
#include "objects/EnemyPool.h"
#include "objects/ElementaryObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "progress/Points_Manager.h"
#include "world/WORLD.h"

bool WORLD::EnemyMineCondition() {
    // Any one of the three is enough, so a MaxTotalTime above 40 opens mines from the first second
    // of a run.
    return Points_Manager::RunSeconds() > 40 || Points_Manager::MaxTotalTime > 40 || Points_Manager::SkillPointLevel >= EnemyMineLevel;
}

bool WORLD::BombEnemyCondition() {
    return Points_Manager::RunSeconds() > 60 || Points_Manager::MaxTotalTime > 60 || Points_Manager::SkillPointLevel >= BombEnemyLevel;
}

void WORLD::EnemyManager() {
    if (NoEnemy || Tutorial || IsPause) return;
    const int L = Points_Manager::SkillPointLevel;
    const bool b = BombEnemyCondition();
    if (L <= 3 && Points_Manager::RunSeconds() < 40) {
        // Low levels start with a longer wait that falls to the target over the first 8 seconds (8
        // × 0.125 = 1). At level 1 the wait is 1.5 s above the target at the start, 0.75 s above
        // it after 4 s and equal to it from 8 s on.
        const float B = TargetTimeToBasicEnemy + static_cast<float>(4 - L) * 0.5f;
        const float c = Mathf::Clamp01(Points_Manager::RunSeconds() * 0.125f);
        TimeToBasicEnemy = B + (TargetTimeToBasicEnemy - B) * c;
    }
    // Returning here freezes the three countdowns below, so they resume where they stood.
    if (PauseMakingEnemies > 0) {
        PauseMakingEnemies -= Time::deltaTime();
        return;
    }
    BasicEnemyTime = ThrowThisEnemy(EnemyScript::EnemyType::Box, TimeToBasicEnemy, BasicEnemyTime, 2800);
    if (b) BombEnemyTime = ThrowThisEnemy(EnemyScript::EnemyType::Bomb, TimeToBombEnemy, BombEnemyTime, 5600);
    if (L >= RREnemyLevel) RREnemyTime = ThrowThisEnemy(EnemyScript::EnemyType::RR, TimeToRREnemy, RREnemyTime, 14000);
}

// Returns the new countdown and changes no member for it, so the caller must store the result.
// Once due, a fresh wait is drawn whether or not an enemy was thrown.
float WORLD::ThrowThisEnemy(EnemyScript::EnemyType typeOfEnemy, float timeToEnemy, float enemyTime, float force) {
    if (IsGameOver) return enemyTime;
    const float dt = Time::deltaTime();
    if (enemyTime > 0) return enemyTime - dt;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int c = ChoosePlayer();
        Transform* t = ChoosePlayerTransform();
        const int r = RandRange(0, 100);
        const float heading = c < static_cast<int>(PlayerAngle.size()) ? PlayerAngle[static_cast<size_t>(c)] : 0.0f;
        float angle;
        // About a fifth of the throws come from any side, three tenths from within 100 degrees of
        // the player's heading, and the remaining half from almost straight ahead.
        if (r < 20)
            angle = RandRange(-360.0f, 360.0f);
        else if (r < 50)
            angle = heading + RandRange(-100.0f, 100.0f);
        else
            angle = heading + RandRange(-10.0f, 10.0f);
        const Vector3 s = GetEnemyStartPoint(angle, c);
        if (!t) break;
        const Vector3 tp = t->position();
        const Vector2 d = (tp.xy() - s.xy()).normalized();
        if (CheckCanIThrowTheEnemy({s.x, s.y, tp.z})) {
            const int kind = static_cast<int>(typeOfEnemy);
            // Only a blocked start point is tried again. If the pool hands out nothing, the loop
            // ends as well and the next wait begins.
            if (EnemyPool::Get(kind, s.xy(), 0, d * force)) {
                ++Thrown[kind];
                // Heard from the side it comes in on.
                if (SoundLibrary::instance) SoundLibrary::instance->PlaySoundSimpleEnemy(s.xy());
            }
            break;
        }
    }
    // For a timeToEnemy of 2 the wait is 1 to 2 s. Players who are out of each other's sight get
    // half of that, so each still meets enough enemies.
    float n = RandRange(timeToEnemy * 0.5f, timeToEnemy);
    if (TotalPlayers > 1 && !DoesThePlayersSeeEacOther()) n *= 0.5f;
    return n - dt;
}

// Follows a ray from the screen centre at this angle to the screen edge and goes SBorder pixels
// beyond it. On an 800 × 400 screen 45 degrees gives x = 400 + 200 = 600, within the width, so the
// point lies above the top edge; 0 degrees gives a huge x and leaves through the right side.
Vector3 WORLD::GetEnemyStartPoint(float angle, int cameraNum) const {
    const double rad = static_cast<double>(angle) * 3.14159265358979323846 / 180.0;
    // Folds the angle into -180 to 180 degrees (450 becomes 90), because the sign of a picks top
    // or bottom below.
    const double a = std::atan2(std::sin(rad), std::cos(rad));
    const double W = Screen::width(), H = Screen::height();
    const double x = W / 2 - (H / 2) * std::tan(std::fabs(a) - 3.14159265358979323846 / 2);
    double px, py;
    if (x > W) {
        px = W + SBorder;
        py = H / 2 + (W / 2) * std::tan(a);
    } else if (x < 0) {
        px = -SBorder;
        py = H / 2 - (W / 2) * std::tan(a);
    } else {
        px = x;
        py = a > 0 ? H + SBorder : -SBorder;
    }
    const Camera* cam = cameraNum >= 0 && cameraNum < static_cast<int>(MyCameras.size()) ? MyCameras[static_cast<size_t>(cameraNum)] : nullptr;
    if (!cam) return {static_cast<float>(px), static_cast<float>(py), 0};
    return cam->ScreenToWorldPoint({static_cast<float>(px), static_cast<float>(py), 0});
}

bool WORLD::CheckCanIThrowTheEnemy(Vector3 position) {
    // In split screen a point outside one camera may still be in view of the other.
    if (TotalPlayers > 1 && ElementaryObject::CheckVisibleByPos(position.xy())) return false;
    return Physics2D::Get().OverlapCircle(position.xy(), 0.23f, Mask({Layers::Enemy, Layers::Wall})) == nullptr;
}

int WORLD::ChoosePlayer() const { return TotalPlayers <= 1 ? 0 : RandRange(0, TotalPlayers - 1); }

Transform* WORLD::ChoosePlayerTransform() const {
    if (Players.empty()) return nullptr;
    if (TotalPlayers <= 1) return Players[0];
    const int i = RandRange(0, std::min(TotalPlayers, static_cast<int>(Players.size())) - 1);
    return Players[static_cast<size_t>(i)];
}

Transform* WORLD::GetNearestPlayerTransform(Vector2 pos) const {
    if (Players.empty()) return nullptr;
    if (TotalPlayers <= 1) return Players[0];
    Transform* best = Players[0];
    // Distances of 10000 or more never win, so the first player is the answer when everyone is
    // that far away.
    float bestDist = 10000;
    for (int i = 0; i < TotalPlayers && i < static_cast<int>(Players.size()); ++i) {
        const float d = Vector2::Distance(Players[static_cast<size_t>(i)]->position().xy(), pos);
        if (d < bestDist) {
            bestDist = d;
            best = Players[static_cast<size_t>(i)];
        }
    }
    return best;
}

bool WORLD::DoesThePlayersSeeEacOther() const {
    const int n = std::min(TotalPlayers, static_cast<int>(Players.size()));
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            if (j >= static_cast<int>(MyCameras.size())) continue;
            // Each pair is tested once, the earlier player in the later player's camera. Viewport
            // coordinates between 0 and 1 mean on screen.
            const Vector3 v = MyCameras[static_cast<size_t>(j)]->WorldToViewportPoint(Players[static_cast<size_t>(i)]->position());
            if (v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1) return true;
        }
    return false;
}
