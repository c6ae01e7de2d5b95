/*
 * Takes over the players' cameras while its object is active. OnEnable records where they stand,
 * Update turns each frame's input into one size change and one drag, and OnDisable undoes both.
 * The recorded positions also anchor the drag limits, so they must be taken before the first Drag.
 * Zoom and Drag refresh the class-wide view size after changing the cameras.
 */
#include "menus/PhotoMod_Menu_script.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchPad.h"
#include "world/WORLD.h"

namespace {
void Show(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
// Smallest of the three counts, so an index below it is valid in both camera lists; a negative
// player count gives 0.
size_t PlayerCameras() {
    return std::min({WORLD::MyCameras.size(), WORLD::MyCamerasTransform.size(),
                     static_cast<size_t>(std::max(WORLD::TotalPlayers, 0))});
}
}  // namespace

void PhotoMod_Menu_script::Awake() {
    if (!ScreenVisitPhotoMod) {
        ScreenVisitPhotoMod = true;
        Analytics::ScreenVisit("PhotoMod");
    }
    if (!TouchpadScript) TouchpadScript = GetComponent<TouchPad>();
    OrigCamerasPos.assign(static_cast<size_t>(std::max(WORLD::TotalPlayers, 0)), Vector3{});
    if (Logo) Logo->SetAlpha(LogoAlpha);
    if (LogoText) LogoText->SetAlpha(LogoAlpha);
}

void PhotoMod_Menu_script::OnEnable() {
    const size_t n = PlayerCameras();
    OrigCamerasPos.resize(n);
    for (size_t i = 0; i < n; ++i) OrigCamerasPos[i] = WORLD::MyCamerasTransform[i]->position();
    WScreenHeight = WORLD::WScreenHeight;
    WScreenWidth = WORLD::WScreenWidth;
    Show(YouCanPinchZoom, true);
}

// Only the positions were recorded; the size is chosen from WORLD by the number of players. The
// smaller count keeps the loop inside all the lists if the number of cameras changed meanwhile.
void PhotoMod_Menu_script::OnDisable() {
    if (WORLD::MyCameras.empty() || !WORLD::MyCameras.front()) return;
    const float size = WORLD::TotalPlayers > 1 ? WORLD::CamSizeMultiplayer : WORLD::CamSize;
    const size_t n = std::min(PlayerCameras(), OrigCamerasPos.size());
    for (size_t i = 0; i < n; ++i) {
        WORLD::MyCamerasTransform[i]->SetPosition(OrigCamerasPos[i]);
        WORLD::MyCameras[i]->orthographicSize = size;
    }
    // The cameras are back: so is the view's size.
    WScreenHeight = WORLD::WScreenHeight;
    WScreenWidth = WORLD::WScreenWidth;
}

void PhotoMod_Menu_script::Update() {
    // The game is paused: gestures and keys run on real time.
    float pinch = TouchpadScript ? TouchpadScript->pinchDelta() : 0;
    // A positive pinch enlarges the orthographic size and shows more of the world, so Plus
    // subtracts and Minus held for one second adds 3.
    pinch -= Input::mouseScrollDelta() * WheelZoom;
    const float dt = Time::unscaledDeltaTime();
    if (Input::GetKey(KeyCode::Plus)) pinch -= KeyZoomPerSecond * dt;
    if (Input::GetKey(KeyCode::Minus)) pinch += KeyZoomPerSecond * dt;
    Zoom(pinch);
    Drag(TouchpadScript ? TouchpadScript->dragDelta() : Vector2{});
}

void PhotoMod_Menu_script::Zoom(float pinch) {
    if (pinch == 0 || PlayerCameras() == 0) return;
    // The players' cameras all take the first one's new size: 7.5 with a pinch of 1 would be 8.5
    // and stops at 8.
    const float size = Mathf::Clamp(pinch + WORLD::MyCameras.front()->orthographicSize, MinZoom, MaxZoom);
    for (size_t i = 0; i < PlayerCameras(); ++i) WORLD::MyCameras[i]->orthographicSize = size;
    WORLD::GetWorldScreenWH(WScreenWidth, WScreenHeight);
    HideHint();
}

void PhotoMod_Menu_script::Drag(Vector2 d) {
    if (d.x == 0 && d.y == 0) return;
    const size_t n = std::min(PlayerCameras(), OrigCamerasPos.size());
    for (size_t i = 0; i < n; ++i) {
        Transform* cam = WORLD::MyCamerasTransform[i];
        const Vector3 o = OrigCamerasPos[i], p = cam->position();
        // A camera recorded at x = 10 stays between 2 and 18 however many drags add up; z is left
        // alone.
        cam->SetPosition({Mathf::Clamp(p.x + d.x, o.x - MaxDistX, o.x + MaxDistX),
                          Mathf::Clamp(p.y + d.y, o.y - MaxDistY, o.y + MaxDistY), p.z});
        WORLD::GetWorldScreenWH(WScreenWidth, WScreenHeight);
    }
    HideHint();
}

void PhotoMod_Menu_script::HideHint() {
    if (YouCanPinchZoom && YouCanPinchZoom->activeSelf()) YouCanPinchZoom->SetActive(false);
}

// The hint is not brought back here; OnEnable does that.
void PhotoMod_Menu_script::ShowInterface() {
    Show(Photo_Button, true);
    Show(BackToPause, true);
    Show(Resume, true);
}

void PhotoMod_Menu_script::HideInterface() {
    Show(Photo_Button, false);
    Show(BackToPause, false);
    Show(Resume, false);
    Show(YouCanPinchZoom, false);
}

// An alpha other than LogoAlpha goes back to LogoAlpha, so repeated calls alternate, and the text
// copies the image's result.
void PhotoMod_Menu_script::ChangeLogoAlpha() {
    if (!Logo) return;
    Logo->SetAlpha(Logo->color.a == LogoAlpha ? LogoFaintAlpha : LogoAlpha);
    if (LogoText) LogoText->SetAlpha(Logo->color.a);
}
