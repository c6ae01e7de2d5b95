/*
 * Draws the free skill points as a row of dots and animates each gain and loss.
 * AllSkillPointElements holds the images and dots_ their progress under the same index, so both
 * must grow and shrink together. A spent point only marks its dot as shrinking; Update plays the
 * animation and RemoveDot takes the dot out at the end. Unless the panel waits for the count-up,
 * Update then calls Settle, which compares the row with Points_Manager and starts the growth or
 * shrinking still needed.
 */
#include "menus/SkillPoints_panel_script.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "menus/AlphaHint.h"
#include "platform/core/Log.h"
#include "platform/core/Smoothing.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progress/Points_Manager.h"

namespace {
void ScaleDot(Image* dot, float s) { dot->transform()->SetLocalScale({s, s, 1}); }
}  // namespace

void SkillPoints_panel_script::OnEnable() {
    // The row is set up once, for the run's result: later openings keep it.
    if (initialised_) return;
    initialised_ = true;
    // Dots for the points held earlier start invisible and are faded in by Update. Afterwards
    // Thisdx is the next free place, -120 for three dots, and the text is put there.
    for (int i = 0; i < Points_Manager::OldFreeSkillPoints; ++i) AddSkillPointElement(true);
    if (UnusedPointsText) {
        if (auto* rt = UnusedPointsText->GetComponent<RectTransform>()) rt->anchoredPosition.x = static_cast<float>(Thisdx);
        AlphaHintUnusedPoints = UnusedPointsText->GetComponent<AlphaHint>();
        if (!AlphaHintUnusedPoints) {
            AlphaHintUnusedPoints = UnusedPointsText->AddComponent<AlphaHint>();
            AlphaHintUnusedPoints->SetOwner(UnusedPointsText);
        }
        AlphaHintUnusedPoints->SetDelayFromStart(HintDelay);
    }
    // The same few points left unspent run after run: say so now and then.
    const int old = Points_Manager::OldFreeSkillPoints;
    if (old > 1 && old == Points_Manager::FreeSkillPoints && old <= 9) {
        Showed_UnusedPoints_withoutNoticing += 1;
        // The hint first shows when the count reaches 5. The count then drops to 4 - 10 + 1 = -5,
        // so ten more such openings pass before it shows again.
        if (Showed_UnusedPoints_withoutNoticing > HintAfter) {
            if (AlphaHintUnusedPoints) AlphaHintUnusedPoints->Show();
            Showed_UnusedPoints_withoutNoticing = HintAfter - HintAgainAfter + 1;
        }
    }
    ThisFreeSkillPoints = Points_Manager::FreeSkillPoints;
}

int SkillPoints_panel_script::shownDots() const {
    int n = 0;
    // A dot at rest or still growing has shrink at 1 and counts; one on its way out does not.
    for (const Dot& d : dots_) n += d.shrink >= 1 ? 1 : 0;
    return n;
}

void SkillPoints_panel_script::AddSkillPointElement(bool ZeroAlpha) {
    if (!MakeDot) return;
    Image* dot = MakeDot(GetComponent<RectTransform>(), {static_cast<float>(Thisdx), CY});
    if (!dot) return;
    Thisdx -= static_cast<int>(DX);
    dot->SetAlpha(ZeroAlpha ? 0.0f : 1.0f);
    AllSkillPointElements.push_back(dot);
    dots_.push_back({});
}

void SkillPoints_panel_script::NewSkillPointAcquired() {
    if (!initialised_) {
        Debug::Log("!!!!!!!AllSkillPointElements==null");
        return;
    }
    const int shown = shownDots();
    if (shown >= Points_Manager::SkillPointLevel) {
        Debug::Log("!!!!!!!AllkillPointElements.Count >= Points_Manager.SkillPointLevel");
        return;
    }
    // The free points are the truth: a dot for a point that is not there
    // would promise an upgrade the player cannot buy.
    if (shown >= Points_Manager::FreeSkillPoints) {
        Debug::Log("NewSkillPointAcquired: the row already shows all " + std::to_string(Points_Manager::FreeSkillPoints) +
                   " free points");
        return;
    }
    AddGrowingDot();
}

bool SkillPoints_panel_script::AddGrowingDot() {
    const size_t before = AllSkillPointElements.size();
    AddSkillPointElement(false);
    if (AllSkillPointElements.size() == before) return false;
    SkillPointToAnim = AllSkillPointElements.back();
    dots_.back().grow = TimeForSkillPointAnimNew = 0;
    // Scaled to nothing at once, so the dot is not seen at full size before Update first animates
    // it.
    ScaleDot(SkillPointToAnim, 0);
    return true;
}

void SkillPoints_panel_script::ShowSpendSkillPoint() {
    for (size_t i = dots_.size(); i-- > 0;) {
        // Dots already shrinking are passed over, so two points spent quickly from a row of three
        // mark index 2 and then index 1. Growth is ended as well, or both loops in Update would
        // scale the same dot.
        if (dots_[i].shrink < 1) continue;
        dots_[i].shrink = TimeForSkillPointAnimHide = 0;
        dots_[i].grow = 1;
        SkillPointToAnim = AllSkillPointElements[i];
        break;
    }
    if (AlphaHintUnusedPoints) AlphaHintUnusedPoints->Hide();
}

void SkillPoints_panel_script::EndSkillPointAnim() {
    // The dot that has shrunk away: the last one shrinking.
    for (size_t i = dots_.size(); i-- > 0;)
        if (dots_[i].shrink < 1) {
            RemoveDot(i);
            return;
        }
}

void SkillPoints_panel_script::RemoveDot(size_t i) {
    Image* dot = AllSkillPointElements[i];
    // The pointer is dropped before its object is destroyed. PlaceDots then closes the gap, which
    // can lie mid-row when a dot was added behind a shrinking one.
    if (dot == SkillPointToAnim) SkillPointToAnim = nullptr;
    dot->gameObject()->SetActive(false);
    Destroy(dot->gameObject());
    AllSkillPointElements.erase(AllSkillPointElements.begin() + static_cast<std::ptrdiff_t>(i));
    dots_.erase(dots_.begin() + static_cast<std::ptrdiff_t>(i));
    PlaceDots();
}

void SkillPoints_panel_script::PlaceDots() {
    for (size_t i = 0; i < AllSkillPointElements.size(); ++i)
        if (auto* rt = AllSkillPointElements[i]->GetComponent<RectTransform>())
            rt->anchoredPosition.x = -DX * static_cast<float>(i + 1);
    Thisdx = -static_cast<int>(DX) * static_cast<int>(AllSkillPointElements.size() + 1);
}

void SkillPoints_panel_script::Settle() {
    if (Points_Manager::FreeSkillPoints == ThisFreeSkillPoints && shownDots() == Points_Manager::FreeSkillPoints) return;
    ThisFreeSkillPoints = Points_Manager::FreeSkillPoints;
    while (shownDots() > ThisFreeSkillPoints) ShowSpendSkillPoint();
    // Growing dots already count as shown, so the loop ends when enough are started. Without the
    // break it would run forever when MakeDot gives no dot.
    while (shownDots() < ThisFreeSkillPoints)
        if (!AddGrowingDot()) break;
}

void SkillPoints_panel_script::Update() {
    const float dt = Time::deltaTime();
    if (!AllSkillPointElements.empty() && SAlpha < 1) {
        SAlpha = Smoothing::SmoothDamp(SAlpha, 1.0f, Animsalphavelocity, 0.05f, dt);
        for (Image* dot : AllSkillPointElements) dot->SetAlpha(SAlpha);
    }
    for (size_t i = 0; i < dots_.size(); ++i) {
        Dot& d = dots_[i];
        if (d.grow >= 1) continue;
        // Not clamped: the curve may overshoot, and the dot with it.
        ScaleDot(AllSkillPointElements[i], SkillPointAnimCurve.Evaluate(d.grow));
        // Progress rises by 2 per second, so a dot grows for half a second; the line below then
        // sets its exact final size.
        d.grow += AnimSpeed * dt;
        if (d.grow >= 1) ScaleDot(AllSkillPointElements[i], 1);
    }
    // Runs backwards because RemoveDot erases entry i, which moves only the entries already
    // visited.
    for (size_t i = dots_.size(); i-- > 0;) {
        Dot& d = dots_[i];
        if (d.shrink >= 1) continue;
        ScaleDot(AllSkillPointElements[i], 1 - Mathf::Clamp01(SkillPointAnimCurve.Evaluate(d.shrink)));
        d.shrink += AnimSpeed * dt;
        if (d.shrink >= 1) RemoveDot(i);
    }
    TimeForSkillPointAnimNew = dots_.empty() ? 1 : std::min(1.0f, TimeForSkillPointAnimNew + AnimSpeed * dt);
    TimeForSkillPointAnimHide = std::min(1.0f, TimeForSkillPointAnimHide + AnimSpeed * dt);
    if (!waitForCountUp_) Settle();
    if (AlphaHintUnusedPoints) AlphaHintUnusedPoints->MyUpdate();
}

void SkillPoints_panel_script::Finish() {
    while (shownDots() < static_cast<int>(dots_.size())) EndSkillPointAnim();
    // Settle may start new shrinking and growth, so the removal loop runs again after it and the
    // loop below completes the growth.
    if (!waitForCountUp_) Settle();
    while (shownDots() < static_cast<int>(dots_.size())) EndSkillPointAnim();
    for (size_t i = 0; i < dots_.size(); ++i) {
        dots_[i].grow = 1;
        ScaleDot(AllSkillPointElements[i], 1);
    }
    SAlpha = 1;
    for (Image* dot : AllSkillPointElements) dot->SetAlpha(1);
    TimeForSkillPointAnimNew = TimeForSkillPointAnimHide = 1;
}
