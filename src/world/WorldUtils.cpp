/*
 * Small helpers shared by the game: random draws, time text, colour mixing, blinking and the size
 * of the visible world. The blink is computed from the game clock, so everything that uses it
 * blinks in step.
 */
#include <cmath>
#include <cstdio>

#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "world/WORLD.h"

// A reversed range never reaches the generator: RandRange(8, 2) returns 2.
int WORLD::RandRange(int from, int to) { return to < from ? to : Random::Global().Range(from, to); }

float WORLD::RandRange(float from, float to) { return from > to ? to : Random::Global().Range(from, to); }

// Leading units are dropped: 45 gives "45", 75 gives "1:15" and 3725 gives "1:02:05".
std::string WORLD::TimeToString(int time) {
    const int s = time % 60, m = (time / 60) % 60, h = time / 3600;
    char buf[32];
    if (time < 60)
        std::snprintf(buf, sizeof buf, "%d", s);
    else if (h == 0)
        std::snprintf(buf, sizeof buf, "%d:%02d", m, s);
    else
        std::snprintf(buf, sizeof buf, "%d:%02d:%02d", h, m, s);
    return buf;
}

Color WORLD::AlphaBgColor(Color colorA, float alpha) { return MixTwoColors(colorA, BgColor, alpha); }

Color WORLD::MixTwoColors(Color colorA, Color colorB, float alpha) {
    // Close to full weight colorA comes back unchanged, with its own alpha; mixed results are
    // opaque.
    if (std::fabs(alpha - 1.0f) < 0.05f) return colorA;
    return {colorB.r + (colorA.r - colorB.r) * alpha, colorB.g + (colorA.g - colorB.g) * alpha,
            colorB.b + (colorA.b - colorB.b) * alpha, 1.0f};
}

// The parity flips 15 times a second.
bool WORLD::BoolWink() { return Mathf::RoundToInt(Time::time() * 15.0f) % 2 == 0; }

float WORLD::GetAlphaWink(float minAlpha, float maxAlpha) { return BoolWink() ? maxAlpha : minAlpha; }

void WORLD::GetWorldScreenWH(float& width, float& height) {
    const Camera* cam = MyCameras.empty() ? Camera::main() : MyCameras.front();
    if (!cam) {
        width = height = 0;
        return;
    }
    // Measured from the camera, so that it also holds once the camera has
    // moved (a resize in the middle of a run).
    const Vector3 p = cam->ScreenToWorldPoint({static_cast<float>(Screen::width()), static_cast<float>(Screen::height()), 0});
    const Vector3 c = cam->transform()->position();
    // p is the top right corner, so its distance from the centre is half the size.
    width = (p.x - c.x) * 2;
    height = (p.y - c.y) * 2;
}
