#pragma once
#include <vector>

#include "platform/core/Current.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

// An orthographic camera looking down the view axis. `orthographicSize` is
// half the visible height in world units; `rect` is the viewport as a part of
// the screen (0..1, y-up). Conversions are exact: viewport (0, 0) is the
// bottom-left corner of the camera's rectangle, screen pixels are y-up from
// the window's bottom-left.
class Camera : public Component {
public:
    Camera() { UsesSteps(0); }
    float orthographicSize = 5.0f;
    Rect rect{0, 0, 1, 1};
    Color backgroundColor{0, 0, 0, 1};
    uint32_t cullingMask = 0xFFFFFFFFu;  // bit n shows layer n
    int depth = 0;                       // drawing order among cameras

    // Effects on the camera's finished image, applied before the UI is drawn
    // over it. The in-game menu blurs the world behind its screens.
    struct PostProcess {
        bool enabled = false;    // the effects as a whole
        bool blur = false;
        float blurRadius = 0;    // part of the viewport's pixel height; the menu uses 0..0.0016
        int textureDivider = 1;  // 1..3: the blur works on an image this many times smaller, coarser and cheaper
    } postProcess;

    float aspect() const;  // width / height of the viewport in pixels
    Rect pixelRect() const;
    float halfWidth() const { return orthographicSize * aspect(); }

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Visible world rectangle of this camera.
    Rect WorldBounds() const;

    // Every enabled camera, in creation order.
    static const std::vector<Camera*>& allCameras() { return registry(); }
    static Camera* main() { return registry().empty() ? nullptr : registry().front(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    // The engine context's list of the enabled ones.
    static std::vector<Camera*>& registry() { return Current<std::vector<Camera*>>::Get(); }
};
