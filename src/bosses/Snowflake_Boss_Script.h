#pragma once
#include "bosses/Boss_Script.h"
#include "platform/core/AnimationCurve.h"

// The SnowFlake: it spins very fast, then stops, and its flash body (MyBody)
// grows from a point to a wide harmful disc, holds for 10 s and shrinks while
// it spins again. Six modes of 5, 3, 3, 10, 4 and 3 s.
class Snowflake_Boss_Script : public Boss_Script {
public:
    float MinFlashScale = 0.2f, MaxFlashScale = 3.5f;
    AnimationCurve Flash_AnimCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);

    void OnEnable() override;
    void Update() override;
    void DoUniqueThingsToMe();
    bool flashShown() const;

private:
    void SetFlash(float s);
    void ShowFlash(bool on);
};
