/*
 * Turns a held press on a card into the purchase of one level. Pointer and pad input both end in
 * Press and Release, which set LevelUpPress; Update reads it each frame, fills the ring and calls
 * LEVEL_UP when the progress reaches 1. SetMyType has to run after MyType changes, since it loads
 * the level and limit that CanUpgrade compares. The shake and the ghost animation run in the same
 * Update on their own timers.
 */
#include "menus/PowerUpElement_Script.h"

#include "menus/PowerUps_menuScript.h"
#include "platform/render/Screen.h"
#include "platform/core/Smoothing.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/MenuNavigation.h"
#include "platform/ui/RectTransform.h"
#include "powerups/Vibration_Manager.h"
#include "progress/Points_Manager.h"
#include "world/WORLD.h"

void PowerUpElement_Script::SetMyType() {
    MyLevel = Points_Manager::PowerUPsSkillPoints[static_cast<int>(MyType)];
    MaxLevel = Points_Manager::MaxPowerUPsSkillPointsLevel;
    ShowMyLevel();
    if (GhostIcon) GhostIcon->gameObject()->SetActive(false);
}

// Backgrounds mark the levels open now, filled pips the levels bought. The root moves left by 15
// units for each slot after the first: MaxLevel 2 gives -15, 4 gives -45.
void PowerUpElement_Script::ShowMyLevel() {
    for (int i = 0; i < Pips; ++i) {
        if (MySkillPoints[i]) MySkillPoints[i]->gameObject()->SetActive(i < MaxLevel && i < MyLevel);
        if (SPBG[i]) SPBG[i]->gameObject()->SetActive(i < MaxLevel);
    }
    // The shown pips stay centred under the icon.
    if (MySkillPointsRoot) MySkillPointsRoot->anchoredPosition.x = PipsShift * (1 - static_cast<float>(MaxLevel));
}

bool PowerUpElement_Script::CanUpgrade() const { return Points_Manager::FreeSkillPoints > 0 && MyLevel < MaxLevel; }

void PowerUpElement_Script::Press() {
    LevelUpPress = true;
    // A negative shift delays the ring: from -0.25, at 1.5 per second, progress takes about 0.17 s
    // to reach 0.
    LevelUpProgress = LTimeShift;
    Screen::SetTargetFrameRate(50);
    if (Points_Manager::FreeSkillPoints <= 0) Vibration_Manager::DoVibrate(Vibration_Manager::VibrateType::Low);
}

void PowerUpElement_Script::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // Cleared so that Update does not end a pointer press because the confirm button is up.
    padHold_ = false;
    Press();
}

void PowerUpElement_Script::OnPointerUp(PointerEventData& e) {
    Selectable::OnPointerUp(e);
    Release();
}

bool PowerUpElement_Script::OnSubmit() {
    // Tells Update to watch the confirm button and the selection, which end this kind of press.
    padHold_ = true;
    Press();
    return true;
}

void PowerUpElement_Script::LEVEL_UP() {
    MyLevel = Points_Manager::LevelUpThisSkillPoint(MyType);
    ShowMyLevel();
    if (IconBG) IconBG->SetFillAmount(0);
    PowerUps_menuScript::HideTheUpgradeHint();
}

void PowerUpElement_Script::Update() {
    if (WORLD::IsPause) return;
    const float dt = Time::unscaledDeltaTime();
    RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    if (rt && MyStartPos.x == 0 && MyStartPos.y == 0 && MyStartPos.z == 0)
        MyStartPos = {rt->anchoredPosition.x, rt->anchoredPosition.y, 0};
    // A pad hold lasts while the confirm button stays down on the selected card.
    if (padHold_ && LevelUpPress && (!isSelected() || !MenuNavigation::ConfirmHeld())) {
        padHold_ = false;
        Release();
    }

    if (ShowGhoustAnim) {
        GhoustAnimTime += dt;
        // g reaches 1 after 0.5 s, just as the animation ends. Halfway, eased is 0.5: the icon is
        // at scale 0.75, the ghost at 1.5 with alpha 0.175.
        const float g = Mathf::Clamp01(2 * GhoustAnimTime);
        const float eased = g * g * (3 - 2 * g);
        if (Icon) Icon->transform()->SetLocalScale({0.5f + 0.5f * eased, 0.5f + 0.5f * eased, 1});
        if (GhostIcon) {
            GhostIcon->gameObject()->SetActive(true);
            GhostIcon->transform()->SetLocalScale({2 - eased, 2 - eased, 1});
            GhostIcon->color.a = 0.35f * eased;
        }
        if (GhoustAnimTime > GhoustAnimTimeMax) {
            ShowGhoustAnim = false;
            if (GhostIcon) GhostIcon->gameObject()->SetActive(false);
            if (Icon) Icon->transform()->SetLocalScale({1, 1, 1});
        }
    }

    if (!LevelUpPress) {
        // Progress is reset at once while the ring drains smoothly, so a broken hold counts for
        // nothing in the next one.
        LevelUpProgress = LTimeShift;
        if (IconBG) IconBG->SetFillAmount(Smoothing::SmoothDamp(IconBG->fillAmount, 0, IbVelocity, 0.1f, dt));
    } else if (CanUpgrade()) {
        if (LevelUpProgress < 1) {
            const float p = Mathf::Clamp01(LevelUpProgress);
            if (IconBG) IconBG->SetFillAmount(p * p * (3 - 2 * p));
            LevelUpProgress += HoldSpeed * dt;
        }
        if (LevelUpProgress >= 1) {
            LEVEL_UP();
            // The next level needs the finger lifted and pressed again.
            LevelUpPress = false;
            padHold_ = false;
        }
    } else {
        // Renewed each frame while the press lasts, so the shake runs on for about 0.25 s after
        // release.
        DoShakeTime = 0.25f;
    }

    if (DoShakeTime > 0 && rt) {
        DoShakeTime -= dt;
        if (DoShakeTime > 0) {
            const float side = WORLD::RandRange(0, 1) == 0 ? -1.0f : 1.0f;
            rt->anchoredPosition = {MyStartPos.x + side * WORLD::RandRange(1.5f, 2.5f), MyStartPos.y};
        } else {
            rt->anchoredPosition = {MyStartPos.x, MyStartPos.y};
        }
    }
}
