/*
 * Runs the revive panel as a set of phases, each switched by its own flag and advanced in Update.
 * OpenOffer resets the flags and timers and starts the countdown, which ends by a lapse, by EndRun
 * or by StartRevive. The first two close the offer, start the fade and then call Continue on the
 * in-game menu. StartRevive instead starts the animation and the text wait side by side, and the
 * animation's last frame calls WORLD::Revive. DoShowReviveButton is the shared gate: once it is
 * false, the countdown, StartRevive and EndRun do nothing.
 */
#include "ingame_ui/Revive_menu_script.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ingame_ui/In_Game_Menu_Script.h"
#include "objects/PlayerScript.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "world/WORLD.h"

// One-time set-up; later enables leave the button size and start angles alone, and the state of
// each offer is reset by OpenOffer.
void Revive_menu_script::OnEnable() {
    if (!startedUp_) StartUp();
}

void Revive_menu_script::StartUp() {
    startedUp_ = true;
    GetMyCanvasGroup();
    SetButtons(true);
    PlayerRevivedRectTransform.clear();
    for (Image* img : PlayerRevived) {
        img->SetEnabled(false);
        PlayerRevivedRectTransform.push_back(img->rectTransform());
        PlayerRevivedStartRot = static_cast<float>(WORLD::RandRange(0, 300));
    }
    if (WORLD::TotalPlayers > 1 && PlayerRevivedContainer.size() >= 2) {
        PlayerRevivedContainer[0]->SetAnchors({0.25f, 0.5f}, {0.25f, 0.5f});
        // The two animations start opposite each other.
        const float z = static_cast<float>(WORLD::RandRange(0, 360));
        PlayerRevivedContainer[0]->transform()->SetLocalRotation(z);
        PlayerRevivedContainer[1]->transform()->SetLocalRotation(z + 180);
    }
    if (Revive_Button) Revive_ButtonRectTransform = Revive_Button->GetComponent<RectTransform>();
    // The button is fitted to the text as measured at start-up: a width of 200.7 gives 200 + 90 =
    // 290.
    if (Revive_ButtonRectTransform && ReviveText)
        Revive_ButtonRectTransform->sizeDelta = {std::trunc(ReviveText->MeasuredWidth()) + 90, 80};
    if (ReviveTextRectTransform) ReviveTextRectTransform->anchoredPosition = {45, 0};
}

void Revive_menu_script::SetButtons(bool live) {
    // A closed offer takes no keys: Escape pauses the revived run again.
    if (Offer) Offer->SetActive(live);
    if (Revive_Button) Revive_Button->SetActive(live);
    if (EndRun_Button) EndRun_Button->SetActive(live);
}

// Clearing shouldFadeOutAndClose also cancels a fade-out still under way, so the next Update fades
// the panel in again.
void Revive_menu_script::OpenOffer() {
    DoShowReviveButton = true;
    DoShowReviveText = false;
    DoAnimPlayerRevived = false;
    TimeToEndRun = 8;
    TimeToShowReviveText = 5;
    shouldFadeOutAndClose = false;
    if (ButtonBg) ButtonBg->SetFillAmount(1);
    ShowSecondsLeft();
    SetButtons(true);
}

void Revive_menu_script::ShowSecondsLeft() {
    if (!ReviveSecondsText) return;
    // Rounded up, so 7.2 s left reads 8 and 0 appears once the time has run out; the clamp keeps a
    // long frame from showing a negative number.
    const int s = std::max(0, static_cast<int>(std::ceil(TimeToEndRun)));
    const std::string text = std::to_string(s);
    if (ReviveSecondsText->text() != text) ReviveSecondsText->SetText(text);
}

// Ends the offer without fading the panel, which StartRevive needs because the animation still
// runs in this panel's Update.
void Revive_menu_script::CloseOffer() {
    DoShowReviveButton = false;
    SetButtons(false);
}

void Revive_menu_script::PleaseFadeOutAndClose() {
    CloseOffer();
    BasicUI::PleaseFadeOutAndClose();
}

void Revive_menu_script::Update() {
    // The early return holds the fade, the countdown, the text wait and the animation where they
    // are until play resumes.
    if (WORLD::IsPause) {
        for (Image* img : PlayerRevived) img->SetEnabled(false);
        return;
    }
    if (shouldFadeOutAndClose)
        FadeOutAndClose();
    else
        FadeIn();

    const float dt = Time::deltaTime();
    if (DoShowReviveButton) {
        // Tested before the subtraction, so the frame that takes the time below 0 still updates
        // the display and the lapse acts on the next one.
        if (TimeToEndRun < 0) {
            // The offer lapsed: it closes before the menu moves on.
            PleaseFadeOutAndClose();
            TimeToEndRun = 100;
            if (ButtonBg) ButtonBg->SetFillAmount(0);
            if (IN_GAME_UI) IN_GAME_UI->Continue();
        } else {
            TimeToEndRun -= dt;
            // 0.125 is 1/8, matching the 8 s set in OpenOffer: 2 s left fills a quarter.
            if (ButtonBg) ButtonBg->SetFillAmount(TimeToEndRun * 0.125f);
            ShowSecondsLeft();
        }
    }

    if (DoShowReviveText) {
        if (TimeToShowReviveText < 0) {
            // The base version is enough here, as StartRevive has already closed the offer.
            BasicUI::PleaseFadeOutAndClose();
            DoShowReviveText = false;
        }
        TimeToShowReviveText -= dt;
    }

    if (DoAnimPlayerRevived) {
        // Read before the time advances, so the first frame draws the start pose.
        const float t = AnimPlayerRevivedTime;
        const size_t n = std::min(PlayerRevived.size(), static_cast<size_t>(std::max(WORLD::TotalPlayers, 1)));
        for (size_t i = 0; i < n; ++i) {
            Transform* tr = PlayerRevived[i]->transform();
            // The images share one start angle: from 100 degrees, halfway through gives 100 + 65 =
            // 165.
            tr->SetLocalRotation(PlayerRevivedStartRot + 130 * Mathf::Clamp01(t));
            tr->SetLocalPosition({0, PlayerRevivedAnimCurveA.Evaluate(t) * 110, 0});
            PlayerRevived[i]->SetFillAmount(PlayerRevivedAnimCurveB.Evaluate(t));
            if (WORLD::TotalPlayers > 1 && i < PlayerRevivedContainer.size()) {
                Transform* c = PlayerRevivedContainer[i]->transform();
                // Both containers turn by the same step, which keeps them half a turn apart.
                c->SetLocalRotation(c->localRotation() + 200 * dt);
            }
        }
        AnimPlayerRevivedTime += dt;
        if (AnimPlayerRevivedTime >= 1) {
            DoAnimPlayerRevived = false;
            for (Image* img : PlayerRevived) img->SetEnabled(false);
            if (WORLD::instance) WORLD::instance->Revive();
        }
    }
}

void Revive_menu_script::StartRevive() {
    // Only an open offer on the revive screen can be taken.
    if (!DoShowReviveButton || !IN_GAME_UI || IN_GAME_UI->UIState != In_Game_Menu_Script::InGameUIStates::Revive)
        return;
    IN_GAME_UI->ShowGame();
    DoAnimPlayerRevived = true;
    AnimPlayerRevivedTime = 0;
    for (int i = 0; i < WORLD::TotalPlayers; ++i) {
        if (static_cast<size_t>(i) < PlayerRevived.size()) PlayerRevived[static_cast<size_t>(i)]->SetEnabled(true);
        if (static_cast<size_t>(i) < WORLD::PlayersS.size() && WORLD::PlayersS[static_cast<size_t>(i)])
            WORLD::PlayersS[static_cast<size_t>(i)]->gameObject()->SetActive(false);
    }
    CloseOffer();
    // The 5 s wait outlasts the 1 s animation, so the panel stays up until the world has been
    // revived.
    DoShowReviveText = true;
}

void Revive_menu_script::EndRun() {
    // A second press finds the offer closed, so Continue is not called twice for one offer.
    if (!DoShowReviveButton) return;
    PleaseFadeOutAndClose();
    if (IN_GAME_UI) IN_GAME_UI->Continue();
}
