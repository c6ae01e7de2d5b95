#pragma once
#include <array>
#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class GameObject;
class Image;
class RectTransform;

// The guarded progress reset of the settings page: a question, then four
// buttons to tap in the order four icons show (both orders shuffled once
// per load of the menu scene), then the result. Any wrong tap starts the
// sequence again.
class Reset_dialog_box_Script : public Component {
public:
    GameObject* reset_dialog_box = nullptr;     // the question
    GameObject* confirm_dialog_box = nullptr;   // tap in order
    GameObject* complete_dialog_box = nullptr;  // the result
    // Index 0..3 stands for the letters A..D: icon, image and button with
    // the same index carry the same symbol.
    std::array<RectTransform*, 4> RIcons{};
    std::array<Image*, 4> RIconsSR{};
    std::array<RectTransform*, 4> RButtons{};

    static constexpr const char* IdealPatern = "ABCD";
    std::array<char, 4> IconsPatern{'A', 'B', 'C', 'D'};    // left-to-right order of the icons
    std::array<char, 4> ButtonsPatern{'A', 'B', 'C', 'D'};  // left-to-right order of the buttons
    int Progress = 0;            // buttons tapped in the right order
    bool resetcomplite = false;  // the progress has been reset
    static constexpr Color ColorRed{1, 1, 1, 1};  // an icon whose button was tapped in turn
    static constexpr Color ColorGray{0.37254903f, 0.38431373f, 0.38431373f, 1};  // not reached yet

    void OnEnable() override;

    void ShowConfirm();
    void ShowReset();
    void On_ResetButtonPress(int num);
    void BrakeProgress();
    void ShowComplete();
    void Close_Dialog();
    void GoToMainMenu();
    void ResetAllProgress();

    // Three passes of swapping every entry but the last with a random one.
    static void Randomize(std::array<char, 4>& a);

private:
    void Layout();
    bool shuffled_ = false;
};
