#pragma once
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/scene/Engine.h"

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
        std::string title = "TORIM";
    };
    SdlBackend();
    ~SdlBackend() override;
    bool Init(const Options& o, std::string& error);

    void PollEvents() override;
    void Draw() override;
    void Present() override;
    float WaitForNextFrame(int fps) override;
    bool quitRequested() const override { return quit_; }

    // Reads back the last drawn frame as 24-bit RGB, rows top to bottom.
    bool Capture(int& w, int& h, std::vector<uint8_t>& rgb);
    // Which keyboard keys steer which player (two players split the keys).
    void SetPlayers(int players) { players_ = players; }
    bool anyPressThisFrame() const { return anyPress_; }
    SDL_Renderer* renderer() const { return renderer_; }
    TtfFont* font() const { return font_.get(); }

private:
    void UpdateScreenSize();
    void WriteAxes();
    void OpenPad(int deviceIndex);
    void ClosePad(SDL_JoystickID id);
    void ToggleFullscreen();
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
        SDL_JoystickID id;
    };
    std::vector<Pad> pads_;
    bool quit_ = false;
    bool fullscreen_ = false;
    bool sdlInit_ = false;
    bool anyPress_ = false;
    int players_ = 1;
    uint64_t lastTick_ = 0;
};
