#pragma once
#include "platform/core/Math.h"
#include "platform/ui/Selectable.h"
#include "powerups/PowerUp_Manager.h"

class GameObject;
class Image;
class RectTransform;

// One card of the upgrade menu: a power-up kind with its level pips. Holding
// the card (a finger, the mouse, or the pad's confirm button while the card
// is selected) fills its ring; a full ring buys one level. A card that cannot
// be upgraded (no free point, or at the highest level allowed now) shakes.
class PowerUpElement_Script : public Selectable {
public:
    PowerUpElement_Script() { UsesSteps(kFrameStep | kAfterFrameStep); }
    static constexpr int Pips = 4;
    static constexpr float GhoustAnimTimeMax = 0.5f;
    static constexpr float HoldSpeed = 1.5f;  // ring fills per second of holding
    static constexpr float PipsShift = 15;    // half a pip's step: the row stays centred

    PowerUp_Manager::PowerUPType MyType = PowerUp_Manager::PowerUPType::Exp;
    int MyLevel = 0;
    int MaxLevel = 2;
    Image* Icon = nullptr;
    Image* GhostIcon = nullptr;
    Image* IconBG = nullptr;  // the hold ring, filled round
    Image* MySkillPoints[Pips] = {};
    Image* SPBG[Pips] = {};
    RectTransform* MySkillPointsRoot = nullptr;
    bool ShowGhoustAnim = false;
    float GhoustAnimTime = 0;
    Vector3 MyStartPos{0, 0, 0};
    float LTimeShift = 0.01f;
    bool LevelUpPress = false;
    float LevelUpProgress = 0;
    float IbVelocity = 0;
    float DoShakeTime = 0;

    void SetMyType();
    void ShowMyLevel();
    void LEVEL_UP();
    void SetTimeShift() { LTimeShift = -0.25f; }
    bool IsStartLevelUp() const { return LevelUpProgress > 0; }
    // Whether a hold would buy a level now.
    bool CanUpgrade() const;
    void Press();
    void Release() { LevelUpPress = false; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    bool OnSubmit() override;
    void Update() override;

private:
    bool padHold_ = false;  // the press came from the confirm button, held while selected
};
