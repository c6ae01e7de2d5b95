#pragma once
#include <vector>

#include "platform/core/ClassState.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class GameObject;
class Image;
class Text;
class TouchPad;

// Photo mode, a sub-screen of the pause menu: the paused world without the
// menu, its cameras dragged and zoomed (a finger or the mouse drags; two
// fingers, the mouse wheel or + and - zoom), a faint logo in a corner, and
// the picture button. A hint explains the gestures until the first one.
// Leaving puts every camera back where it was.
class PhotoMod_Menu_script : public Component {
private:
    struct ClassWide {
        // The visible world while in photo mode; the laser uses it in place of
        // the world's while the game is paused.
        float WScreenHeight = 0, WScreenWidth = 0;
        bool ScreenVisitPhotoMod = false;
    };
    static inline ClassState<ClassWide> state_;

public:
    static inline float& WScreenHeight = state_.value.WScreenHeight;
    static inline float& WScreenWidth = state_.value.WScreenWidth;
    static inline bool& ScreenVisitPhotoMod = state_.value.ScreenVisitPhotoMod;

    TouchPad* TouchpadScript = nullptr;  // drag and pinch
    std::vector<Vector3> OrigCamerasPos;
    static constexpr float MaxDistX = 8.0f, MaxDistY = 4.7058825f;  // how far a camera may be dragged
    static constexpr float MaxZoom = 8.0f, MinZoom = 3.0f;           // limits of the cameras' size
    static constexpr float LogoAlpha = 0.102f, LogoFaintAlpha = 0.02f;
    // Zoom by wheel notch and by a second of + or - held, in size units.
    static constexpr float WheelZoom = 0.5f, KeyZoomPerSecond = 3.0f;
    GameObject* Photo_Button = nullptr;
    GameObject* BackToPause = nullptr;
    GameObject* Resume = nullptr;
    GameObject* YouCanPinchZoom = nullptr;  // the hint
    Image* Logo = nullptr;
    Text* LogoText = nullptr;  // the name beside the logo's mark, as faint

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The picture code hides the buttons while it takes the picture.
    void ShowInterface();
    void HideInterface();
    // The logo's button: faint or fainter.
    void ChangeLogoAlpha();

    // One frame's gestures: a change of size and a drag, in world units.
    void Zoom(float pinch);
    void Drag(Vector2 delta);

private:
    void HideHint();
};
