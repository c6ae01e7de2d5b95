#pragma once
#include "platform/input/Input.h"

#include "interiors/Enemy_interior_script.h"

// The mimic: a harmful block that mirrors the first player's steering,
// moving the opposite way at a fixed speed, so steering toward it brings it
// closer. Frozen it turns into a wall piece like any harmful interior, and
// still mirrors.
class Mimic_script : public Enemy_interior_script {
public:
    int MyNum = 0;  // the player whose steering it mirrors: always the first
    static constexpr float Speed = 4.0f;  // units per second at full steering
    InputAxis HorizontalAxis = "Horizontal", VerticalAxis = "Vertical";
    float inputHorizontal = 0, inputVertical = 0;  // the mirrored steering of the last physics step

    void WakeUp(Vector3 position, float rotation, int size, int isEnemy) override;
    void MyUpdate() override;
    void FixedUpdate() override;

    void Controls();
    void Move();
};
