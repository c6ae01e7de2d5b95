/*
 * Animates one line of a results list from a single clock, AnimTime. SetMe must come first: it
 * picks the icons for the kind, gathers them in IconsList and resets the position, alphas and
 * timers. Update then slides and fades the line each frame, with ShowAlpha deciding which image or
 * text receives the alpha. Finish moves the clock and the line to the end state at once.
 */
#include "menus/PointsElement_Script.h"

#include <cstdio>
#include <string>

#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "world/WORLD.h"

namespace {
// Minutes and seconds, two digits each: 65.3 s is 01:05.
std::string MinutesSeconds(int seconds) {
    char buf[32];
    // Minutes are not wrapped into hours: 3725 s gives 62:05.
    std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
    return buf;
}
}  // namespace

// Takes effect once per element, so a repeated SetMe does not switch the kind icons off again.
void PointsElement_Script::Init() {
    if (AlreadyInit) return;
    AlreadyInit = true;
    for (GameObject* icon : MyIcons)
        if (icon) icon->SetActive(false);
    IconsList.clear();
}

void PointsElement_Script::SetMe(TypeOfPoints typeOfPoints, int points, Vector2 position) {
    Init();
    kind_ = typeOfPoints;
    if (typeOfPoints == TypeOfPoints::Time && ResultTime) {
        // The cast drops the fraction: 65.9 s becomes 65.
        const int seconds = static_cast<int>(Points_Manager::RunSeconds());
        ResultTime->SetText(MinutesSeconds(seconds));
    }
    const int k = static_cast<int>(typeOfPoints);
    if (k >= 0 && k < Points_Manager::TypeOfPoints_Length && MyIcons[k]) MyIcons[k]->SetActive(true);
    if (ThisPoints) ThisPoints->SetText(std::to_string(points));
    if (!MyTransform) MyTransform = GetComponent<RectTransform>();
    MyStartPos = position;
    if (MyTransform) MyTransform->anchoredPosition = {position.x - SlideFrom, position.y};
    if (ResultTime) ResultTime->SetAlpha(0);
    if (ThisPoints) ThisPoints->SetAlpha(0);

    IconsList.clear();
    // A kind with one icon per thing met shows the things this run met.
    auto collect = [this](Image* const* icons, const int* counts, int n) {
        for (int i = 0; i < n; ++i) {
            if (!icons[i]) continue;
            // Counts of 0, 2 and 1 leave the first icon off and list the other two, in order.
            icons[i]->gameObject()->SetActive(counts[i] >= 1);
            if (counts[i] >= 1) IconsList.push_back(icons[i]);
        }
    };
    // Time adds no image, and an empty IconsList is what makes ShowAlpha fade ResultTime instead.
    switch (typeOfPoints) {
        case TypeOfPoints::PowerUPsHealth:
            collect(PowerUPs_icons, Points_Manager::PowerUPsPoints, PowerUp_Manager::PowerUPType_Length);
            break;
        case TypeOfPoints::BOSS: collect(Bosses_icons, Points_Manager::BOSSPoints, Boss_Script::BossType_Length); break;
        case TypeOfPoints::Enemy_mine:
        case TypeOfPoints::Challenges:
            if (MyIcons[k])
                if (Image* own = MyIcons[k]->GetComponent<Image>()) IconsList.push_back(own);
            break;
        case TypeOfPoints::Time: break;
    }
    for (Image* img : IconsList) img->SetAlpha(0);
    // Several icons take turns in the colour of the first.
    for (size_t i = 1; i < IconsList.size(); ++i) {
        // Alpha is cleared so that copying the colour cannot reveal an icon still waiting its
        // turn.
        Color c = IconsList[0]->color;
        c.a = 0;
        IconsList[i]->SetColor(c);
    }
    ThisIconi = OldIconi = 0;
    TimeToShowIcon = IconSeconds;
    TimeToWink = WinkSeconds;
    AnimTime = 0;
}

void PointsElement_Script::ShowThisPoints() {
    if (ThisPoints) ThisPoints->gameObject()->SetActive(true);
}

void PointsElement_Script::HideThisPoints() {
    if (ThisPoints) ThisPoints->gameObject()->SetActive(false);
}

// With several icons, an index past the end of the list returns to 0, and the previous icon is
// cleared before the current one is lit. When both indices are equal, as after SetMe, there is
// nothing to clear.
void PointsElement_Script::ShowAlpha(float a) {
    if (ThisPoints) ThisPoints->SetAlpha(a);
    if (IconsList.empty()) {
        if (ResultTime) ResultTime->SetAlpha(a);
    } else if (IconsList.size() == 1) {
        IconsList[0]->SetAlpha(a);
    } else {
        const int n = static_cast<int>(IconsList.size());
        if (ThisIconi >= n) ThisIconi = 0;
        if (OldIconi >= n) OldIconi = 0;
        if (OldIconi != ThisIconi) IconsList[static_cast<size_t>(OldIconi)]->SetAlpha(0);
        IconsList[static_cast<size_t>(ThisIconi)]->SetAlpha(a);
    }
}

void PointsElement_Script::Update() {
    const float dt = Time::deltaTime();
    if (MyTransform) MyTransform->anchoredPosition = {MyStartPos.x - SlideFrom + SlideFrom * Curve(AnimTime), MyStartPos.y};
    AnimTime += AnimSpeed * dt;
    // AnimTime grows by 2 per second, so the slide takes 0.5 s; doubling it here makes the fade
    // finish after 0.25 s.
    float a = Curve(2 * AnimTime);
    if (IconsList.empty()) {
        // A new best time blinks for a moment.
        if (Points_Manager::NewMaxTime && TimeToWink > 0) {
            if (WORLD::BoolWink()) a -= WinkDip;
            TimeToWink -= dt;
        }
    } else if (IconsList.size() > 1) {
        TimeToShowIcon -= dt;
        if (TimeToShowIcon <= 0) {
            TimeToShowIcon = IconSeconds;
            OldIconi = ThisIconi;
            ThisIconi = (ThisIconi + 1) % static_cast<int>(IconsList.size());
        }
    }
    ShowAlpha(a);
}

void PointsElement_Script::Finish() {
    if (AnimTime < 1) AnimTime = 1;
    // Ends the blink, which would otherwise keep dimming a line that should now be fully shown.
    TimeToWink = 0;
    if (MyTransform) MyTransform->anchoredPosition = MyStartPos;
    ShowAlpha(1);
}
