/*
 * Connects the engine to SDL: it opens the window or an offscreen surface, turns SDL events into
 * the engine's input, draws the frame and paces the loop. PollEvents feeds keys, buttons and
 * pointers to Input and then writes the axes; Draw builds one list from world, interface and
 * overlay and hands it to either the SDL renderer or the software rasteriser. Init and OnAttach
 * may come in either order, and the later one shares the font, screen size and rumble with the
 * engine. A mutex guards the poll and present counts, so input delivered through DeliverInput
 * falls wholly before or after a poll.
 */
#include "platform/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/render/WorldDraw.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SoftRaster.h"
#include "platform/sdl/TtfFont.h"
#include "platform/services/Vibration.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/UIDraw.h"

namespace {
// Axis sources of this backend (the scripted source is 0).
constexpr int kKeyboardSource = 1;
// Each pad writes under its own source number, so a centred pad doesn't overwrite what the
// keyboard wrote for the same player.
constexpr int kPadSource = 2;  // + pad index

// SDL's pad buttons in the game's numbering: 0..4 A, B, X, Y, left shoulder;
// 7 start; 9 right stick press.
int GameButton(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return 0;
        case SDL_CONTROLLER_BUTTON_B: return 1;
        case SDL_CONTROLLER_BUTTON_X: return 2;
        case SDL_CONTROLLER_BUTTON_Y: return 3;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return 4;
        case SDL_CONTROLLER_BUTTON_START: return 7;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return 9;
        default: return -1;
    }
}

// Returns false and leaves the output untouched for a key the game doesn't know, so callers must
// test the result before using it.
bool KeyFor(SDL_Keycode k, KeyCode& out) {
    switch (k) {
        case SDLK_ESCAPE: out = KeyCode::Escape; return true;
        case SDLK_SPACE: out = KeyCode::Space; return true;
        case SDLK_RETURN: out = KeyCode::Return; return true;
        case SDLK_F11: out = KeyCode::F11; return true;
        case SDLK_LEFT: out = KeyCode::Left; return true;
        case SDLK_RIGHT: out = KeyCode::Right; return true;
        case SDLK_UP: out = KeyCode::Up; return true;
        case SDLK_DOWN: out = KeyCode::Down; return true;
        case SDLK_w: out = KeyCode::W; return true;
        case SDLK_a: out = KeyCode::A; return true;
        case SDLK_s: out = KeyCode::S; return true;
        case SDLK_d: out = KeyCode::D; return true;
        case SDLK_PLUS:
        case SDLK_EQUALS:  // the plus key without shift
        case SDLK_KP_PLUS: out = KeyCode::Plus; return true;
        case SDLK_MINUS:
        case SDLK_KP_MINUS: out = KeyCode::Minus; return true;
        default: return false;
    }
}

// Rescales what lies beyond the dead zone so the value grows from 0 instead of jumping to 0.15: a
// raw 16384 is about 0.5 and gives 0.35 / 0.85, about 0.41. The clamp also catches -32768, which
// divides to slightly beyond -1.
float StickValue(Sint16 raw) {
    const float v = static_cast<float>(raw) / 32767.0f;
    constexpr float dead = 0.15f;  // sticks rest a little off centre
    if (std::fabs(v) < dead) return 0.0f;
    return Mathf::Clamp((std::fabs(v) - dead) / (1 - dead), 0.0f, 1.0f) * Mathf::Sign(v);
}
}  // namespace

SdlBackend::SdlBackend() = default;

SdlBackend::~SdlBackend() {
    // Gone before the engine it serves: that engine must not call back.
    if (Engine* e = Engine::instance(); e && e->backend() == this) e->SetBackend(nullptr);
    // Users go before what they use: both drawers were given the font, the texture belongs to the
    // renderer, and the renderer draws to the surface or window. SDL_Quit comes last, since every
    // call above still needs SDL.
    draw_.reset();
    soft_.reset();
    if (softTexture_) SDL_DestroyTexture(softTexture_);
    font_.reset();
    for (Pad& p : pads_) SDL_GameControllerClose(p.ctl);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlInit_) SDL_Quit();
}

bool SdlBackend::Init(const Options& o, std::string& error) {
    Uint32 flags = SDL_INIT_EVENTS;
    // Offscreen runs leave out video and pads, so they work on a machine with no display.
    if (!o.offscreen) flags |= SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;
    if (SDL_Init(flags) != 0) {
        error = std::string("SDL could not start: ") + SDL_GetError();
        return false;
    }
    sdlInit_ = true;
    // Without a display SDL falls back to drivers that draw nowhere: a window nobody can see
    // would play on for ever.
    const char* driver = o.offscreen ? nullptr : SDL_GetCurrentVideoDriver();
    // The driver is null when offscreen, which skips this test. On failure the destructor releases
    // whatever Init had already made, so the early returns here need no clean-up.
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
                   std::strcmp(driver, "evdev") == 0)) {
        error = std::string("no display to open the window on (the video driver is '") + driver +
                "'; is DISPLAY set?); --headless and --screenshot need none";
        return false;
    }
    if (o.offscreen) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, o.width, o.height, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    } else {
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // a touch must not also arrive as a mouse click
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        const Uint32 wf = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, wf);
        if (!window_) {
            error = std::string("no window: ") + SDL_GetError();
            return false;
        }
        // There is no renderer yet, so SetFullscreen skips its size update; the size is read once
        // the engine is attached or events are polled.
        if (o.fullscreen) SetFullscreen(true);
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        error = std::string("no renderer: ") + SDL_GetError();
        return false;
    }
    font_ = std::make_unique<TtfFont>();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    // A software SDL renderer is used only to show or hold pixels; the drawing itself is then done
    // by SoftRaster. Exactly one of the two drawers exists after this, and Draw relies on it.
    if (surface_ || (info.flags & SDL_RENDERER_SOFTWARE))
        soft_ = std::make_unique<SoftRaster>(font_.get());
    else
        draw_ = std::make_unique<SdlRenderer>(renderer_, font_.get());
    if (attached_) ShareWithEngine();
    // Starts the frame clock here, so the first frame's time doesn't include opening the window.
    lastTick_ = SDL_GetPerformanceCounter();
    return true;
}

void SdlBackend::OnAttach() {
    attached_ = true;
    if (renderer_) ShareWithEngine();
}

void SdlBackend::OnDetach() {
    attached_ = false;
    // Clears the measurer only if it is still this backend's font, so one set by somebody else in
    // the meantime stays.
    if (font_ && TextMeasurer::Get() == font_.get()) TextMeasurer::Set(nullptr);
    Vibration::SetHandler(nullptr);
}

void SdlBackend::ShareWithEngine() {
    UpdateScreenSize();
    TextMeasurer::Set(font_.get());
    // The handler captures this object, which is why OnDetach must take it away again. Strength is
    // clamped to 0..1 before scaling, so 0.5 becomes 32767 and nothing overflows the 16 bits; both
    // motors get the same value.
    Vibration::SetHandler([this](float strength, float seconds) {
        const Uint16 s = static_cast<Uint16>(Mathf::Clamp01(strength) * 65535.0f);
        for (Pad& p : pads_) SDL_GameControllerRumble(p.ctl, s, s, static_cast<Uint32>(seconds * 1000.0f));
    });
}

void SdlBackend::UpdateScreenSize() {
    int w = 0, h = 0;
    // A failed or empty reading keeps the last good size, so layout never gets a zero width or
    // height from here.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) Screen::SetSize(w, h);
}

// Full screen is a borderless window over the whole display. SDL's own
// desktop full screen asks the window manager, and with none to answer (a
// bare X server) SDL reports the display's size while the window keeps its
// own: the picture was drawn for one size into another. Moving and sizing
// the window ourselves is done by the X server itself, with or without a
// manager, and the size SDL reports is then the size the window has.
void SdlBackend::SetFullscreen(bool on) {
    if (!window_ || on == fullscreen_) return;
    if (on) {
        // The windowed place and size are saved before anything changes, for the way back. If the
        // display's bounds can't be read, the window is left as it was and the flag stays off, so
        // a later call can try again.
        SDL_GetWindowPosition(window_, &windowed_[0], &windowed_[1]);
        SDL_GetWindowSize(window_, &windowed_[2], &windowed_[3]);
        const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
        SDL_Rect b{0, 0, 0, 0};
        if (SDL_GetDisplayBounds(display, &b) != 0 || b.w <= 0 || b.h <= 0) {
            Debug::LogWarning(std::string("full screen: no display bounds: ") + SDL_GetError());
            return;
        }
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, b.x, b.y);
        SDL_SetWindowSize(window_, b.w, b.h);
        SDL_RaiseWindow(window_);
    } else {
        // The border returns first, so the saved size and position are applied to a window that is
        // decorated as it was when they were read.
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_[2], windowed_[3]);
        SDL_SetWindowPosition(window_, windowed_[0], windowed_[1]);
    }
    fullscreen_ = on;
    if (renderer_) UpdateScreenSize();
}

void SdlBackend::OpenPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    // The device index is only good for opening; it can shift as pads come and go. The instance id
    // stays with the pad while it is connected, and it is what the removal event carries.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    for (const Pad& p : pads_)
        if (p.id == id) {
            // SDL counts opens of the same pad, so this extra one must be given back or the pad
            // would stay open after ClosePad.
            SDL_GameControllerClose(c);
            return;
        }
    pads_.push_back({c, id});
    Debug::Log(std::string("game pad connected: ") + (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?"));
}

void SdlBackend::ClosePad(int32_t id) {
    for (size_t i = 0; i < pads_.size(); ++i)
        if (pads_[i].id == id) {
            SDL_GameControllerClose(pads_[i].ctl);
            pads_.erase(pads_.begin() + static_cast<long>(i));
            // A pad that is gone steers nothing any more.
            for (int pl = 0; pl < 2; ++pl) SteerPlayer(pl, 0, 0, kPadSource + static_cast<int>(i));
            return;
        }
}

SdlBackend::FrameMarks SdlBackend::frameMarks() {
    std::lock_guard<std::mutex> hold(gate_);
    return marks_;
}

// Runs the callback between polls and returns the counts as they stood before it, which tells the
// caller which poll will be the first to follow the input. The callback runs with the lock held,
// so it must not call frameMarks, PollEvents or Present: the mutex isn't recursive and would
// deadlock.
SdlBackend::FrameMarks SdlBackend::DeliverInput(const std::function<void()>& deliver) {
    std::lock_guard<std::mutex> hold(gate_);
    const FrameMarks before = marks_;
    deliver();
    return before;
}

void SdlBackend::PollEvents() {
    std::lock_guard<std::mutex> hold(gate_);
    ++marks_.polls;
    // Holds for one poll only: it says whether some key, button, click or touch went down since
    // the last one. Held keys that repeat don't count.
    anyPress_ = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && focusToEngine_ && Engine::instance())
                    Engine::instance()->SetFocus(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && focusToEngine_ && Engine::instance())
                    Engine::instance()->SetFocus(false);
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) UpdateScreenSize();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const bool down = e.type == SDL_KEYDOWN;
                if (down && !e.key.repeat) anyPress_ = true;
                // Without the repeat test, holding F11 would flip the window back and forth. The
                // key still reaches Input below.
                if (down && !e.key.repeat && e.key.keysym.sym == SDLK_F11) SetFullscreen(!fullscreen_);
                KeyCode k;
                if (KeyFor(e.key.keysym.sym, k)) Input::SetKey(k, down);
                break;
            }
            // An added event carries a device index and a removed one an instance id, although
            // both use the same field.
            case SDL_CONTROLLERDEVICEADDED: OpenPad(e.cdevice.which); break;
            case SDL_CONTROLLERDEVICEREMOVED: ClosePad(e.cdevice.which); break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                const int b = GameButton(e.cbutton.button);
                // Set for every pad button, including those GameButton doesn't map, so a press of
                // an unmapped one still counts as a press.
                if (e.type == SDL_CONTROLLERBUTTONDOWN) anyPress_ = true;
                if (b >= 0) Input::SetButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // A touch already arrives as finger events; taking SDL's imitation mouse click too
                // would press twice.
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                if (e.type == SDL_MOUSEBUTTONDOWN) anyPress_ = true;
                PushPointerEvent(0, e.button.x, e.button.y, e.type == SDL_MOUSEBUTTONDOWN ? 0 : 2);
                break;
            case SDL_MOUSEWHEEL:
                // A flipped wheel (natural scrolling) reports the opposite sign, so it is turned
                // back to give one direction for both settings.
                Input::AddScroll(static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
                break;
            case SDL_MOUSEMOTION:
                // Motion counts only while the left button is held, so moving the mouse without it
                // sends no pointer events.
                if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
                PushPointerEvent(0, e.motion.x, e.motion.y, 1);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                if (e.type == SDL_FINGERDOWN) anyPress_ = true;
                int ww = Screen::width(), wh = Screen::height();
                // Pointer 0 is the mouse, so fingers map to 1..1000: finger id 2003 becomes 1 + 3
                // = 4. The cast to unsigned keeps the remainder from being negative.
                const int id = 1 + static_cast<int>(static_cast<uint64_t>(e.tfinger.fingerId) % 1000u);
                const int type = e.type == SDL_FINGERDOWN ? 0 : (e.type == SDL_FINGERMOTION ? 1 : 2);
                // Finger positions are fractions of the window from 0 to 1, so they scale straight
                // to pixels and skip the window-point conversion used for the mouse.
                PushPointerPixels(id, e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh), type);
                break;
            }
            default: break;
        }
    }
    // Every frame, not only on a size event: a window manager may size the
    // window without telling, and a frame must be laid out for the size it
    // is drawn at.
    UpdateScreenSize();
    // After the whole queue is read, so the axes reflect the final key state of this poll, and
    // pads just opened or closed are already counted.
    WriteAxes();
}

void SdlBackend::PushPointerEvent(int id, int windowX, int windowY, int type) {
    // Window coordinates are in points; the renderer may have more pixels (high DPI).
    int ww = 1, wh = 1;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    // With a window 800 points wide and 1600 pixels, a click at 100 lands on pixel 200. The lower
    // limit of 1 keeps the division from failing.
    const float sx = static_cast<float>(Screen::width()) / static_cast<float>(std::max(ww, 1));
    const float sy = static_cast<float>(Screen::height()) / static_cast<float>(std::max(wh, 1));
    PushPointerPixels(id, static_cast<float>(windowX) * sx, static_cast<float>(windowY) * sy, type);
}

void SdlBackend::PushPointerPixels(int id, float x, float yDown, int type) {
    PointerEvent p;
    p.id = id;
    // SDL counts down from the top while the game counts up from the bottom: on a screen 720 high,
    // 20 from the top becomes 700.
    p.position = {x, static_cast<float>(Screen::height()) - yDown};
    p.type = type == 0 ? PointerEvent::Down : (type == 1 ? PointerEvent::Move : PointerEvent::Up);
    Input::PushPointer(p);
}

// Writes both directions on every poll, zeros included, so a released key or a centred stick stops
// steering. Opposite keys cancel out to 0.
void SdlBackend::WriteAxes() {
    auto key = [](KeyCode k) { return Input::GetKey(k) ? 1.0f : 0.0f; };
    const float wasdX = key(KeyCode::D) - key(KeyCode::A), wasdY = key(KeyCode::W) - key(KeyCode::S);
    const float arrowX = key(KeyCode::Right) - key(KeyCode::Left), arrowY = key(KeyCode::Up) - key(KeyCode::Down);
    // With two players WASD steers the first and the arrows the second. Alone, a player may use
    // both sets, and the clamp keeps D plus Right at 1 instead of 2.
    if (players_ > 1) {
        SteerPlayer(0, wasdX, wasdY, kKeyboardSource);
        SteerPlayer(1, arrowX, arrowY, kKeyboardSource);
    } else {
        SteerPlayer(0, Mathf::Clamp(wasdX + arrowX, -1, 1), Mathf::Clamp(wasdY + arrowY, -1, 1), kKeyboardSource);
    }
    // The pad's place in the list picks its player, so the first two steer players 0 and 1 and
    // further pads only press buttons. SDL's stick is positive downwards, hence the minus on the
    // vertical axis.
    for (size_t i = 0; i < pads_.size() && i < 2; ++i) {
        SDL_GameController* c = pads_[i].ctl;
        SteerPlayer(static_cast<int>(i), StickValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX)),
                      -StickValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY)), kPadSource + static_cast<int>(i));
    }
}

void SdlBackend::SteerPlayer(int player, float horizontal, float vertical, int source) {
    // Players without an entry in the axis table are ignored, so callers can pass an index without
    // checking it.
    if (player < 0 || static_cast<size_t>(player) >= axes_.size()) return;
    const StickAxes& a = axes_[static_cast<size_t>(player)];
    Input::SetAxis(a.horizontal, horizontal, source);
    Input::SetAxis(a.vertical, vertical, source);
}

void SdlBackend::Draw() {
    list_.clear();
    // The order is the stacking order: the world below, the interface above it and the overlay on
    // top.
    WorldDraw::Build(list_);
    UIDraw::Build(list_);
    if (overlay_) overlay_(list_);
    if (draw_) {
        draw_->Render(list_, Color::Black());
        return;
    }
    if (surface_) {
        // Offscreen frames are drawn straight into the surface's memory. The pitch is in bytes and
        // a pixel takes 4, so the rasteriser gets the row length in pixels, padding included.
        SDL_LockSurface(surface_);
        soft_->Render(list_, Color::Black(), static_cast<uint32_t*>(surface_->pixels), surface_->w, surface_->h, surface_->pitch / 4);
        SDL_UnlockSurface(surface_);
        return;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w <= 0 || h <= 0) return;
    // The texture and the pixel buffer are made again only when the output size changes, and they
    // must always match, because the upload below reads w * 4 bytes for each of h rows.
    if (!softTexture_ || w != softW_ || h != softH_) {
        if (softTexture_) SDL_DestroyTexture(softTexture_);
        softTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        softW_ = w, softH_ = h;
        softPixels_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    }
    soft_->Render(list_, Color::Black(), softPixels_.data(), w, h, w);
    SDL_UpdateTexture(softTexture_, nullptr, softPixels_.data(), w * 4);
    SDL_RenderCopy(renderer_, softTexture_, nullptr, nullptr);
}

void SdlBackend::Present() {
    // Without a window there is nothing to show, but the frame is still counted.
    if (window_) SDL_RenderPresent(renderer_);
    // Counted once the frame is out: input that came while it was going out
    // came before it.
    std::lock_guard<std::mutex> hold(gate_);
    ++marks_.presents;
}

// Waits until a full period has passed since the previous call returned, then gives the seconds
// between the two. With no frame limit or no window it doesn't wait at all. The time returned is
// not capped, so a long stall comes back whole.
float SdlBackend::WaitForNextFrame(int fps) {
    const uint64_t freq = SDL_GetPerformanceFrequency();
    if (fps > 0 && window_) {
        const uint64_t period = freq / static_cast<uint64_t>(fps);
        for (;;) {
            const uint64_t now = SDL_GetPerformanceCounter();
            const uint64_t spent = now - lastTick_;
            if (spent >= period) break;
            const uint64_t leftMs = (period - spent) * 1000 / freq;
            // Sleeps 1 ms short, because SDL_Delay may wake late, and loops through the rest. At
            // 60 fps with 10 ms spent, about 6 ms are left, so it sleeps 5 and spins for what
            // remains.
            if (leftMs > 1) SDL_Delay(static_cast<Uint32>(leftMs - 1));
        }
    }
    const uint64_t now = SDL_GetPerformanceCounter();
    const float dt = static_cast<float>(static_cast<double>(now - lastTick_) / static_cast<double>(freq));
    lastTick_ = now;
    return dt;
}

// Gives tightly packed rows of 3 bytes per pixel, top row first. Call it after Draw and before
// Present, since SDL doesn't keep the back buffer's contents once it has been presented. When it
// returns false, the outputs may already have been changed.
bool SdlBackend::Capture(int& w, int& h, std::vector<uint8_t>& rgb) {
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    rgb.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 3, 0);
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), w * 3) == 0;
}
