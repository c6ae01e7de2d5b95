#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class Camera;

// Shows a camera's live picture on a UI element: after every frame's layout
// (a scrolled list included) the camera's viewport is put on the element's
// screen rectangle, so the world pass draws what the camera sees exactly
// there, and the UI drawn after it frames the picture.
class CameraView : public Component {
public:
    CameraView() { UsesSteps(kAfterFrameStep); }
    Handle<Camera> source;

    void OnEnable() override { LateUpdate(); }
    void LateUpdate() override;
};
