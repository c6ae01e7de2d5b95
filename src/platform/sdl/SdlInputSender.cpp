/*
 * Pushes made-up key, mouse and touch events into SDL's queue and sets the virtual pad's axes,
 * each after a delay on a worker thread. Send starts the worker, which sleeps, runs Deliver
 * through the backend's DeliverInput, stores the returned marks in before_ and raises sent_; Sent
 * polls that flag from outside. One worker exists at a time: Finish joins the last one before a
 * new Send or the destructor goes on, so pad_ and before_ are not touched from two sides at once.
 */
#include "platform/sdl/SdlInputSender.h"

#include <SDL.h>

#include <chrono>

namespace {
// One finger of one made-up touch screen.
constexpr SDL_TouchID kTouchDevice = 77;
// Down, motion and up must carry the same touch and finger ids, or they would not read as one
// finger's drag.
constexpr SDL_FingerID kFinger = 1;

// Takes x first, so (1, 0) gives D and (0, 1) gives W; a zero direction falls through to S.
SDL_Keycode KeyToward(Vector2 d) {
    if (d.x > 0.5f) return SDLK_d;
    if (d.x < -0.5f) return SDLK_a;
    return d.y > 0 ? SDLK_w : SDLK_s;
}

Sint16 StickToward(float v) { return v > 0.5f ? SDL_JOYSTICK_AXIS_MAX : (v < -0.5f ? SDL_JOYSTICK_AXIS_MIN : 0); }
}  // namespace

const char* SdlInputSender::Name(Device d) {
    switch (d) {
        case Device::Keys: return "key";
        case Device::Mouse: return "mouse";
        case Device::Touch: return "touch";
        case Device::Pad: return "pad";
    }
    return "?";
}

SdlInputSender::SdlInputSender(SdlBackend& backend) : backend_(backend) {}

// The join comes first because a waiting worker may still write to the pad, and because destroying
// a joinable std::thread ends the program.
SdlInputSender::~SdlInputSender() {
    Finish();
    if (pad_) {
        SDL_JoystickClose(pad_);
        SDL_JoystickDetachVirtual(padIndex_);
    }
}

// Calling it again with a pad open changes nothing. If the attached device does not open it is
// detached again, so pad_ and padIndex_ go back to their unplugged values and a later call can
// retry.
bool SdlInputSender::PlugPad(std::string& error) {
    if (pad_) return true;
    padIndex_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    if (padIndex_ < 0) {
        error = std::string("no virtual pad: ") + SDL_GetError();
        return false;
    }
    pad_ = SDL_JoystickOpen(padIndex_);
    if (!pad_) {
        error = std::string("the virtual pad does not open: ") + SDL_GetError();
        SDL_JoystickDetachVirtual(padIndex_);
        padIndex_ = -1;
        return false;
    }
    return true;
}

void SdlInputSender::Finish() {
    if (worker_.joinable()) worker_.join();
}

// Blocks until the previous input has gone out, its remaining delay included; only then is sent_
// cleared and the new delay counted from now. Assigning to worker_ while it was still joinable
// would end the program.
void SdlInputSender::Send(Device device, Vector2 direction, bool press, Vector2 pointerAt, double delaySeconds) {
    Finish();
    sent_.store(false);
    const auto at = std::chrono::steady_clock::now() + std::chrono::duration<double>(delaySeconds);
    worker_ = std::thread([this, device, direction, press, pointerAt, at] {
        std::this_thread::sleep_until(at);
        before_ = backend_.DeliverInput([&] { Deliver(device, direction, press, pointerAt); });
        // The release store pairs with the acquire load in Sent: whoever sees true also sees the
        // finished before_.
        sent_.store(true, std::memory_order_release);
    });
}

bool SdlInputSender::Sent(SdlBackend::FrameMarks& before) const {
    if (!sent_.load(std::memory_order_acquire)) return false;
    before = before_;
    return true;
}

// Runs on the worker inside DeliverInput. A release recomputes the drag's end from its own
// arguments, so it needs the same direction and pointerAt as the press to let go where the drag
// stopped.
void SdlInputSender::Deliver(Device device, Vector2 direction, bool press, Vector2 pointerAt) {
    SDL_Window* window = backend_.window();
    const Uint32 windowId = window ? SDL_GetWindowID(window) : 0;
    // Without a window the size stays 1 by 1, which leaves the touch fractions usable and avoids
    // dividing by zero.
    int w = 1, h = 1;
    if (window) SDL_GetWindowSize(window, &w, &h);
    // The drag, in window points and in 0..1 of the window, y-down.
    const float reach = static_cast<float>(h) / 3.0f;
    // In a 1280 by 720 window, pointerAt (0.5, 0.5) with direction (0, 1) starts at (640, 360) and
    // ends at (640, 120): up is positive in direction but negative in window points.
    const float x0 = pointerAt.x * static_cast<float>(w), y0 = pointerAt.y * static_cast<float>(h);
    const float x1 = x0 + direction.x * reach, y1 = y0 - direction.y * reach;
    SDL_Event e;
    switch (device) {
        case Device::Keys:
            SDL_zero(e);
            e.type = press ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.windowID = windowId;
            e.key.state = press ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = KeyToward(direction);
            e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
            SDL_PushEvent(&e);
            break;
        case Device::Mouse:
            SDL_zero(e);
            if (press) {
                e.type = SDL_MOUSEBUTTONDOWN;
                e.button.windowID = windowId;
                e.button.button = SDL_BUTTON_LEFT;
                e.button.state = SDL_PRESSED;
                e.button.clicks = 1;
                e.button.x = static_cast<Sint32>(x0);
                e.button.y = static_cast<Sint32>(y0);
                SDL_PushEvent(&e);
                // SDL_PushEvent copies the event, so e can be cleared and reused for the motion,
                // which the push after the branches sends.
                SDL_zero(e);
                e.type = SDL_MOUSEMOTION;
                e.motion.windowID = windowId;
                e.motion.state = SDL_BUTTON_LMASK;
                e.motion.x = static_cast<Sint32>(x1);
                e.motion.y = static_cast<Sint32>(y1);
                e.motion.xrel = static_cast<Sint32>(x1 - x0);
                e.motion.yrel = static_cast<Sint32>(y1 - y0);
            } else {
                e.type = SDL_MOUSEBUTTONUP;
                e.button.windowID = windowId;
                e.button.button = SDL_BUTTON_LEFT;
                e.button.state = SDL_RELEASED;
                e.button.x = static_cast<Sint32>(x1);
                e.button.y = static_cast<Sint32>(y1);
            }
            SDL_PushEvent(&e);
            break;
        case Device::Touch: {
            const float fw = static_cast<float>(w), fh = static_cast<float>(h);
            auto finger = [&](Uint32 type, float x, float y) {
                SDL_zero(e);
                e.type = type;
                e.tfinger.touchId = kTouchDevice;
                e.tfinger.fingerId = kFinger;
                // SDL's finger positions are fractions of the window, unlike the mouse's points.
                e.tfinger.x = x / fw;
                e.tfinger.y = y / fh;
                e.tfinger.pressure = 1;
                e.tfinger.windowID = windowId;
                SDL_PushEvent(&e);
            };
            if (press) {
                finger(SDL_FINGERDOWN, x0, y0);
                finger(SDL_FINGERMOTION, x1, y1);
            } else {
                finger(SDL_FINGERUP, x1, y1);
            }
            break;
        }
        case Device::Pad:
            if (!pad_) break;
            // The pad's y axis points down, as every pad's does.
            SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX, press ? StickToward(direction.x) : 0);
            SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY, press ? StickToward(-direction.y) : 0);
            break;
    }
}
