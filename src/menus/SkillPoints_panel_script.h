#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/core/AnimationCurve.h"
#include "platform/core/ClassState.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class AlphaHint;
class GameObject;
class Image;
class RectTransform;

// The row of skill-point dots over the screens after a run: one dot per free
// skill point, right to left. The statistics screen adds a dot, growing, each
// time its count passes a level; a point spent on the upgrade screen shrinks
// the last dot away. The dots only show the free points: the points
// themselves are Points_Manager's, and whenever the row has not been told to
// wait for the count-up it settles on exactly that many dots.
class SkillPoints_panel_script : public Component {
private:
    // Class-wide values; ResetAllClassState() puts them back to these defaults.
    struct ClassWide {
        int Showed_UnusedPoints_withoutNoticing = 0;
    };
    static inline ClassState<ClassWide> state_;

public:
    SkillPoints_panel_script() { UsesSteps(kFrameStep); }
    // Openings with the same points still unspent; the hint comes when it passes 4.
    static inline int& Showed_UnusedPoints_withoutNoticing = state_.value.Showed_UnusedPoints_withoutNoticing;
    static constexpr float DX = 30;        // UI units between dots
    static constexpr float CY = -26.5f;    // the dots' y
    static constexpr float AnimSpeed = 2;  // 1 / seconds of a dot's growth or shrinking
    static constexpr float HintDelay = 0.4f;
    static constexpr int HintAfter = 4, HintAgainAfter = 10;

    // Makes one dot under the row at a local position (the layout's template).
    std::function<Image*(RectTransform* row, Vector2 at)> MakeDot;
    AnimationCurve SkillPointAnimCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    GameObject* UnusedPointsText = nullptr;
    AlphaHint* AlphaHintUnusedPoints = nullptr;
    Image* SkillPointToAnim = nullptr;  // the dot growing or shrinking last
    float TimeForSkillPointAnimNew = 1, TimeForSkillPointAnimHide = 1;  // 1: no animation
    std::vector<Image*> AllSkillPointElements;  // the dots, right to left
    float SAlpha = 0, Animsalphavelocity = 0;
    int Thisdx = -static_cast<int>(DX);  // x of the next dot
    int ThisFreeSkillPoints = 0;         // the free points last seen

    void OnEnable() override;
    void Update() override;
    // A level was passed on the statistics screen: one more dot, growing.
    // Refused (and logged) when the row already shows every free point.
    void NewSkillPointAcquired();
    // A point was spent: the last dot shrinks away; the hint goes.
    void ShowSpendSkillPoint();
    void EndSkillPointAnim();
    void AddSkillPointElement(bool ZeroAlpha);
    // While the statistics screen counts up, the dots follow its count; after
    // it, they follow the free points.
    void WaitForCountUp(bool wait) { waitForCountUp_ = wait; }
    // Ends every growth and shrinking at once and settles on the free points.
    void Finish();

    // Dots shown and not shrinking away.
    int shownDots() const;

private:
    struct Dot {
        float grow = 1;    // 0..1 while growing
        float shrink = 1;  // 0..1 while shrinking
    };
    void Settle();
    // A dot that grows in; false when the layout made none.
    bool AddGrowingDot();
    void PlaceDots();
    void RemoveDot(size_t i);
    bool initialised_ = false;
    bool waitForCountUp_ = false;
    std::vector<Dot> dots_;  // beside AllSkillPointElements, entry for entry
};
