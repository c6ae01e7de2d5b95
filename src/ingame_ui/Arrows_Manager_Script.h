#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/SceneManager.h"

class Transform;

// Makes the off-screen arrows of one camera: each arrow sits on that
// player's screen edge toward its target while the target is off screen.
class Arrows_Manager_Script : public Component {
public:
    enum class ArrowsType : int32_t { PowerUp = 0, Health = 1, Portal = 2, Boss = 3, Player = 4 };

    Template Arrow;  // an Arrow_Script object

    Arrows_Manager_Script() { UsesSteps(0); }
    void AddArrow(Transform* target, ArrowsType typeOfArrow, int camNum);
    // The live targets of this camera's arrows of one type (the headless pilot reads them).
    std::vector<Transform*> Targets(ArrowsType type) const;
    // The same, added to the end of `out` (the pilot asks every frame and keeps one list).
    void AppendTargets(ArrowsType type, std::vector<Transform*>& out) const;
    // Two types in one walk: `type`'s targets to `out`, `other`'s to `otherOut`.
    void AppendTargets(ArrowsType type, std::vector<Transform*>& out, ArrowsType other,
                       std::vector<Transform*>& otherOut) const;
};
