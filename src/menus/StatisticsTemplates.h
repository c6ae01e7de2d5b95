#pragma once
#include "platform/core/Math.h"
#include "progress/Points_Manager.h"

class Image;
class PointsElement_Script;
class ProgressBarElement_Script;
class RectTransform;
class SkillPoints_panel_script;

// The pieces the statistics screen makes as it counts up, and the row of
// skill-point dots that stays over the upgrade screen after it.
namespace StatisticsTemplates {

// One breakdown line under `row`: an icon for every kind (the power-up and
// boss lines an icon per kind or type), its points and the run's time.
PointsElement_Script* PointsElement(RectTransform* row);
// One segment of the bar `bar`, in the colour of `kind`.
ProgressBarElement_Script* BarSegment(RectTransform* bar, Points_Manager::TypeOfPoints kind);
// The permanent first segment: the old score's part of its band.
ProgressBarElement_Script* FirstBarSegment(RectTransform* bar);
// A skill-point dot under `row` at `at`.
Image* SkillPointDot(RectTransform* row, Vector2 at);
// The row of dots, inactive until the statistics screen shows it, at the
// top right of the screens after a run.
SkillPoints_panel_script* SkillPointsPanel(RectTransform* parent);

}  // namespace StatisticsTemplates
