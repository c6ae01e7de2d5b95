/*
 * Creeps a lava front toward the first player. In each unpaused frame Update first tests for
 * arrival, which ends the script, then may have the world place the lava anew, and last moves it
 * forward and sideways to line it up with the player.
 */
#include "bosses/deleted_data_lava_script.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "world/WORLD.h"

void deleted_data_lava_script::Awake() {
    FindMyTransformAndOthersElementary();
    MyColor = WORLD::EnemyColor;
    ChangeMyBodySpritesColor();
}

double deleted_data_lava_script::DistFromPointToRay(Vector2 p1, Vector2 dir1, Vector2 p2) {
    const double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y;
    const double qx = x1 + dir1.x, qy = y1 + dir1.y;
    const double len = std::sqrt((y2 - y1) * (y2 - y1) + (x1 - x2) * (x1 - x2));
    if (!(len > 0.0)) return 0.0;
    // From (0, 0) with direction (0, 1) and p2 at (3, 4) this gives -3 / 5 = -0.6: negative means
    // p2 lies to the right, hence the minus sign in Update's slide.
    return ((y2 - y1) * qx + (x1 - x2) * qy + (y1 * (x2 - x1) - x1 * (y2 - y1))) / len;
}

void deleted_data_lava_script::Update() {
    if (WORLD::IsPause) return;
    WORLD* w = WORLD::instance;
    if (!w || w->Players.empty() || !w->Players[0]) return;
    const Vector2 p = w->Players[0]->position().xy();
    if (InfrequentlyCheck(30) && MyBody && (MyBody->position().xy() - p).sqrMagnitude() <= 1.0f) {
        Destroy(this);  // it has reached the player: it stays where it is
        return;
    }
    if (CheckDistToCamera(7)) w->PlaceLava();
    Transform* t = MyTransform ? MyTransform : transform();
    t->Translate({0, Speed * Time::deltaTime(), 0});
    const double d = DistFromPointToRay(t->position().xy(), t->up().xy(), p);
    // The slide is a step per frame, not a speed: up to one unit.
    if (std::fabs(d) > SlideDeadZone) t->Translate({-static_cast<float>(d), 0, 0});
}
