/*
 * Keeps each player's camera over its ball and adds two displacements: a shake shared by the
 * cameras and a kick per player. DoShake advances the shared offset and its timer,
 * ShakeCamByPlayerHit sets a kick, and MoveCam adds both to the camera's target while fading the
 * kick out. The two overlay methods are independent of this and only flash a player's full-screen
 * image.
 */
#include "menus/FillScreen_script.h"
#include "platform/core/Smoothing.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "world/WORLD.h"

void WORLD::MoveCam() {
    if (IsPause) return;
    const float size = TotalPlayers > 1 ? CamSizeMultiplayer : CamSize;
    // The shortest of the three bounds the loop, so a player without a camera, or a camera without
    // a player, is skipped.
    const size_t n = std::min({Players.size(), MyCamerasTransform.size(), static_cast<size_t>(TotalPlayers)});
    const Vector3 shake = ShakeTime > 0 && CameraShake ? ShakePos : Vector3{};
    for (size_t i = 0; i < n; ++i) {
        Transform* cam = MyCamerasTransform[i];
        const Vector3 here = cam->position();
        const Vector3 ball = Players[i]->position();
        // Once the run is over the camera holds its own place; last frame's
        // shake is taken out of it, or the shake would add up into a drift.
        const Vector3 held = here - ShakeShown;
        Vector3 target = IsGameOver ? Vector3{held.x, held.y, here.z} : Vector3{ball.x, ball.y, here.z};
        if (i < Camhit.size()) {
            if (Camhit[i].magnitude() > 0.001f) {
                Camhit[i] = Smoothing::SmoothDamp(Camhit[i], Vector3{}, CamhitVelocity[i], 1.0f, Time::deltaTime());
                target += Camhit[i];
            } else {
                Camhit[i] = {};
            }
        }
        target += shake;
        // 1e-10 is the square of 0.00001 units; smaller moves are not written to the transform.
        if ((target - here).sqrMagnitude() >= 1e-10f) cam->SetPosition(target);
        if (i < MyCameras.size() && MyCameras[i]->orthographicSize != size) MyCameras[i]->orthographicSize = size;
    }
    ShakeShown = shake;
}

void WORLD::DoShake() {
    if (ShakeTime <= 0) return;
    // A new target is drawn once the offset has practically reached the old one. Its range shrinks
    // with the time left: with 0.3 s to go each axis stays within ±0.1.
    if ((ShakePos - ShakePosT).magnitude() <= 0.01f) {
        const float a = ShakeTime / 3;
        ShakePosT = {RandRange(-a, a), RandRange(-a, a), 0};
    }
    ShakePos = Smoothing::SmoothDamp(ShakePos, ShakePosT, shakeVelocity, 0.02f, Time::deltaTime());
    ShakeTime -= Time::deltaTime();
    if (ShakeTime < 0) {
        ShakeTime = 0;
        ShakePos = ShakePosT = {};
    }
}

void WORLD::ShakeCamByPlayerHit(int pNum, Vector2 hit) {
    if (IsGameOver || !CameraShake) return;
    if (pNum < 0 || pNum >= static_cast<int>(Camhit.size())) return;
    Camhit[static_cast<size_t>(pNum)] = {hit.x / 3, hit.y / 3, 0};
}

void WORLD::Show_Hit(int pNum) {
    if (pNum >= 0 && pNum < static_cast<int>(Hit_Screen.size()) && Hit_Screen[static_cast<size_t>(pNum)])
        Hit_Screen[static_cast<size_t>(pNum)]->ShowMe(0.5f, 0.15f);
}

void WORLD::Show_Healing(int pNum) {
    if (pNum >= 0 && pNum < static_cast<int>(Healing_Screen.size()) && Healing_Screen[static_cast<size_t>(pNum)])
        Healing_Screen[static_cast<size_t>(pNum)]->ShowMe(0.1f, 0.4f);
}
