/*
 * Keeps a camera's viewport on a UI element by turning the element's screen rectangle from pixels
 * into fractions of the screen.
 */
#include "platform/ui/CameraView.h"

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

void CameraView::LateUpdate() {
    Camera* cam = source.get();
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!cam || !rt) return;
    const Rect r = rt->ScreenRect();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // An element 480 pixels wide on a 1920-pixel screen gives a width of 0.25.
    cam->rect = Rect{r.x / w, r.y / h, r.width / w, r.height / h};
}
