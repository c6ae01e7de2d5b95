#pragma once
#include <string>
#include <vector>

#include "platform/core/Current.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class RectTransform;

// The root of a UI tree: its rect is the whole screen in UI units. The UI is
// laid out for a reference resolution and scaled to the window, so a panel
// keeps its proportions from a phone to a monitor. With the default match
// of 1 the height decides: on a 1080-pixel-high window 1 UI unit is 1 pixel,
// and a wider window simply has more UI units across.
class Canvas : public Component {
public:
    Canvas() { UsesSteps(0); }
    Vector2 referenceResolution{1920, 1080};  // UI units the layout was made for
    // 0 scales by width, 1 by height; in between blends the two on a log
    // scale, so a window twice as wide and as high scales by 2 at any value.
    float matchWidthOrHeight = 1;
    // Canvases draw from low to high order, equal orders by creation; the last
    // drawn is on top and gets the pointer first.
    int sortingOrder = 0;

    // Pixels per UI unit.
    float scaleFactor() const;
    // The screen in UI units: (0, 0) bottom-left, y-up.
    Rect rect() const;
    Vector2 ScreenToCanvas(Vector2 pixels) const { return pixels / scaleFactor(); }
    Vector2 CanvasToScreen(Vector2 units) const { return units * scaleFactor(); }

    // The nearest enabled canvas at or above this object; null when none.
    static Canvas* Of(const GameObject* go);
    // Enabled canvases in drawing order (sorting order, then creation).
    static std::vector<Canvas*> Sorted();
    static const std::vector<Canvas*>& all() { return registry(); }

    // A root object with a Canvas and a RectTransform.
    static Canvas* Create(const std::string& name, int sortingOrder = 0);

    void OnEnable() override;
    void OnDisable() override;

private:
    // The engine context's list of the enabled ones.
    static std::vector<Canvas*>& registry() { return Current<std::vector<Canvas*>>::Get(); }
};
