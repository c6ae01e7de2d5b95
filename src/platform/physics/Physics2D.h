#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Current.h"
#include "platform/core/Math.h"
#include "platform/scene/Object.h"

class b2World;
class b2Body;
struct b2AABB;
class b2Fixture;
class Collider2D;
class GameObject;
class Rigidbody2D;
class ConstantForce2D;

// The physics world: Box2D 2.4 with zero gravity, layers 0 to 15 and a
// symmetric layer matrix, contacts buffered during a step and dispatched
// after it (enter, stay every step, exit). One for each engine, a member of
// its context.
class Physics2D {
public:
    // The running engine's physics world.
    static Physics2D& Get() { return Current<Physics2D>::Get(); }
    Physics2D();
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    static constexpr int kLayers = 16;
    static uint32_t LayerBit(int layer) { return layer >= 0 && layer < kLayers ? (1u << layer) : 0u; }
    // Whether objects on the two layers collide (and trigger); symmetric.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    uint16_t MaskBitsFor(int layer) const;

    // Exact overlap tests against live colliders on the layers of `layerMask`
    // (bit n = layer n), triggers included.
    std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, uint32_t layerMask = 0xFFFFFFFFu) const;
    Collider2D* OverlapCircle(Vector2 center, float radius, uint32_t layerMask = 0xFFFFFFFFu) const;
    std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, uint32_t layerMask = 0xFFFFFFFFu) const;
    Collider2D* OverlapBox(Vector2 center, Vector2 size, uint32_t layerMask = 0xFFFFFFFFu) const;

    // One physics step of `dt` seconds: bodies follow moved transforms and
    // scales, Box2D steps, poses are written back, contacts are dispatched.
    void Step(float dt);
    int stepCount() const { return steps_; }
    // For the frame benchmark, which replays on a bare Box2D world what the
    // game hands Box2D: called just before each world step (after the bodies
    // took their moves, `after` false) and just after it (`after` true).
    void SetWorldStepWatch(std::function<void(b2World&, bool after)> watch) { watch_ = std::move(watch); }

    // Engine side.
    b2World* world() { return world_.get(); }
    b2Body* groundBody() { return ground_; }
    void AddBody(Rigidbody2D* rb);
    void RemoveBody(Rigidbody2D* rb);
    void AddCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c);
    void OnContact(b2Fixture* a, b2Fixture* b, bool begin);
    // A fixture's filter is written when it is made: an object that changes
    // layer afterwards refilters its colliders.
    void OnLayerChanged(GameObject* go);
    // Box2D never updates a contact between a static body and a sleeping
    // one: a static shape that appears, moves or grows wakes what it touches.
    void WakeBodiesTouching(b2Body* staticBody);
    // The same for the one shape of a static body that moved and then changed
    // shape in one step: wakes what touched its box after the move
    // (`movedBox`) or touches it now, in one pass over the broad phase.
    void WakeBodiesTouching(b2Fixture* staticFixture, const b2AABB& movedBox);
    size_t touchingPairs() const { return pairs_.size(); }
    int bodyCount() const;
    // Every body's position, angle and velocities, in Box2D's order, hashed:
    // two worlds hash alike only when they are alike to the last bit.
    uint64_t StateHash() const;

private:
    struct Record {
        Handle<Collider2D> a, b;
        uint64_t sa, sb;
        bool begin, trigger;
        Vector2 point, normal, relVel;
    };
    // The two colliders' serials, the lower first, ordered as a pair of them.
    // A plain struct (a std::pair is not trivially copyable), so that the
    // pairs after one that comes or goes shift as plain bytes.
    struct PairKey {
        uint64_t lo, hi;
        bool operator<(const PairKey& o) const { return lo < o.lo || (lo == o.lo && hi < o.hi); }
        bool operator==(const PairKey& o) const { return lo == o.lo && hi == o.hi; }
    };
    struct Pair {
        PairKey key;
        Handle<Collider2D> a, b;
        bool trigger;
        int sinceStep;
        // A side found with no stay listener on its object or its body's
        // object stays so while no object gains or loses a component and its
        // body is the same: the shape revision and the body it was found
        // with, so a pair overlapping for seconds is not walked every step.
        uint64_t deafSince[2] = {0, 0};
        const Rigidbody2D* deafBody[2] = {nullptr, nullptr};
    };
    void Dispatch();
    // Whether side `side` (0: a, 1: b) of the pair has a stay listener, as
    // the walk of its objects would say.
    bool Hears(Pair& p, size_t side, const Collider2D* c);
    // The live colliders whose shapes overlap `shape` (its box from `lo` to
    // `hi`), in the broad phase's order: every one into `all`, or with no
    // `all` the first alone. Returns the first.
    template <class Q>
    Collider2D* Query(const Q& shape, Vector2 lo, Vector2 hi, uint32_t layerMask, std::vector<Collider2D*>* all) const;

    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;
    std::unique_ptr<class ContactBuffer> listener_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    // Set while Step walks the two lists above: a body or collider that
    // joins or leaves then (a broken contract) waits for the walk's end.
    bool walking_ = false;
    struct ListChange {
        Rigidbody2D* body;
        Collider2D* collider;
        bool add;
    };
    std::vector<ListChange> changesAfterWalk_;
    void EndWalk();
    std::vector<Record> records_;
    std::vector<Record> dispatching_;  // the step's records while they are sent; kept for its room
    // Touching pairs in the order of their keys, which is the order stays are sent in.
    std::vector<Pair> pairs_;
    bool ignore_[kLayers][kLayers] = {};
    int steps_ = 0;
    std::function<void(b2World&, bool)> watch_;
};
