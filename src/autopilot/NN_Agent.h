#pragma once
#include <memory>
#include <string>
#include <vector>

#include "autopilot/NeuralNetwork.h"
#include "platform/core/ClassState.h"
#include "platform/core/Math.h"
#include "platform/input/Input.h"
#include "platform/scene/Component.h"

class PlayerScript;

// Steers a ball with the network: the three nearest enemies within 4 units,
// seen relative to the ball's heading, go in; a turn of the heading and a
// speed come out. A clone ball takes the result straight into its inputs; a
// player ball reads its joystick axes every step, so for it the agent writes
// those axes (the scripted source) instead.
class NN_Agent : public Component {
public:
    static constexpr int totalinput = 6;
    static constexpr float SeeRadius = 4.0f;
    static inline const std::vector<int> layers = {6, 5, 5, 2};

    PlayerScript* Player = nullptr;
    Vector2 PlayerDir;
    std::vector<Vector2> EnemyList;
    float input[totalinput] = {0, 0, 0, 0, 0, 0};
    std::vector<float> output;
    bool Autonomus = false;  // load the network from NetworkFile instead of taking the trainer's
    uint32_t layerMask = 0;  // the enemy layer when left 0
    Vector2 pdVelocity;
    // Set for a ball that reads its joystick: the axes the agent writes.
    StickAxes SteerAxes;

private:
    // Class-wide values; ResetAllClassState() puts them back to these defaults.
    struct ClassWide {
        std::shared_ptr<NeuralNetwork> network;
        bool AlreadyInit = false;
        std::string NetworkFile;  // empty: the shipped network
        int Overspeeds = 0;       // steps whose heading grew past length 1
    };
    static inline ClassState<ClassWide> state_;

public:
    static inline std::shared_ptr<NeuralNetwork>& network = state_.value.network;
    static inline std::string& NetworkFile = state_.value.NetworkFile;
    static inline int& Overspeeds = state_.value.Overspeeds;

    void OnEnable() override;
    void FixedUpdate() override;

    void GetNetworkInput();
    // One step: the input, the network, the new heading; returns what the ball is handed.
    Vector2 ControlPlayer(float dt);
    // The six inputs for these enemy offsets seen from `heading`, nearest
    // three first; pairs with no enemy keep what `out` holds. All clamped to [-1, 1].
    static void InputsFor(std::vector<Vector2> offsets, Vector2 heading, float (&out)[totalinput]);
    // The autonomous agents' network, loaded once per process.
    static void EnsureAutonomousNetwork();
};
