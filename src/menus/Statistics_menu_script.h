#pragma once
#include <vector>

#include "menus/FadingPanel.h"

class GameObject;
class RectTransform;
class Text;

// The run's result after a run: what each kind of play earned and the new
// lifetime score. The in-game menu totals the run before it opens the screen.
// It shows the numbers as they are, with no count-up, level bar or
// skill-point dots.
class Statistics_menu_script : public FadingPanel {
public:
    RectTransform* Lines = nullptr;  // one line per kind that earned points
    Text* ScoreText = nullptr;       // the lifetime score
    Text* ContinueText = nullptr;

    void OnEnable() override;

    int lineCount() const { return static_cast<int>(lines_.size()); }

private:
    std::vector<GameObject*> lines_;
};
