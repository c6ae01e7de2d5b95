/*
 * Builds the scene objects that the statistics screen adds while it counts, all in code and
 * without any animation logic of their own. Breakdown lines and bar segments share the helpers
 * IconImage and Segment and take their look from MenuIcons, so a kind has the same colour in its
 * icon and in the bar. Each builder wires the new objects into the component it returns, and the
 * caller then supplies points, place and timing.
 */
#include "menus/StatisticsTemplates.h"

#include <string>

#include "menus/MenuIcons.h"
#include "menus/MenuLayout.h"
#include "menus/PointsElement_Script.h"
#include "menus/ProgressBarElement_Script.h"
#include "menus/SkillPoints_panel_script.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "world/WORLD.h"

namespace StatisticsTemplates {

namespace {
using namespace MenuLayout;
using TypeOfPoints = Points_Manager::TypeOfPoints;
constexpr float kIcon = 64;      // UI units
constexpr float kLineFont = 34;  // the time and the points under an icon

Image* IconImage(const std::string& name, RectTransform* parent, const MenuIcons::Icon& icon) {
    Image* img = Shape(name, parent, At({0.5f, 0.5f}, {0, 0}, {kIcon, kIcon}), icon.shape, icon.color);
    img->ringThickness = icon.ringThickness;
    img->transform()->SetLocalRotation(icon.turn);
    return img;
}

// A segment spans the bar's height; its insets say where it lies along it.
ProgressBarElement_Script* Segment(RectTransform* bar, Color c) {
    // Fills the bar first; the inset below then closes the segment up.
    RectTransform* rt = Fill("Segment", bar);
    Image* img = rt->gameObject()->AddComponent<Image>();
    img->color = c;
    img->raycastTarget = false;
    auto* s = rt->gameObject()->AddComponent<ProgressBarElement_Script>();
    s->MyRectTransform = rt;
    // Pulls the right edge in by MyParentMaxLength, so in a bar of that length the segment has no
    // width until SetMe gives it a place.
    rt->SetOffsetMax({-static_cast<float>(ProgressBarElement_Script::MyParentMaxLength), 0});
    return s;
}
}  // namespace

PointsElement_Script* PointsElement(RectTransform* row) {
    RectTransform* rt = Node("PointsElement", row, At({0.5f, 0.5f}, {0, 0}, {100, 100}));
    auto* e = rt->gameObject()->AddComponent<PointsElement_Script>();
    e->MyTransform = rt;
    // The loop index is both the kind's number and its place in MyIcons, so the kinds must be
    // numbered from 0 without gaps.
    for (int k = 0; k < Points_Manager::TypeOfPoints_Length; ++k) {
        const auto kind = static_cast<TypeOfPoints>(k);
        const std::string name = "Icon " + std::to_string(k);
        if (kind == TypeOfPoints::PowerUPsHealth || kind == TypeOfPoints::BOSS) {
            // These two kinds get an empty group instead of a picture. MyIcons[k] holds the group,
            // so every kind still has one object to switch, and the single icons under it can be
            // chosen by type.
            RectTransform* group = Node(name, rt, At({0.5f, 0.5f}, {0, 0}, {kIcon, kIcon}));
            e->MyIcons[k] = group->gameObject();
            if (kind == TypeOfPoints::PowerUPsHealth)
                for (int p = 0; p < PowerUp_Manager::PowerUPType_Length; ++p)
                    e->PowerUPs_icons[p] = IconImage("PowerUp " + std::to_string(p), group,
                                                     MenuIcons::OfPowerUp(static_cast<PowerUp_Manager::PowerUPType>(p)));
            else
                for (int b = 0; b < Boss_Script::BossType_Length; ++b)
                    e->Bosses_icons[b] =
                        IconImage("Boss " + std::to_string(b), group, MenuIcons::OfBoss(static_cast<Boss_Script::BossType>(b)));
        } else {
            e->MyIcons[k] = IconImage(name, rt, MenuIcons::OfPoints(kind))->gameObject();
        }
    }
    // With centred pivots the icon ends at y -32, the time spans -40 to -84 and the points -82 to
    // -126, so a larger icon or font needs new offsets here.
    e->ResultTime = Label("ResultTime", rt, At({0.5f, 0.5f}, {0, -62}, {140, 44}), "", kLineFont);
    e->ThisPoints = Label("ThisPoints", rt, At({0.5f, 0.5f}, {0, -104}, {140, 44}), "", kLineFont, WORLD::PowerUpColor);
    return e;
}

ProgressBarElement_Script* BarSegment(RectTransform* bar, TypeOfPoints kind) {
    return Segment(bar, MenuIcons::OfPoints(kind).color);
}

ProgressBarElement_Script* FirstBarSegment(RectTransform* bar) {
    // Half-transparent white belongs to no kind of points, which sets the old score apart from the
    // run's coloured segments.
    ProgressBarElement_Script* s = Segment(bar, WithAlpha(Color::White(), 0.55f));
    s->gameObject()->name = "FirstSegment";
    // The old score is where the screen starts from: it is there at once.
    s->NeedAnim = false;
    return s;
}

Image* SkillPointDot(RectTransform* row, Vector2 at) {
    return Shape("SkillPoint", row, At({0.5f, 0.5f}, at, {20, 20}), SpriteShape::Circle, WORLD::PowerUpColor);
}

SkillPoints_panel_script* SkillPointsPanel(RectTransform* parent) {
    // The plate's top right corner; the dots run to the left from there.
    RectTransform* rt = Node("SkillPointsPanel", parent, At({0.5f, 0.5f}, {490, 500}, {10, 10}));
    // The scale applies to everything under the panel: a 20-unit dot covers 30 units of the
    // parent.
    rt->transform()->SetLocalScale({1.5f, 1.5f, 1});
    auto* panel = rt->gameObject()->AddComponent<SkillPoints_panel_script>();
    // The panel makes its dots through this hook and needs to know neither their shape nor their
    // colour.
    panel->MakeDot = SkillPointDot;
    // A slight overshoot: a new dot pops in.
    panel->SkillPointAnimCurve = AnimationCurve({{0, 0, 0, 3}, {0.6f, 1.15f, 0, 0}, {1, 1, 0, 0}});
    // The pivot at the right edge keeps the text's end at the panel's corner, so a longer
    // translation grows to the left.
    Text* hint = Label("UnusedPointsText", rt, At({0.5f, 0.5f}, {0, SkillPoints_panel_script::CY}, {420, 30}, {1, 0.5f}),
                       Row(Locally_Manager::LType::YouHaveUnusedPoints), 20, Color::White(), Text::Align::Right);
    panel->UnusedPointsText = hint->gameObject();
    rt->gameObject()->SetActive(false);
    return panel;
}

}  // namespace StatisticsTemplates
