#pragma once
#include <vector>

#include "bosses/Boss_Script.h"
#include "platform/core/AnimationCurve.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "powerups/PowerUp_Manager.h"
#include "progress/Points_Manager.h"

class GameObject;
class Image;
class RectTransform;
class Text;

// One line of a run's breakdown on the statistics screen: the kind's icon,
// its points (shown on request) and, on the time line, the run's time. It
// slides in from the left and fades in; a line with several icons (several
// power-up kinds or boss types met in the run) shows them in turn, 2 s each.
class PointsElement_Script : public Component {
public:
    PointsElement_Script() { UsesSteps(kFrameStep); }
    using TypeOfPoints = Points_Manager::TypeOfPoints;
    static constexpr float AnimSpeed = 2.0f;      // 1 / seconds of the slide
    static constexpr float SlideFrom = 10;        // UI units left of the final place
    static constexpr float IconSeconds = 2;       // each icon of a several-icon line
    static constexpr float WinkSeconds = 0.5f;    // a new best time blinks this long
    static constexpr float WinkDip = 0.4f;        // alpha a blink takes off

    GameObject* MyIcons[Points_Manager::TypeOfPoints_Length] = {};  // one per kind, by kind
    Image* PowerUPs_icons[PowerUp_Manager::PowerUPType_Length] = {};
    Image* Bosses_icons[Boss_Script::BossType_Length] = {};
    Text* ThisPoints = nullptr;
    Text* ResultTime = nullptr;
    AnimationCurve MyAnimCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    float AnimTime = 0;
    RectTransform* MyTransform = nullptr;
    Vector2 MyStartPos{};
    std::vector<Image*> IconsList;  // the images the line fades in
    int ThisIconi = 0, OldIconi = 0;
    float TimeToWink = WinkSeconds;
    float TimeToShowIcon = IconSeconds;
    bool AlreadyInit = false;

    void SetMe(TypeOfPoints typeOfPoints, int points, Vector2 position);
    void ShowThisPoints();
    void HideThisPoints();
    void Update() override;
    // Puts the line at its place, fully shown: a tap skipped the count-up.
    void Finish();

    TypeOfPoints kind() const { return kind_; }

private:
    void Init();
    float Curve(float t) const { return Mathf::Clamp01(MyAnimCurve.Evaluate(t)); }
    void ShowAlpha(float a);
    TypeOfPoints kind_ = TypeOfPoints::Time;
};
