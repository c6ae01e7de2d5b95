#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Random.h"

class GameObject;

// A scripted steerer for headless runs: writes every player's joystick axes
// at the start of each frame. `dodge` flees the enemies near the ball and,
// with none near, fetches the nearest pickup. It has its own generator, so the game's own
// sequence of draws is the same whatever the pilot does. `network` hands each ball to an
// NN_Agent, which writes the ball's axes in every physics step.
class Pilot {
public:
    enum class Kind { None, Still, Circle, Random, Dodge, Network };  // None: a person steers
    static constexpr int kKinds = static_cast<int>(Kind::Network) + 1;
    // The kind named by `--pilot`'s value (none, still, circle, random, dodge, network).
    static bool Parse(const std::string& name, Kind& out);

    Pilot(Kind kind, uint64_t seed) : kind_(kind), rng_(seed ^ 0x5EEDull) {}
    // Writes HorizontalPL<n> and VerticalPL<n> for every player of the run.
    void Steer();

private:
    static constexpr float kPickupReach = 8;  // world units: nearer pickups are fetched when nothing threatens
    Vector2 DirectionFor(int player, Vector2 position);
    // The ball's agent, added on the first frame of each run.
    static void HandToAgent(int player, GameObject* ball);
    bool NearestPickup(int player, Vector2 pos, Vector2& out) const;
    Kind kind_;
    Random rng_;
    Vector2 wander_[2];
    float nextTurn_[2] = {0, 0};
};
