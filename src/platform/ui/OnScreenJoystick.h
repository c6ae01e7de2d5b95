#pragma once
#include <string>
#include <vector>

#include "platform/core/Current.h"
#include "platform/input/Input.h"
#include "platform/ui/Graphic.h"

// A floating touch joystick: a finger that goes down inside its region, and
// not on the UI, places the stick there; dragging moves the handle up to
// `radius` from that centre and steers its two axes in [-1, 1] (offset /
// radius on each axis, the offset clamped to a circle). The axes read 0 while no finger holds it and
// after it is disabled. Any pointer id works, so a mouse steers it too.
//
// Put it under a canvas (the canvas scale turns UI units into pixels; no
// RectTransform is needed). It is driven by EventSystem::Update, which must
// run every frame. Drawn as a ring with the handle inside while held,
// fading in and out at fadeSpeed.
class OnScreenJoystick : public Graphic {
public:
    enum class Region { WholeScreen, LeftHalf, RightHalf };
    Region region = Region::WholeScreen;
    StickAxes axes;         // the Input axes it steers; the layout that places it names them
    float radius = 60;      // UI units the handle travels from the centre
    bool shown = true;      // a hidden stick still steers, it is only not drawn
    float handleSize = 60;  // UI units, diameter of the handle
    float ringThickness = 0.06f;
    float fadeSpeed = 4;    // alpha per second (real time) in and out
    Color handleColor{1, 1, 1, 0.7f};
    // The ring is drawn in `color`.
    OnScreenJoystick() { color = {1, 1, 1, 0.35f}; }

    // The Input source id the axes are written under (the keyboard is 1, pads 2 and up).
    static constexpr int kAxisSource = 8;

    bool held() const { return pointer_ >= 0; }
    Vector2 value() const { return value_; }  // the axes as last written
    // Where the stick was placed and the handle is, in pixels.
    Vector2 centerPixels() const { return center_; }
    Vector2 handlePixels() const { return center_ + offset_; }
    // 0..1: how far faded in; 0 while not shown.
    float visibility() const { return shown ? fade_ : 0.0f; }

    void OnEnable() override;
    void OnDisable() override;
    bool HitTest(const UIPaint&, Vector2) const override { return false; }
    void Draw(DrawList& out, const UIPaint& p) const override;

    // EventSystem side: each of the frame's pointer events, whether the UI
    // took that pointer, then once after the last event.
    void HandlePointer(const PointerEvent& e, bool takenByUI);
    void AfterPointers();
    static const std::vector<OnScreenJoystick*>& all() { return registry(); }

private:
    bool InRegion(Vector2 pixels) const;
    float radiusPixels() const;
    void WriteAxes();
    int pointer_ = -1;
    Vector2 center_, offset_, value_;
    float fade_ = 0;
    // The engine context's list of the enabled ones.
    static std::vector<OnScreenJoystick*>& registry() { return Current<std::vector<OnScreenJoystick*>>::Get(); }
};
