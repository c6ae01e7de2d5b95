#include "scenes/Pilot.h"

#include <cmath>
#include <iterator>
#include <string_view>
#include <vector>

#include "autopilot/NN_Agent.h"
#include "ingame_ui/Arrows_Manager_Script.h"
#include "interiors/InteriorPool.h"
#include "interiors/PPath_script.h"
#include "objects/EnemyPool.h"
#include "objects/PlayerScript.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "world/WORLD.h"

namespace {
constexpr std::string_view kNames[] = {"none", "still", "circle", "random", "dodge", "network", "path"};  // by Kind
static_assert(std::size(kNames) == Pilot::kKinds, "one name per pilot");

// The candidate nearest to `pos` within `reach`.
bool NearestWithin(Vector2 pos, const std::vector<Vector2>& candidates, float reach, Vector2& out) {
    // Distances are compared squared: with a reach of 8, a point 7 away gives 49 < 64 and is
    // taken. A point exactly at the reach is not, and `out` stays untouched when none is found.
    float best = reach * reach;
    bool found = false;
    for (const Vector2 p : candidates) {
        const float d2 = (p - pos).sqrMagnitude();
        if (d2 < best) {
            best = d2;
            out = p;
            found = true;
        }
    }
    return found;
}
}  // namespace

Pilot::Pilot(Kind kind, uint64_t seed) : kind_(kind), rng_(seed ^ 0x5EEDull) {
    for (int i = 0; i < kPlayers; ++i) axes_[i] = PlayerScript::AxesOf(i);
}

// The views are made from literals, so data() ends in a null and works as a C string.
const char* Pilot::Name(Kind kind) { return kNames[static_cast<int>(kind)].data(); }

bool Pilot::Parse(const std::string& name, Kind& out) {
    for (int k = 0; k < kKinds; ++k)
        if (name == kNames[k]) {
            out = static_cast<Kind>(k);
            return true;
        }
    return false;
}

void Pilot::Steer() {
    WORLD* w = WORLD::instance;
    // None leaves the axes untouched for whoever else writes them, whereas Still writes zeros.
    if (!w || kind_ == Kind::None) return;
    // A run has at most kPlayers balls.
    for (int i = 0; i < WORLD::TotalPlayers && i < static_cast<int>(w->Players.size()) && i < kPlayers; ++i) {
        if (kind_ == Kind::Network) {
            HandToAgent(i, w->Players[static_cast<size_t>(i)]->gameObject());
            continue;
        }
        const Vector2 d = DirectionFor(i, w->Players[static_cast<size_t>(i)]->position().xy());
        const StickAxes& axes = axes_[i];
        Input::SetAxis(axes.horizontal, d.x);
        Input::SetAxis(axes.vertical, d.y);
    }
}

void Pilot::HandToAgent(int player, GameObject* ball) {
    // The component itself marks a ball already handed over, so calling this every frame adds one
    // agent per ball.
    if (!ball || ball->GetComponent<NN_Agent>()) return;
    auto* agent = ball->AddComponent<NN_Agent>();
    // A network set before the run (the trainer's) is played; else the shipped one is loaded.
    agent->Autonomus = !NN_Agent::network;
    agent->SteerAxes = PlayerScript::AxesOf(player);
}

Vector2 Pilot::DirectionFor(int player, Vector2 pos) {
    const float t = Time::time();
    switch (kind_) {
        case Kind::Network:
        case Kind::None:
        case Kind::Still:
            return {};
        case Kind::Circle: {
            const float a = t * 1.2f + static_cast<float>(player) * Mathf::PI;
            return {std::cos(a), std::sin(a)};
        }
        case Kind::Random: {
            if (t >= nextTurn_[player]) {
                const float a = rng_.Range(0.0f, 2 * Mathf::PI);
                wander_[player] = {std::cos(a), std::sin(a)};
                nextTurn_[player] = t + rng_.Range(0.3f, 1.0f);
            }
            return wander_[player];
        }
        case Kind::Dodge:
        case Kind::Path:
            break;
    }
    // Dodge: flee every enemy near enough to matter, most from the closest,
    // and step aside from those flying toward the ball.
    Vector2 push;
    for (int k = 0; k < EnemyPool::LSize; ++k)
        for (EnemyScript* e : EnemyPool::UsedList(k)) {
            // Most enemies are far: their distance rules them out before their object is read.
            const Vector2 ep = e->transform()->position().xy();
            const Vector2 away = pos - ep;
            const float d2 = away.sqrMagnitude();
            if (d2 > 36.0f || d2 < 1e-6f || !e->gameObject()->activeInHierarchy()) continue;
            push += away * (1.0f / d2);
            if (Rigidbody2D* rb = e->rigidbody()) {
                const Vector2 v = rb->velocity();
                if (Vector2::Dot(v, away) > 0) {
                    const Vector2 side{-v.y, v.x};
                    const float s = Vector2::Dot(side, away) >= 0 ? 1.0f : -1.0f;
                    push += side.normalized() * (s * 0.5f / std::sqrt(d2));
                }
            }
        }
    // A goal worth having draws the ball: straight there with nothing
    // close, else as a share of the flight (more once it is within reach of
    // a short dash), so that fleeing does not always lead away from it.
    Vector2 goal;
    const bool fetch = Goal(player, pos, goal);
    if (fetch && push.sqrMagnitude() < 1e-4f) return (goal - pos).normalized();
    if (fetch) {
        const float d = (goal - pos).magnitude();
        push += (goal - pos).normalized() * ((d < 3 ? 1.5f : 0.5f) * push.magnitude());
    }
    if (push.sqrMagnitude() < 1e-4f) {
        // Nothing close: wander slowly so that throws come from ahead.
        if (t >= nextTurn_[player]) {
            const float a = rng_.Range(0.0f, 2 * Mathf::PI);
            wander_[player] = Vector2{std::cos(a), std::sin(a)} * 0.4f;
            nextTurn_[player] = t + 1.5f;
        }
        return wander_[player];
    }
    return push.normalized();
}

bool Pilot::NearestPickup(int player, Vector2 pos, Vector2& out) {
    const WORLD* w = WORLD::instance;
    if (!w || player >= static_cast<int>(w->ArrowsManager.size()) || !w->ArrowsManager[static_cast<size_t>(player)]) return false;
    const Arrows_Manager_Script& arrows = *w->ArrowsManager[static_cast<size_t>(player)];
    const PlayerScript* ball = player < static_cast<int>(WORLD::PlayersS.size()) ? WORLD::PlayersS[static_cast<size_t>(player)] : nullptr;
    targets_.clear();
    healthTargets_.clear();
    // Health is worth a detour only with a life to win back; both kinds are
    // found in one walk of the arrows, power-ups listed first.
    if (ball && ball->MyLives < ball->maxLives())
        arrows.AppendTargets(Arrows_Manager_Script::ArrowsType::PowerUp, targets_,
                             Arrows_Manager_Script::ArrowsType::Health, healthTargets_);
    else
        arrows.AppendTargets(Arrows_Manager_Script::ArrowsType::PowerUp, targets_);
    targetsAt_.clear();
    for (const Transform* t : targets_) targetsAt_.push_back(t->position().xy());
    for (const Transform* t : healthTargets_) targetsAt_.push_back(t->position().xy());
    return NearestWithin(pos, targetsAt_, kPickupReach, out);
}

bool Pilot::NearestPathDot(Vector2 pos, Vector2& out) {
    std::vector<Vector2> at;
    for (Basic_Wall* w : InteriorPool::UsedList(Basic_Wall::InteriorType::PPath)) {
        const auto* path = dynamic_cast<const PPath_script*>(w);
        // Only the dot at WaitFor is a candidate, so a nearer dot further along the path does not
        // draw the ball. Paths that ended or whose index lies outside the tail offer none.
        if (!path || path->ended() || path->WaitFor < 0 || path->WaitFor >= static_cast<int>(path->MyTail.size())) continue;
        const PPath_element_script* dot = path->MyTail[static_cast<size_t>(path->WaitFor)];
        if (dot && dot->gameObject()->activeInHierarchy()) at.push_back(dot->transform()->position().xy());
    }
    return NearestWithin(pos, at, kPathReach, out);
}

bool Pilot::Goal(int player, Vector2 pos, Vector2& out) {
    Vector2 pickup, dot;
    const bool hasPickup = NearestPickup(player, pos, pickup);
    const bool hasDot = kind_ == Kind::Path && NearestPathDot(pos, dot);
    // A dot 5 away beats a pickup 7 away (25 < 49); at equal distance the pickup wins.
    if (hasDot && (!hasPickup || (dot - pos).sqrMagnitude() < (pickup - pos).sqrMagnitude())) {
        out = dot;
        return true;
    }
    if (hasPickup) out = pickup;
    return hasPickup;
}
