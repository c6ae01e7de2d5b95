/*
 * Turns nearby enemies into steering for one ball. Each physics step, FixedUpdate calls
 * ControlPlayer, which gathers the inputs, runs the shared network, and turns and smooths
 * PlayerDir; the result goes to the joystick axes or straight to the ball. PlayerDir carries over
 * between steps, since the next inputs are measured against it. The network is class-wide and must
 * be set, by the trainer or by EnsureAutonomousNetwork, before a step does anything.
 */
#include "autopilot/NN_Agent.h"

#include <algorithm>
#include <cmath>

#include "autopilot/ShippedNetwork.h"
#include "objects/PlayerScript.h"
#include "platform/core/Log.h"
#include "platform/core/Smoothing.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/GameObject.h"
#include "world/WORLD.h"

void NN_Agent::EnsureAutonomousNetwork() {
    if (state_.value.AlreadyInit) return;
    // Set before the load, so a failed load is reported once and not tried again at every step.
    state_.value.AlreadyInit = true;
    network = std::make_shared<NeuralNetwork>(layers);
    const std::string path = NetworkFile.empty() ? ShippedNetworkPath() : NetworkFile;
    std::string error;
    // The shipped file is never created: a missing one leaves the random network.
    switch (network->Load(path, error)) {
        case NeuralNetwork::LoadResult::Loaded:
            break;
        case NeuralNetwork::LoadResult::Missing:
            Debug::LogError("NN_Agent: no network file at " + path + "; the agent plays with a random network");
            break;
        case NeuralNetwork::LoadResult::Empty:
            Debug::LogError("NN_Agent: the network file " + path + " is empty; the agent plays with a random network");
            break;
        case NeuralNetwork::LoadResult::Bad:
            Debug::LogError("NN_Agent: " + error + "; the agent plays with a random network");
            break;
    }
}

void NN_Agent::OnEnable() {
    EnemyList.clear();
    if (!Player) Player = GetComponent<PlayerScript>();
    if (Autonomus) EnsureAutonomousNetwork();
    // Both parts are at least 0.01, so the heading has a direction from the start. One such as
    // (0.9, 0.9), about 1.27 long, is cut back to length 1.
    PlayerDir = {WORLD::RandRange(0.01f, 1.0f), WORLD::RandRange(0.01f, 1.0f)};
    if (PlayerDir.magnitude() > 1) PlayerDir = PlayerDir.normalized();
}

void NN_Agent::FixedUpdate() {
    // Agents added to a live ball are set up after their first enabling.
    if (Autonomus) EnsureAutonomousNetwork();
    if (WORLD::IsPause || !Player || !network) return;
    const Vector2 v = ControlPlayer(Time::deltaTime());
    if (!SteerAxes.horizontal.empty()) {
        Input::SetAxis(SteerAxes.horizontal, v.x);
        Input::SetAxis(SteerAxes.vertical, v.y);
    } else {
        Player->inputHorizontal = v.x;
        Player->inputVertical = v.y;
        // A clone moves by its inputs in its own step; a player ball would
        // overwrite them from its axes, hence SteerAxes.
    }
}

// With heading (1, 0), an enemy at (0, 2) lies 90 degrees to the left: the angle input is 90 / 180
// = 0.5 and the distance input 2 * 0.5 - 0.5 = 0.5. At (0, -2) the angle input is -0.5. Distances
// from 3 units on all give 1. The list is taken by value, so sorting leaves the caller's order
// alone.
void NN_Agent::InputsFor(std::vector<Vector2> offsets, Vector2 D, float (&out)[totalinput]) {
    // Nearest first. The comparison is strict (equal lengths are not "less"),
    // which the sort needs to be well defined.
    std::stable_sort(offsets.begin(), offsets.end(), [](Vector2 a, Vector2 b) { return a.sqrMagnitude() < b.sqrMagnitude(); });
    for (size_t n = 0; n < offsets.size() && n < 3; ++n) {
        const Vector2 v = offsets[n];
        const size_t i = 2 * n;
        const float root = std::sqrt(v.sqrMagnitude() * D.sqrMagnitude());
        float angle = 0;
        // A zero offset or heading has no angle and would divide by zero; it counts as straight
        // ahead. The clamp below keeps rounding from pushing the cosine past 1, where acos gives
        // NaN.
        if (!(root < 1e-15f)) {
            angle = std::acos(std::clamp(Vector2::Dot(v, D) / root, -1.0f, 1.0f)) * 57.29578f;
            if (v.y * D.x - v.x * D.y < 0) angle = -angle;
        }
        out[i] = angle / 180.0f;
        out[i + 1] = v.magnitude() * 0.25f * 2.0f - 0.5f;
    }
    for (float& x : out) x = std::clamp(x, -1.0f, 1.0f);
}

void NN_Agent::GetNetworkInput() {
    EnemyList.clear();
    const Vector2 P = Player->transform()->position().xy();
    // Fills every pair first, as InputsFor overwrites only those that have an enemy. An absent
    // enemy looks like one straight behind at the far limit, on a random side. The three draws
    // happen at every step, whatever is in sight.
    for (int pair = 0; pair < 3; ++pair) {
        input[2 * pair] = WORLD::RandRange(0, 1) == 1 ? 1.0f : -1.0f;
        input[2 * pair + 1] = 1;
    }
    const uint32_t mask = layerMask ? layerMask : WORLD::Mask({WORLD::Layers::Enemy});
    for (Collider2D* c : Physics2D::Get().OverlapCircleAll(P, SeeRadius, mask)) {
        if (!c || !c->CompareTag("Enemy")) continue;
        EnemyList.push_back(c->transform()->position().xy() - P);
    }
    InputsFor(EnemyList, PlayerDir, input);
}

Vector2 NN_Agent::ControlPlayer(float dt) {
    GetNetworkInput();
    output = network->FeedForward(input, totalinput);
    // An output of 0.5 turns the heading 90 degrees counterclockwise; -1 and 1 both turn it right
    // round.
    const float turn = (output.size() > 0 ? output[0] : 0.0f) * 180.0f * Mathf::Deg2Rad;
    const Vector2 R{PlayerDir.x * std::cos(turn) - PlayerDir.y * std::sin(turn),
                    PlayerDir.x * std::sin(turn) + PlayerDir.y * std::cos(turn)};
    const Vector2 U = R.normalized();
    // Outputs of -1, 0 and 1 give speeds of 0.01, 0.51 and 1.01. The small extra keeps the target
    // from having zero length, which would lose its direction.
    const float s = (output.size() > 1 ? output[1] : 0.0f) * 0.5f + 0.5f + 0.01f;
    PlayerDir = Smoothing::SmoothDamp(PlayerDir, U * s, pdVelocity, 0.05f, dt);
    if (PlayerDir.sqrMagnitude() > 1.0f) {
        // Logged once: the trainer's networks ask for it all the time.
        if (Overspeeds++ == 0) Debug::Log("PlayerInput.SqrMagnitude() > 1.0f");
        // Only the returned value is shortened; PlayerDir keeps its length for the next smoothing
        // step.
        return PlayerDir.normalized();
    }
    return PlayerDir;
}
