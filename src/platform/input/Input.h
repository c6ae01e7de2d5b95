#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

// Named axes in [-1, 1] ("HorizontalPL0", "VerticalPL0", ...), numbered
// buttons of game pads and keys. Input sources (keyboard, pads, the on-screen
// joystick, a scripted pilot) write them at the start of every frame; the
// game only reads. An axis nobody provides reads 0.
enum class KeyCode { Escape, Space, Return, F11, Left, Right, Up, Down, W, A, S, D, Count };

class Input {
public:
    static float GetAxis(const std::string& name);
    static void SetAxis(const std::string& name, float value);  // clamped to [-1, 1]

    // Game-pad buttons 0 to 9 (0..4 face and shoulder buttons, 7 start, 9 stick press).
    static bool GetButton(int button);
    static bool GetButtonDown(int button);  // pressed this frame
    static bool GetKey(KeyCode k);
    static bool GetKeyDown(KeyCode k);
    static void SetButton(int button, bool down);
    static void SetKey(KeyCode k, bool down);

    // A source is polled at the start of every frame, in the order added.
    using Source = std::function<void()>;
    static int AddSource(Source s);
    static void RemoveSource(int id);

    // Engine side: poll the sources, then remember this frame's states for the "down" edges.
    static void BeginFrame();
    static void Reset();

private:
    static constexpr int kButtons = 10;
    struct State {
        std::unordered_map<std::string, float> axes;
        bool buttons[kButtons] = {}, prevButtons[kButtons] = {};
        bool keys[static_cast<int>(KeyCode::Count)] = {}, prevKeys[static_cast<int>(KeyCode::Count)] = {};
        std::vector<std::pair<int, Source>> sources;
        int nextId = 1;
    };
    static State& S();
};
