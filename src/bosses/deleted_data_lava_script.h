#pragma once
#include "objects/ElementaryObject.h"

// The lava field: a wide front, tagged "Lava", that the world places ahead of
// the first player facing them. It creeps toward that player along its up
// direction and slides sideways to stay in line with them; it takes a ball's
// every life at a touch (PlayerScript) and swallows walls and debris. Once
// its body has reached the player it stops for good.
class deleted_data_lava_script : public ElementaryObject {
public:
    Transform* MyBody = nullptr;               // the lava's body (set in the template)
    static constexpr float Speed = 0.25f;      // units per second of the forward creep
    static constexpr float SlideDeadZone = 0.1f;  // sine of the angle under which it does not slide

    void Awake() override;
    void Update() override;

    // Signed distance of p1 + dir1 from the line through p1 and p2; with a
    // unit dir1, the sine of the angle between dir1 and the way to p2.
    // 0 when p1 and p2 coincide (there is no line to measure from).
    static double DistFromPointToRay(Vector2 p1, Vector2 dir1, Vector2 p2);
};
