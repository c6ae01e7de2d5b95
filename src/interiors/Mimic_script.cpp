/*
 * Moves a reusable block against one player's stick: each physics step, outside pause and game
 * over, reads two axes, negates them and shifts the rigidbody. Waking undoes what an earlier life
 * changed, and the frame step does only inherited work, so a frozen block keeps steering.
 */
#include "interiors/Mimic_script.h"

#include "objects/PlayerScript.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "world/WORLD.h"

void Mimic_script::WakeUp(Vector3 position, float rotation, int size, int isEnemy) {
    (void)size;
    (void)isEnemy;
    // A missing rigidbody marks the first wake, so axes and parts are looked up once.
    if (!MyRigidbody) {
        const StickAxes axes = PlayerScript::AxesOf(MyNum);
        HorizontalAxis = axes.horizontal;
        VerticalAxis = axes.vertical;
        FindMyTransformAndOthers();
    }
    ResetMyTransformAndOthers(position.xy(), rotation);
    ResetBasicObjectsValues();
    transform()->SetLocalScale({1, 1, 1});
    MyColor = WORLD::EnemyColor;
    ChangeMyBodySpritesColor();
    IWall = false;
    // Every collider with the object: a mimic frozen on an earlier wake must
    // not keep wall-tagged parts now that it is harmful again.
    TagAll("Enemy");
    inputHorizontal = inputVertical = 0;
    gameObject()->SetActive(true);
}

void Mimic_script::FixedUpdate() {
    if (WORLD::IsPause || WORLD::IsGameOver) return;
    Controls();
}

void Mimic_script::Controls() {
    inputHorizontal = -Input::GetAxis(HorizontalAxis);
    inputVertical = -Input::GetAxis(VerticalAxis);
    Move();
}

void Mimic_script::Move() {
    if (!MyRigidbody) return;
    // At full steering a physics step of 0.02 s moves it 4 × 0.02 = 0.08 units.
    const Vector2 step = Vector2{inputHorizontal, inputVertical} * (Speed * Time::fixedDeltaTime());
    MyRigidbody->MovePosition(MyRigidbody->position() + step);
}

void Mimic_script::MyUpdate() {
    ManageInvincible(false);
    DoWallsThings();
}
