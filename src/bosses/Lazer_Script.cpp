#include "bosses/Lazer_Script.h"

#include <cmath>

#include "menus/PhotoMod_Menu_script.h"
#include "platform/core/Smoothing.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "world/WORLD.h"

namespace {
constexpr float kSmoothTime = 0.1f;
constexpr int kWarningOrder = -500;

Vector2 ScaleXY(const Transform* t) {
    const Vector3 s = t->localScale();
    return {s.x, s.y};
}
}  // namespace

void Lazer_Script::OnEnable() {
    if (WasInit) return;
    WasInit = true;
    Init();
}

void Lazer_Script::Update() {
    // Also while paused: a frozen frame still shows the beam where it is.
    AnimMe();
    if (TypeOfLazer == LazerType::infinite) GetPosOnScreen();
}

void Lazer_Script::Init() {
    // A laser turned on while its owner is frozen stays wall-coloured.
    MyColor = ImaWall ? WORLD::WallsColor : WORLD::EnemyColor;
    FindMyTransformAndOthers();
    ScreenHeight = WORLD::WScreenHeight;
    ScreenWidth = WORLD::WScreenWidth;
    MyBodyDefPos = {};
    if (TypeOfLazer == LazerType::statical && MyBody) {
        MyBody->SetLocalScale({0, LLength, 0});
        if (MyPatch) MyPatch->gameObject()->SetActive(true);
    }
}

void Lazer_Script::turn_on() {
    if (AlreadyTurnOn) return;
    Init();
    RemoveAlreadyStart = false;
    TimeToReady = 1;
    totalOff = false;
    make_disabled();
    if (TypeOfLazer == LazerType::infinite && MyBody) MyBody->SetLocalScale({WarningWidth * LTWidth, LTWidth, 0});
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    AlreadyTurnOn = true;
}

void Lazer_Script::turn_off() {
    RemoveAlreadyStart = true;
    AlreadyTurnOn = false;
}

void Lazer_Script::AnimMe() {
    if (!MyBody) return;
    const float dt = Time::deltaTime();
    if (RemoveAlreadyStart) {
        make_disabled();
        // An infinite beam shortens back into its origin, a statical one narrows.
        const Vector2 target = TypeOfLazer == LazerType::infinite ? Vector2{LTWidth, 0} : Vector2{0, LLength};
        const Vector2 s = Smoothing::SmoothDamp(ScaleXY(MyBody), target, LLengthVelocity, kSmoothTime, dt);
        MyBody->SetLocalScale({s.x, s.y, 0});
        if (s.y < 0.01f || s.x < 0.01f) {
            gameObject()->SetActive(false);
            totalOff = true;
        }
    } else if (TimeToReady > 0) {
        TimeToReady -= dt;
        const float p = Mathf::Clamp01(1 - TimeToReady);
        LWidth = WarningWidth * LTWidth + (LTWidth - WarningWidth * LTWidth) * p;
        const Vector2 s =
            Smoothing::SmoothDamp(ScaleXY(MyBody), Vector2{LWidth, LLength}, LLengthVelocity, kSmoothTime, dt);
        MyBody->SetLocalScale({s.x, s.y, 0});
        if (TimeToReady <= 0) {
            MyBody->SetLocalScale({LTWidth, LLength, 0});
            make_enabled();
        }
    }
    if (TypeOfLazer == LazerType::statical) {
        const Vector3 b = MyBody->localScale();
        if (MyPatch && std::fabs(MyPatch->localScale().x - b.x) > 0.001f) MyPatch->SetLocalScale({b.x, b.x, 0});
        if (b.y != LLength) MyBody->SetLocalScale({b.x, LLength, 0});
    }
}

void Lazer_Script::SetSpritesLayer(int layer, int order) {
    for (SpriteRenderer* s : MyBodySprites) {
        if (!s) continue;
        s->sortingLayer = layer;
        s->sortingOrder = order;
    }
}

void Lazer_Script::make_enabled() {
    SetSpritesLayer(SortingLayers::Effects_over_player, 0);
    ChangeMyBodySpritesColor();
    if (!ImaWall)
        if (Collider2D* c = Harmful()) c->SetEnabled(true);
}

void Lazer_Script::make_disabled() {
    if (Collider2D* c = Harmful(); c && c->enabled()) c->SetEnabled(false);
    SetSpritesLayer(SortingLayers::Effects_BG, kWarningOrder);
    ChangeMyBodySpritesColor(WORLD::AlphaBgColor(MyColor, 0.3f));
}

void Lazer_Script::Recolour() {
    if (solid())
        ChangeMyBodySpritesColor();
    else
        ChangeMyBodySpritesColor(WORLD::AlphaBgColor(MyColor, 0.3f));
}

void Lazer_Script::MakeMeWall() {
    // A freeze that caught the beam alone freezes the owner, which freezes
    // every laser of its own, this one included.
    if (MyOwner && !ImaWall) {
        BasicObject* owner = MyOwner;
        ImaWall = true;  // the owner's call back finds this laser done
        owner->MakeMeWall();
    }
    ImaWall = true;
    MyColor = WORLD::WallsColor;
    Recolour();
    if (Collider2D* c = Harmful(); c && c->enabled()) c->SetEnabled(false);
}

void Lazer_Script::MakeMeNorm() {
    ImaWall = false;
    MyColor = WORLD::EnemyColor;
    Recolour();
    // Only a solid beam hurts: a thaw during the warning or the collapse
    // leaves the collider to the warm-up, which enables it when ready.
    if (solid())
        if (Collider2D* c = Harmful()) c->SetEnabled(true);
}

bool Lazer_Script::harmful() const {
    const Collider2D* c = Harmful();
    return c && c->enabled() && c->isActiveAndEnabled() && gameObject()->activeInHierarchy();
}

void Lazer_Script::GetPosOnScreen() {
    if (!MyBody) return;
    // While paused the view may be photo mode's, dragged and zoomed (its size
    // is 0 until photo mode first opens).
    const bool photo = WORLD::IsPause && PhotoMod_Menu_script::WScreenHeight > 0;
    ScreenHeight = photo ? PhotoMod_Menu_script::WScreenHeight : WORLD::WScreenHeight;
    ScreenWidth = photo ? PhotoMod_Menu_script::WScreenWidth : WORLD::WScreenWidth;
    if (WORLD::MyCamerasTransform.empty() || !WORLD::MyCamerasTransform[0]) return;
    const Vector3 cam = WORLD::MyCamerasTransform[0]->position();
    const float top = cam.y + ScreenHeight / 2 + Border, bottom = cam.y - ScreenHeight / 2 - Border;
    const float left = cam.x - ScreenWidth / 2 - Border, right = cam.x + ScreenWidth / 2 + Border;
    const Vector3 p = transform()->position();
    // The heading is read only for a start off the screen: from one on it
    // every test below fails on the position alone.
    const bool off = p.y > top || p.y < bottom || p.x < left || p.x > right;
    const Vector3 u = off ? transform()->up() : Vector3{};
    float o = 0;
    float r = -1;
    if (p.y > top && u.y < 0)
        r = p.y - top;
    else if (p.y < bottom && u.y > 0)
        r = bottom - p.y;
    if (r >= 0) {
        const float a = r * u.x / std::fabs(u.y);
        if (left < p.x + a && p.x + a < right) o = std::sqrt(r * r + a * a);
    }
    if (o == 0) {
        float h = -1;
        if (p.x < left && u.x > 0)
            h = left - p.x;
        else if (p.x > right && u.x < 0)
            h = p.x - right;
        if (h >= 0) {
            const float l = h * u.y / std::fabs(u.x);
            if (bottom < p.y + l && p.y + l < top) o = std::sqrt(h * h + l * l);
        }
    }
    if (std::fabs(MyBody->localPosition().y - (o + MyBodyDefPos.y)) > 0.001f)
        MyBody->SetLocalPosition({0, o + MyBodyDefPos.y, MyBodyDefPos.z});
}
