/*
 * Ends a run and lets the player back in. GameOver raises IsGameOver, which the schedules check
 * before doing anything. ReviveManager expects a call every frame: during play it runs the
 * cool-down, and after a game over it waits a short delay and then opens the revive menu. Revive
 * puts the players back, clears the flag and re-arms the delay for the next game over.
 */
#include "audio/SoundLibrary.h"
#include "ingame_ui/In_Game_Menu_Script.h"
#include "objects/PlayerScript.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "progress/Challenges_Manager.h"
#include "progress/Points_Manager.h"
#include "world/WORLD.h"

namespace {
// Level, run time and cool-down allow a revive (the run must not have been revived yet, too).
bool ReviveAllowed(float coolDown) {
    return Points_Manager::SkillPointLevel >= WORLD::ReviveLevel && coolDown < 0 &&
           Points_Manager::RunSeconds() > static_cast<float>(WORLD::TimeBeforeCanRevive);
}
}  // namespace

void WORLD::GameOver() {
    if (IsGameOver) return;
    const float dt = Time::deltaTime();
    // After the run ends MoveCam starts from the camera's own last place, so this kick is added
    // again every frame and acts as a step per frame. That is why the input is scaled by dt: the
    // camera glides on and slows down.
    for (size_t i = 0; i < Camhit.size() && i < static_cast<size_t>(TotalPlayers); ++i)
        Camhit[i] = {Input::GetAxis("HorizontalPL" + std::to_string(i + 1)) * dt,
                     Input::GetAxis("VerticalPL" + std::to_string(i + 1)) * dt, 0};
    // Ending within about 0.7 units of the start (0.7² is just under 0.5) switches Tutorial on,
    // which also makes the pickup calls below return at once.
    for (size_t i = 0; i < PlayerStartPos.size() && i < Players.size(); ++i) {
        const Vector3 d = Players[i]->position() - PlayerStartPos[i];
        if (d.x * d.x + d.y * d.y < 0.5f) Tutorial = true;
    }
    if (SoundLibrary::instance) SoundLibrary::instance->GoLowPass = true;
    ShowRevive = true;
    // A countdown of 0 falls below zero on the first subtraction, so both pickups are due
    // immediately. This must come before IsGameOver is set, since PowerUpHealthManager does
    // nothing after that. The returned waits are dropped, leaving the regular pickup countdown
    // untouched.
    if (ReviveAllowed(TimeForRevive) && !isPlayerRevive) {
        PowerUpHealthManager(0, PowerUpHealthType::Health);
        PowerUpHealthManager(0, PowerUpHealthType::PowerUp);
    }
    ShakeTime = 0.25f;
    IsGameOver = true;
    Challenges_Manager::CheckChallenges();
    if (In_Game_Menu_Script::instance) In_Game_Menu_Script::instance->ShowGameOverMenu();
}

void WORLD::ReviveManager() {
    if (!IsGameOver) {
        if (!IsPause) TimeForRevive -= Time::deltaTime();
        return;
    }
    if (!ReviveAllowed(TimeForRevive)) return;
    if (DelayBeforeRevive > 0) {
        DelayBeforeRevive -= Time::deltaTime();
    } else if (ShowRevive) {
        if (isPlayerRevive)
            TimeForRevive = ReviveCoolDown;
        else if (!IfLavaIsNear() && In_Game_Menu_Script::instance)
            In_Game_Menu_Script::instance->ShowReviveMenu();
        ShowRevive = false;
    }
}

void WORLD::Revive() {
    IsGameOver = false;
    if (SoundLibrary::instance) SoundLibrary::instance->GoLowPass = false;
    const uint32_t enemies = Mask({Layers::Enemy});
    for (size_t i = 0; i < PlayersS.size() && i < MyCamerasTransform.size(); ++i) {
        PlayerScript* p = PlayersS[i];
        if (!p) continue;
        Vector2 point = MyCamerasTransform[i]->position().xy();
        const Vector2 d = Vector2{RandRange(-1.0f, 1.0f), RandRange(-1.0f, 1.0f)}.normalized();
        // Walks away from the camera in steps of 0.25 until no enemy is within 0.35, at most 2.75
        // units; the eleventh point is used whatever is there.
        for (int k = 0; k < 11; ++k) {
            point += d * 0.25f;
            if (!Physics2D::Get().OverlapCircle(point, 0.35f, enemies)) break;
        }
        p->transform()->SetPosition({point.x, point.y, 0});
        p->Revive();
    }
    isPlayerRevive = true;
    ShakeTime = 0.25f;
    ShowRevive = true;
    DelayBeforeRevive = 0.4f;
}

bool WORLD::IfLavaIsNear() const {
    if (Players.empty()) return false;
    return Physics2D::Get().OverlapCircle(Players[0]->position().xy(), 5, Mask({Layers::Lava})) != nullptr;
}

void WORLD::ChallengesManager() {
    if (IsGameOver || Tutorial || IsPause) return;
    // The full check runs on every 30th frame, while the skip timer has to advance on each one.
    if (FrameCount % 30 == 0) Challenges_Manager::CheckChallenges();
    Challenges_Manager::CountTimeToSkip();
}

void WORLD::ActivateCheat() {
    Debug::Log("Cheat Code Activated!");
    for (PlayerScript* p : PlayersS)
        if (p) p->InvincibleMode = true;
}

void WORLD::DeactivateCheat() {
    Debug::Log("Cheat Code Deactivated!");
    for (PlayerScript* p : PlayersS)
        if (p) p->InvincibleMode = false;
}
