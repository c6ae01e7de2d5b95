#pragma once
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class CanvasGroup;
class RectTransform;

// The hand, with its shadow, that swings over the joystick area while the
// world is in tutorial mode: it shows 2 s after the run's start, the hand
// fading in over a second and then its shadow, and once the tutorial ends
// (every player has moved away from the start) both fade away and the
// overlay removes itself. A player who moves within the first 2 s never sees
// it; an overlay whose tutorial ended before it showed stays, invisible.
class Tutorial_menu_script : public Component {
public:
    static constexpr float ShowAfter = 2;      // seconds from the run's start
    static constexpr float SwingSpeed = 3;     // radians of the swing per second
    static constexpr Vector2 Swing{40, 15};    // UI units each way, along a slanted line
    static constexpr float FadeOutSpeed = 8;   // alpha per second of each fade-out

    RectTransform* HandTransform = nullptr;  // moves; the hand and its shadow are under it
    CanvasGroup* HandImage = nullptr;        // the hand's alpha
    CanvasGroup* HandShadow = nullptr;       // the shadow's alpha
    Vector2 HandPos{};   // where the layout put the hand
    float Aanim = 0;     // fade-in clock, seconds
    float Ahanim = 0;    // fade-out clock, seconds
    float Panim = 0;     // swing clock, seconds
    float MyTime = 0;    // seconds the overlay has been up
    bool MayAnim = false;

    void OnEnable() override;
    void Update() override;

private:
    void FadeIn(float dt);
    // True in the frame the hand's alpha reaches 0.
    bool FadeOut(float dt);
    bool firstEnabled_ = true;
};
