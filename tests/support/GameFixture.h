#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "platform/core/Math.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "support/EngineFixture.h"

// Readable failure messages for the engine's value types.
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vector3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(const Rect& r, std::ostream* os) { *os << "rect(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")"; }
inline void PrintTo(const Color& c, std::ostream* os) { *os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")"; }

class Camera;
class PlayerScript;
class WORLD;

// What the player has behind them when a run starts: the lifetime values the
// run set-up reads, and the switches a test wants.
struct RunSetup {
    int level = 10;            // skill-point level
    int totalScore = 1000;     // lifetime score; 0 makes the run a tutorial
    int meanRunTime = 45;      // mean run time, whole seconds
    float maxTotalTime = 0;    // best run time, seconds
    int players = 1;
    int width = 1280, height = 720;  // screen, pixels
    bool firstStart = false;   // the run follows the main menu (balls grow in)
    // The arena is quiet unless asked: no throws, no walls (the set-up's
    // walls are put away at once), no pickups.
    bool throwEnemies = false;
    bool walls = false;
    bool pickups = false;
    int scene = 1;             // the scene loaded: Scenes::Game, or Scenes::Tutorial
};

// A fresh process as far as the game is concerned: a new engine, every
// class-wide game value forgotten, an in-memory store and a 1280x720 screen.
// StartRun then loads the game scene with the lifetime values wanted.
class GameTest : public EngineTest {
protected:
    explicit GameTest(uint64_t seed = 1);
    ~GameTest() override;

    void StartRun(const RunSetup& setup = {});
    // Reloads the game scene the way the restart button does (at the end of a
    // frame); the new run gets the same switches.
    void Restart();

    // Runs frames until `seconds` more game time has passed.
    void RunFor(float seconds);

    WORLD& world() const;
    PlayerScript& player(int i = 0) const;
    Camera& camera(int i = 0) const;
    Vector2 ballPos(int i = 0) const;
    Vector2 cameraPos(int i = 0) const;

    // Puts ball `i` at `p` at once, body and all (a ball moves its body from
    // where the body is, so a moved transform alone would be undone).
    void PlaceBall(int i, Vector2 p);

    // Scripted joystick of player `i` (the axes HorizontalPL<i>, VerticalPL<i>).
    static void SetAxis(int i, float horizontal, float vertical = 0);

    // A box-shaped object at `pos` with a collider: a dynamic body of `mass`
    // with no drag when mass > 0, else a static collider of its own.
    GameObject* MakeBox(const std::string& name, Vector2 pos, Vector2 size, int layer, const std::string& tag,
                        float mass = 0, bool trigger = false);


private:
    void QuietArena();
    RunSetup setup_;
};
