#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"

class GameObject;
class Transform;

// A scripted steerer for headless runs: writes every player's joystick axes
// at the start of each frame. `dodge` flees the enemies near the ball and,
// with none near, fetches the nearest pickup. `path` dodges alike and, with nothing near,
// walks the paths: it makes for the next dot of the nearest path, or a nearer pickup.
// It has its own generator, so the game's own sequence of draws is the same whatever the
// pilot does. `network` hands each ball to an NN_Agent, which writes the ball's axes in
// every physics step.
class Pilot {
public:
    enum class Kind { None, Still, Circle, Random, Dodge, Network, Path };  // None: a person steers
    static constexpr int kKinds = static_cast<int>(Kind::Path) + 1;
    // The kind named by `--pilot`'s value (none, still, circle, random, dodge, network, path).
    static bool Parse(const std::string& name, Kind& out);
    static const char* Name(Kind kind);

    Pilot(Kind kind, uint64_t seed);
    // Writes HorizontalPL<n> and VerticalPL<n> for every player of the run.
    void Steer();

private:
    static constexpr float kPickupReach = 8;  // world units: nearer pickups are fetched when nothing threatens
    static constexpr float kPathReach = 14;   // world units: a path is laid 8 to 10.5 ahead of its player
    Vector2 DirectionFor(int player, Vector2 position);
    // The ball's agent, added on the first frame of each run.
    static void HandToAgent(int player, GameObject* ball);
    bool NearestPickup(int player, Vector2 pos, Vector2& out);
    // The dot to touch next on the nearest path within reach.
    static bool NearestPathDot(Vector2 pos, Vector2& out);
    // What the ball makes for when nothing threatens: a pickup, or for `path` also a dot.
    bool Goal(int player, Vector2 pos, Vector2& out);
    static constexpr int kPlayers = 2;
    Kind kind_;
    Random rng_;
    Vector2 wander_[kPlayers];
    float nextTurn_[kPlayers] = {0, 0};
    StickAxes axes_[kPlayers];  // each player's axis names, made once
    // Kept between frames so that the pickups' search allocates nothing.
    std::vector<Transform*> targets_;
    std::vector<Transform*> healthTargets_;
    std::vector<Vector2> targetsAt_;
};
