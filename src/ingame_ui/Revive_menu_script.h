#pragma once
#include <vector>

#include "menus/BasicUI.h"
#include "platform/core/AnimationCurve.h"

class Button;
class GameObject;
class Image;
class In_Game_Menu_Script;
class RectTransform;
class Text;

// The revive offer after a run has ended: a revive button whose background
// empties over 8 s, and an end-run button. If the time runs out the offer
// lapses and the in-game menu moves on; if the player takes it, the game
// view returns at once, a short animation plays over each player's place and
// at its end the world brings the balls back. The panel fades in while open
// and fades out and closes on request.
//
// The offer is either open (its buttons live) or closed for good: a lapse,
// the end-run button, the menu moving on and the revive itself all close it,
// so no tap during the fade-out can revive a run that has been totalled.
class Revive_menu_script : public BasicUI {
public:
    Revive_menu_script() { fadeSpeed = 0.05f; }

    // ---- scene references -------------------------------------------------------
    GameObject* Revive_Button = nullptr;
    RectTransform* Revive_ButtonRectTransform = nullptr;  // taken at start-up
    GameObject* EndRun_Button = nullptr;
    // The buttons with their plate; the keys and pads work them while it is shown.
    GameObject* Offer = nullptr;
    RectTransform* ReviveTextRectTransform = nullptr;
    Text* ReviveText = nullptr;
    Image* ButtonBg = nullptr;  // its fill shows the time left
    Text* ReviveSecondsText = nullptr;  // the whole seconds left, beside the button
    In_Game_Menu_Script* IN_GAME_UI = nullptr;
    std::vector<Image*> PlayerRevived;  // one animation image per player
    std::vector<RectTransform*> PlayerRevivedContainer;
    std::vector<RectTransform*> PlayerRevivedRectTransform;  // taken at start-up
    // Over the animation's 1 s: the image's height above the ball (times
    // 110 units) and how much of its ring is drawn.
    AnimationCurve PlayerRevivedAnimCurveA = AnimationCurve::EaseInOut(0, 1, 1, 0);
    AnimationCurve PlayerRevivedAnimCurveB = AnimationCurve::EaseInOut(0, 0, 0.7f, 1);

    // ---- state -------------------------------------------------------------------
    bool DoAnimPlayerRevived = false;
    float AnimPlayerRevivedTime = 0;   // 0..1 s
    float PlayerRevivedStartRot = 0;   // degrees
    bool DoShowReviveButton = true;    // the offer is open, counting down
    bool DoShowReviveText = false;     // waiting to close after a revive
    float TimeToShowReviveText = 5;    // seconds after a revive before the panel fades out
    float TimeToEndRun = 8;            // seconds left on the offer

    void OnEnable() override;
    void Update() override;

    // The revive button.
    void StartRevive();
    // The end-run button: the offer closes and the menu leads on.
    void EndRun();
    // Closing also closes the offer.
    void PleaseFadeOutAndClose() override;
    // A fresh offer, each time the menu shows the panel.
    void OpenOffer();

    bool closing() const { return shouldFadeOutAndClose; }

private:
    void StartUp();
    void CloseOffer();
    void SetButtons(bool live);
    void ShowSecondsLeft();
    bool startedUp_ = false;
};
