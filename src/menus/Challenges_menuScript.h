#pragma once
#include "menus/FadingPanel.h"

class GameObject;
class Image;
class Text;

// The challenge screen after a run: the three challenges with their rewards,
// a check mark on each one done. Opening it pays the new completions into the
// run (before the statistics count the run up) and draws a fresh set once all
// three are done; a challenge that waited too long offers a skip.
class Challenges_menuScript : public FadingPanel {
public:
    static constexpr int Lines = 3;
    Text* Names[Lines] = {};
    Text* Rewards[Lines] = {};
    Image* Checks[Lines] = {};
    GameObject* SkipButtons[Lines] = {};

    void OnEnable() override;
    // Shows the slots as they stand.
    void Refresh();
    // The skip button of line `i`: another challenge takes its place.
    void Skip(int i);
};
