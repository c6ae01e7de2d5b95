#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Current.h"
#include "platform/core/Math.h"

// A mouse (id 0) or touch (ids from 1) event. Several pointers may be down
// at once; each keeps its id from Down to Up. A backend sends touches only
// as touches: the mouse events a system synthesises from them are dropped.
struct PointerEvent {
    int id = 0;
    Vector2 position;  // screen pixels, y-up
    enum Type { Down, Move, Up } type = Down;
};

using AxisValues = std::vector<std::pair<int, float>>;  // per source, in the order sources first wrote

// An axis by name that remembers where the input keeps its values once it
// has found them, so code that reads or writes it every frame does not hash
// the name each time. What it remembers holds only for the input state it was
// found in: a state replaced (Reset, another engine) is looked up anew, and
// an axis nobody has written yet is looked for again at the next read.
class InputAxis {
public:
    InputAxis() = default;
    InputAxis(std::string name) : name_(std::move(name)) {}
    InputAxis(const char* name) : name_(name) {}
    const std::string& name() const { return name_; }
    bool empty() const { return name_.empty(); }
    bool operator==(const InputAxis& o) const { return name_ == o.name_; }

private:
    friend class Input;
    std::string name_;
    mutable AxisValues* values_ = nullptr;
    mutable uint64_t stamp_ = 0;  // the input state values_ belongs to; 0 none
};

// The two axes one stick steers, such as one player's.
struct StickAxes {
    InputAxis horizontal, vertical;
};

enum class KeyCode { Escape, Space, Return, F11, Left, Right, Up, Down, W, A, S, D, Plus, Minus, Count };

// Named axes in [-1, 1] (the game names them), numbered
// buttons of game pads and keys. Input sources (keyboard, pads, the on-screen
// joystick, a scripted pilot) write them at the start of every frame; the
// game only reads. An axis nobody provides reads 0.
class Input {
public:
    // The sum of what every source gives the axis, clamped to [-1, 1].
    static float GetAxis(const InputAxis& axis);
    // Each source (keyboard, a pad, a joystick, a pilot) keeps its own value
    // of an axis until it writes it again; source 0 is the scripted one.
    static void SetAxis(const InputAxis& axis, float value, int source = 0);

    // Game-pad buttons 0 to 9 (0..4 face and shoulder buttons, 7 start, 9 stick press).
    static bool GetButton(int button);
    static bool GetButtonDown(int button);  // pressed this frame
    static bool GetKey(KeyCode k);
    static bool GetKeyDown(KeyCode k);
    static void SetButton(int button, bool down);
    static void SetKey(KeyCode k, bool down);
    // Mouse wheel turned this frame, in notches (up positive); a backend adds
    // what it reads, EndFrame forgets it.
    static float mouseScrollDelta() { return S().scroll; }
    static void AddScroll(float notches) { S().scroll += notches; }

    // Pointer events of this frame, in the order they happened. A backend
    // (or a test) pushes them before BeginFrame, while polling its events;
    // BeginFrame hands them to this frame, before the sources run, and they
    // stay readable until the next BeginFrame. Pushed later in a frame, an
    // event waits for the next one.
    static void PushPointer(const PointerEvent& e);
    static const std::vector<PointerEvent>& PointerEvents();
    // Counts BeginFrame calls and never restarts, not even on Reset, so a
    // consumer that must see each frame's events once can tell frames apart.
    static uint64_t PointerFrame() { return pointerFrame_; }

    // A source is polled at the start of every frame, in the order added.
    using Source = std::function<void()>;
    static int AddSource(Source s);
    static void RemoveSource(int id);

    // Engine side: BeginFrame polls the sources; EndFrame forgets this frame's
    // presses, so a "down" counts every press made since (window events,
    // sources, or code between frames), even one already released again.
    static void BeginFrame();
    static void EndFrame();
    static void Reset();

    static constexpr int kButtons = 10;
    // Engine side: what the sources wrote, a member of the engine context.
    // Marks one input state's axes: a state made, copied or assigned takes a
    // number never used before, so an InputAxis found in another cannot match.
    class Stamp {
    public:
        Stamp() : value_(++last_) {}
        Stamp(const Stamp&) : value_(++last_) {}
        Stamp& operator=(const Stamp&) {
            value_ = ++last_;
            return *this;
        }
        uint64_t value() const { return value_; }

    private:
        uint64_t value_;
        static inline uint64_t last_ = 0;
    };
    struct State {
        // An axis, once there, stays for the state's life: InputAxis keeps
        // pointers to the values (a map's elements never move).
        std::unordered_map<std::string, AxisValues> axes;
        bool buttons[kButtons] = {}, buttonPressed[kButtons] = {};  // pressed: went down since the last EndFrame
        bool keys[static_cast<int>(KeyCode::Count)] = {}, keyPressed[static_cast<int>(KeyCode::Count)] = {};
        std::vector<std::pair<int, Source>> sources;
        std::vector<PointerEvent> pointerQueue, pointerFrame;
        float scroll = 0;
        int nextId = 1;
        Stamp stamp;
    };

private:
    friend class InputWatch;  // a replay reads and writes the state whole
    static State& S() { return Current<State>::Get(); }
    static inline uint64_t pointerFrame_ = 0;
};
