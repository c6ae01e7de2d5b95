#pragma once
#include "ingame_ui/Arrows_Manager_Script.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class Camera;
class SpriteRenderer;
class Transform;

// One off-screen arrow: two pointers, one for the side edges and one for the
// top and bottom, placed where the ray from the screen's centre toward the
// target leaves the player's screen and turned to point out through that
// edge; near a corner both show. Hidden while the target is on screen; gone
// once the target is.
class Arrow_Script : public Component {
public:
    static constexpr float CornerBand = 100;  // pixels from a corner within which both pointers show

    Transform* PointerLR = nullptr;
    Transform* PointerTB = nullptr;
    Handle<Transform> Target;
    Arrows_Manager_Script::ArrowsType TypeOfArrow = Arrows_Manager_Script::ArrowsType::PowerUp;
    int PNum = 0;

    void Start() override;
    void LateUpdate() override { GetArrowPos(); }
    void GetArrowPos();

    bool lrShown() const;
    bool tbShown() const;

private:
    Transform* MyCameraTransform = nullptr;
    Camera* MyCamera = nullptr;
    SpriteRenderer* PointerLR_Sprite = nullptr;
    SpriteRenderer* PointerTB_Sprite = nullptr;
    Vector3 TargetSize;
    void Place(Transform* pointer, Vector2 screen, float turn);
};
