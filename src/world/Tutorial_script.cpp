#include "world/Tutorial_script.h"

void Tutorial_script::OnEnable() {
    if (instance == this) return;  // set-up runs once per scene load
    FirstStart();
}

void Tutorial_script::Update() {
    FollowScreenSize();
    GetPlayerAngle();
    if (!IsPause) MoveCam();
}
