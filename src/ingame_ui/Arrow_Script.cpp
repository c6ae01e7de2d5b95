/*
 * Turns a target's world position into one or two pointers on the edge of a player's screen area.
 * Start takes the camera, colour and size from PNum and TypeOfArrow. GetArrowPos then runs in each
 * LateUpdate: it tests the target in screen pixels and, when that lies outside, follows the ray
 * from the camera to pick the edges, leaving Place to turn pixels back into world positions.
 */
#include "ingame_ui/Arrow_Script.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "world/WORLD.h"

void Arrow_Script::Start() {
    PointerLR_Sprite = PointerLR ? PointerLR->gameObject()->GetComponent<SpriteRenderer>() : nullptr;
    PointerTB_Sprite = PointerTB ? PointerTB->gameObject()->GetComponent<SpriteRenderer>() : nullptr;
    // An index outside the list leaves MyCamera null, and GetArrowPos then returns before it moves
    // either pointer.
    if (PNum >= 0 && PNum < static_cast<int>(WORLD::MyCameras.size())) {
        MyCamera = WORLD::MyCameras[static_cast<size_t>(PNum)];
        MyCameraTransform = MyCamera ? MyCamera->transform() : nullptr;
    }
    Color c = WORLD::PlayerColor;
    TargetSize = {0.15f, 0.08f, 0};
    switch (TypeOfArrow) {
        case Arrows_Manager_Script::ArrowsType::PowerUp: c = WORLD::PowerUpColor; break;
        case Arrows_Manager_Script::ArrowsType::Boss:
            c = WORLD::EnemyColor;
            TargetSize = {0.3f, 0.08f, 0};
            break;
        case Arrows_Manager_Script::ArrowsType::Player: TargetSize = {0.15f, 0.16f, 0}; break;
        case Arrows_Manager_Script::ArrowsType::Health:
        case Arrows_Manager_Script::ArrowsType::Portal: break;
    }
    for (Transform* p : {PointerLR, PointerTB})
        if (p) p->SetLocalScale(TargetSize);
    for (SpriteRenderer* s : {PointerLR_Sprite, PointerTB_Sprite})
        if (s) s->color = WORLD::ChangeAlpha(c, 0.5f);
}

bool Arrow_Script::lrShown() const { return PointerLR_Sprite && PointerLR_Sprite->enabled(); }
bool Arrow_Script::tbShown() const { return PointerTB_Sprite && PointerTB_Sprite->enabled(); }

void Arrow_Script::Place(Transform* pointer, Vector2 screen, float turn) {
    if (!pointer || !MyCamera) return;
    Vector3 w = MyCamera->ScreenToWorldPoint({screen.x, screen.y, 0});
    w.z = 0;
    pointer->SetPosition(w);
    if (pointer->localRotation() != turn) pointer->SetLocalRotation(turn);
}

void Arrow_Script::GetArrowPos() {
    Transform* target = Target.get();
    if (!target) {
        Destroy(gameObject());
        return;
    }
    if (!MyCamera || !MyCameraTransform) return;
    const float W = static_cast<float>(Screen::width()), H = static_cast<float>(Screen::height());
    float x0 = 0, w = W;
    if (WORLD::TotalPlayers > 1) {
        // AddArrow sets the layer on the arrow's root, so the pointers take it over here, written
        // only when it differs.
        for (Transform* p : {PointerLR, PointerTB})
            if (p && p->gameObject()->layer() != gameObject()->layer()) p->gameObject()->SetLayer(gameObject()->layer());
        if (PNum == 0) {
            w = W / 2;
        } else if (PNum == 1) {
            x0 = W / 2;
            w = W / 2;
        } else {
            Debug::Log("Unknown player!");
        }
    }
    const Vector3 at = target->position();
    const Vector3 s = MyCamera->WorldToScreenPoint(at);
    // These are whole-window pixels: at a width of 1920 the second player's range is 960 to 1920,
    // edges included.
    const bool inside = s.x >= x0 && s.x <= x0 + w && s.y >= 0 && s.y <= H;
    auto show = [](SpriteRenderer* r, bool on) {
        if (r && r->enabled() != on) r->SetEnabled(on);
    };
    if (inside) {
        show(PointerLR_Sprite, false);
        show(PointerTB_Sprite, false);
        return;
    }
    const Vector3 cam = MyCameraTransform->position();
    const float a = std::atan2(at.y - cam.y, at.x - cam.x);
    // Where the ray from the area's centre meets the top or bottom edge:
    // w/2 - H/2 tan(|a| - pi/2), written as the cotangent so that a ray
    // straight along the x axis lands beyond the side it points to (the
    // tangent of a rounded pi/2 flips its sign there).
    const float sa = std::sin(std::fabs(a));
    const float d = w / 2 + (H / 2) * std::cos(std::fabs(a)) / std::max(sa, 1e-9f);
    // At 1920 by 1080 with one player, a target at 45 degrees gives d = 960 + 540 = 1500, so only
    // the top pointer shows. At 30 degrees d is about 1895, within 100 of the corner, so both do.
    // Beyond the band tb is off, but lr is then on, so one of the two is always chosen.
    const bool tb = !(d > w + CornerBand || d < -CornerBand);
    bool lr = true, right = true;
    Vector2 lrPos;
    if (d > w - CornerBand) {
        lrPos = {w, H / 2 + (w / 2) * std::tan(a)};
    } else if (d < CornerBand) {
        // Up and to the left tan(a) is negative, so the minus sign puts the pointer above the
        // middle.
        lrPos = {0, H / 2 - (w / 2) * std::tan(a)};
        right = false;
    } else {
        lr = false;
    }
    // d and lrPos count from the left of the player's area, while Place takes whole-window pixels.
    const float shift = (WORLD::TotalPlayers > 1 && PNum == 1) ? x0 : 0;
    show(PointerTB_Sprite, tb);
    show(PointerLR_Sprite, lr);
    // Each pointer's tip sits on the edge and points out through it.
    if (tb) Place(PointerTB, {d + shift, a > 0 ? H : 0}, a > 0 ? 90.0f : -90.0f);
    if (lr) Place(PointerLR, {lrPos.x + shift, lrPos.y}, right ? 0.0f : 180.0f);
}
