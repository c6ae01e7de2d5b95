#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/render/DrawList.h"
#include "platform/engine/Engine.h"

// SDL's own types, so that code outside this folder never sees SDL's headers.
struct SDL_Window;
struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;
struct _SDL_GameController;
using SDL_GameController = _SDL_GameController;

class SdlRenderer;
class SoftRaster;
class TtfFont;

// The window, its renderer, events, keyboard, game pads and frame pacing.
// Each frame it draws the world through every camera, then the UI over it.
// Off screen it draws with the software renderer into a surface of its own,
// which needs no display at all.
class SdlBackend : public EngineBackend {
public:
    struct Options {
        int width = 1280, height = 720;
        bool fullscreen = false;
        bool offscreen = false;  // no window: software rendering into memory
        std::string title;  // the window's caption
    };
    SdlBackend();
    ~SdlBackend() override;
    bool Init(const Options& o, std::string& error);

    void PollEvents() override;
    void Draw() override;
    void Present() override;
    float WaitForNextFrame(int fps) override;
    bool quitRequested() const override { return quit_; }
    void OnAttach() override;
    void OnDetach() override;

    // Reads back the last drawn frame as 24-bit RGB, rows top to bottom.
    bool Capture(int& w, int& h, std::vector<uint8_t>& rgb);
    // Which keyboard keys steer which player (two players split the keys).
    void SetPlayers(int players) { players_ = players; }
    // The axes each player steers, by player number: the keys and the first
    // two pads write them. Nothing is steered until the game names them.
    void SetPlayerAxes(std::vector<StickAxes> axes) { axes_ = std::move(axes); }
    bool anyPressThisFrame() const { return anyPress_; }
    // Drawn over the UI every frame (a replay's bar); null: nothing.
    void SetOverlay(std::function<void(DrawList&)> overlay) { overlay_ = std::move(overlay); }
    // Whether the window's focus is handed to the engine (off while a replay
    // plays: the recorded focus is the game's, the viewer's is not).
    void SetFocusToEngine(bool on) { focusToEngine_ = on; }
    // How many polls of the events and presents of frames have run.
    struct FrameMarks {
        uint64_t polls = 0, presents = 0;
    };
    FrameMarks frameMarks();
    // Runs `deliver` (on the caller's thread, any thread) never during a poll
    // of the events, so what it puts into SDL's queue falls cleanly before or
    // after each; returns the marks from just before it.
    FrameMarks DeliverInput(const std::function<void()>& deliver);
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    TtfFont* font() const { return font_.get(); }

private:
    // Gives the running engine the window's size, the font's measurer and the pads' rumble.
    void ShareWithEngine();
    void UpdateScreenSize();
    void WriteAxes();
    void OpenPad(int deviceIndex);
    void ClosePad(int32_t id);  // an SDL_JoystickID
    // Writes player `player`'s axes from `source`, if the game named them.
    void SteerPlayer(int player, float horizontal, float vertical, int source);
    void SetFullscreen(bool on);
    void PushPointerEvent(int id, int windowX, int windowY, int type);
    void PushPointerPixels(int id, float x, float yDown, int type);

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // off screen target
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TtfFont> font_;
    std::unique_ptr<SdlRenderer> draw_;    // a GPU renderer draws through SDL
    std::unique_ptr<SoftRaster> soft_;     // without one the game rasterises itself
    SDL_Texture* softTexture_ = nullptr;   // a software window's frame
    int softW_ = 0, softH_ = 0;
    std::vector<uint32_t> softPixels_;
    DrawList list_;
    struct Pad {
        SDL_GameController* ctl;
        int32_t id;  // SDL_JoystickID
    };
    std::vector<Pad> pads_;
    bool quit_ = false;
    bool fullscreen_ = false;
    int windowed_[4] = {0, 0, 0, 0};  // x, y, width, height to return to from full screen
    bool sdlInit_ = false;
    bool anyPress_ = false;
    bool attached_ = false;
    int players_ = 1;
    std::vector<StickAxes> axes_;
    std::function<void(DrawList&)> overlay_;
    bool focusToEngine_ = true;
    uint64_t lastTick_ = 0;
    std::mutex gate_;  // held by each poll, DeliverInput and the count of presents
    FrameMarks marks_;
};
