#pragma once
#include <atomic>
#include <string>
#include <thread>

#include "platform/core/Math.h"
#include "platform/sdl/SdlBackend.h"

struct _SDL_Joystick;
using SDL_Joystick = _SDL_Joystick;

// Input made up by code and put into the window's queue the way its devices
// put theirs: a key, a mouse drag, a finger's drag, the left stick of a
// virtual game pad that SDL takes for a plugged-in one. The backend reads
// them exactly as it reads a person's. Each one goes out from a thread of
// its own after a delay, so it can land at any moment of a frame: while the
// loop sleeps, or while a frame is being made.
class SdlInputSender {
public:
    enum class Device { Keys, Mouse, Touch, Pad };
    static constexpr int kDevices = static_cast<int>(Device::Pad) + 1;
    static const char* Name(Device d);  // "key", "mouse", "touch", "pad"

    explicit SdlInputSender(SdlBackend& backend);
    ~SdlInputSender();
    SdlInputSender(const SdlInputSender&) = delete;
    SdlInputSender& operator=(const SdlInputSender&) = delete;

    // Plugs in the virtual pad (the backend opens it at its next poll of the
    // events); false with SDL's reason.
    bool PlugPad(std::string& error);
    bool padPlugged() const { return pad_ != nullptr; }

    // After `delaySeconds`, `device` starts steering toward `direction` (one
    // of the four unit steps, y-up) or, with press false, lets go. Keys are
    // W, A, S, D (the first player's in either mode); a drag starts at
    // `pointerAt` (0..1 of the window, y-down) and goes a third of the
    // window's height. The one before is sent first if it has not gone yet.
    void Send(Device device, Vector2 direction, bool press, Vector2 pointerAt, double delaySeconds);
    // True once the last Send went out; `before` is the backend's count of
    // polls and presents just before it.
    bool Sent(SdlBackend::FrameMarks& before) const;

private:
    void Deliver(Device device, Vector2 direction, bool press, Vector2 pointerAt);
    void Finish();

    SdlBackend& backend_;
    SDL_Joystick* pad_ = nullptr;
    int padIndex_ = -1;
    std::thread worker_;
    std::atomic<bool> sent_{false};
    SdlBackend::FrameMarks before_;  // written by the worker before sent_
};
