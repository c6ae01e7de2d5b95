#pragma once
#include "platform/scene/Component.h"

class GameObject;

// Photo mode, a sub-screen of the pause menu: the paused world without the
// interface, to look at. Dragging and zooming the cameras and the picture
// button come with photo mode proper; until then it offers the way back.
class PhotoMod_Menu_script : public Component {
public:
    GameObject* Photo_Button = nullptr;
    GameObject* BackToPause = nullptr;
    GameObject* Resume = nullptr;
    GameObject* YouCanPinchZoom = nullptr;

    // The picture code hides the buttons while it takes the picture.
    void ShowInterface();
    void HideInterface();
};
