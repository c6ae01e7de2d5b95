#pragma once
#include "menus/FadingPanel.h"

class Image;
class RectTransform;
class Text;

// The screen of thanks shown once, when a run lifts the player to the top
// skill level: a medal pops up with rings spreading from it, then the
// thanks fade in under it.
class Final_MenuScript : public FadingPanel {
public:
    static constexpr int Rings = 3;
    static constexpr float RingPeriod = 1.8f;  // seconds for a ring to spread out
    static constexpr float PopTime = 0.6f;     // seconds of the medal's pop
    static constexpr float TextDelay = 0.3f, TextFade = 0.8f;  // seconds

    Text* ContinueText = nullptr;
    RectTransform* Medal = nullptr;
    Image* MedalRings[Rings] = {};
    float AnimTime = 0;  // seconds since the screen opened

    void OnEnable() override;
    void Update() override;

private:
    void Animate();
};
