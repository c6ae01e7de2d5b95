/*
 * Ties a boss's spin and the size of its flash body to the current mode. OnEnable sets the mode
 * lengths once; DoUniqueThingsToMe then calls ModeManager, reads Mode and the time left in it, and
 * sets spin, scale and visibility from them. Mode 3 has no case, so the flash keeps the size that
 * mode 2 left.
 */
#include "bosses/Snowflake_Boss_Script.h"

#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "world/WORLD.h"

void Snowflake_Boss_Script::OnEnable() {
    const bool first = !prepared();
    Boss_Script::OnEnable();
    if (!first) return;
    RotSpeed = 8000;
    MassNorm = MassInWhall = 5000;
    DoRotate = true;
    SetModes({5, 3, 3, 10, 4, 3});
    ShowFlash(false);
    if (MyRigidbody) MyRigidbody->SetMass(MassNorm);
}

void Snowflake_Boss_Script::Update() {
    if (WORLD::IsPause || defeated()) return;
    if (DoBossThings()) DoUniqueThingsToMe();
}

bool Snowflake_Boss_Script::flashShown() const { return MyBody && MyBody->gameObject()->activeSelf(); }

void Snowflake_Boss_Script::ShowFlash(bool on) {
    if (MyBody && MyBody->gameObject()->activeSelf() != on) MyBody->gameObject()->SetActive(on);
}

void Snowflake_Boss_Script::SetFlash(float s) {
    if (MyBody) MyBody->SetLocalScale({s, s, 0});
}

void Snowflake_Boss_Script::DoUniqueThingsToMe() {
    ModeManager();
    const float L = modeLength(Mode);
    const float c = Mathf::Clamp01(Flash_AnimCurve.Evaluate(L > 0 ? timeLeftInMode() / L : 0));
    switch (Mode) {
        case 0: RotateManager(); break;
        case 1:
            DoRotate = false;
            SetFlash(MinFlashScale);
            ShowFlash(true);
            break;
        // The time left falls from L to 0 and c from 1 to 0, so the scale rises from 0.2 to 3.5,
        // passing 1.85 at c = 0.5; mode 4 uses the same c to shrink.
        case 2: SetFlash(MaxFlashScale + (MinFlashScale - MaxFlashScale) * c); break;
        case 4:
            DoRotate = true;
            SetFlash(MinFlashScale + (MaxFlashScale - MinFlashScale) * c);
            break;
        case 5: ShowFlash(false); break;
        default: break;
    }
}
