// The bare side of the frame benchmark: a copy of the game's physics world
// with no game around it, and the game's steps recorded on the game's world
// and played again on the copy, so that the copy does the physics work the
// game's world did, and nothing else.
//
// Each step hands over what the game handed Box2D just before it stepped:
// bodies made and unmade (a pooled object's sleep and wake unmake and make
// its body), fixtures made, unmade and reshaped, changed settings and mass,
// target joints and hinges made and unmade, then each body's velocities and
// awake flag, its pose where the game's code moved it, and each target
// joint's target. Forces are left out: Box2D keeps them where no one can
// read them, and the recorded velocities are put back at every step, so
// they shift a body by no more than one step's worth.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

// Which game body a Box2D body stands for, the same across a pooled
// object's sleep and wake (which make its b2Body again): its Rigidbody2D, or
// for a collider's own static body, the collider. 0 for the ground.
uintptr_t BodyKey(b2Body* b);

// A fixture as the game's world held it: enough to make it again, or to
// give a copy's fixture its shape and material.
struct FixtureShot {
    explicit FixtureShot(b2Fixture& f);
    const b2Shape& shape() const;
    bool SameShape(const FixtureShot& o) const;
    bool SameMaterial(const FixtureShot& o) const;
    b2Fixture* Make(b2Body& body) const;
    // Gives `f` this shot's shape and material; its proxies follow at the
    // body's next SetTransform.
    void Refit(b2Fixture& f) const;

    uintptr_t key = 0;
    b2Shape::Type type = b2Shape::e_circle;
    b2CircleShape circle;
    b2PolygonShape polygon;
    float density = 0, friction = 0, restitution = 0;
    bool sensor = false;
    b2Filter filter;
};

// A body as the game's world held it, its fixtures in list order.
struct BodyShot {
    explicit BodyShot(b2Body& b);
    // Makes the body and its fixtures in `world` in the game's list order.
    b2Body* Make(b2World& world) const;
    bool SameSettings(const BodyShot& o) const;
    void Retune(b2Body& b) const;
    bool SameMass(const BodyShot& o) const;

    uintptr_t key = 0;
    b2BodyDef def;
    b2MassData mass{};
    std::vector<FixtureShot> fixtures;
};

// A target joint or hinge as the game's world held it.
struct JointShot {
    explicit JointShot(b2Joint& j);
    b2Joint* Make(b2World& world, b2Body* a, b2Body* b) const;

    uintptr_t key = 0;
    b2JointType type = e_unknownJoint;
    uintptr_t bodyA = 0, bodyB = 0;
    bool collideConnected = false;
    b2MouseJointDef mouse;  // its target is the anchor; aim is where it aims
    b2Vec2 aim{0, 0};
    b2RevoluteJointDef hinge;
};

// Copies every body, fixture, target joint and hinge of the game's physics
// world into a world of its own, both worlds walking their bodies in the
// same order.
std::unique_ptr<b2World> CloneWorld(b2World& src);

// Whether two worlds hold the same bodies in the same poses and motion, to the last bit.
bool SameBodies(b2World& a, b2World& b);

// What the game handed Box2D for one step, just before it stepped.
struct StepInput {
    struct Body {
        uintptr_t key;
        b2Vec2 velocity;
        float angularVelocity;
        bool awake;
        bool moved;  // the pose differs from where the last step left it
        bool isStatic;
        b2Vec2 position;
        float angle;
    };
    struct Target {
        uintptr_t key;
        b2Vec2 target;
    };
    // A surviving body's fixtures made, unmade or reshaped, or its mass set.
    struct Refit {
        uintptr_t body;
        std::vector<uintptr_t> gone;
        std::vector<FixtureShot> made;  // in the order they were made
        std::vector<FixtureShot> changed;
        bool setMass = false;
        b2MassData mass{};
    };
    float dt = 0;
    int awake = 0, contacts = 0;  // bodies awake and contacts kept when it stepped
    std::vector<uintptr_t> jointsGone, bodiesGone;
    std::vector<BodyShot> bodiesMade;  // in the order they were made
    std::vector<Refit> refits;
    std::vector<BodyShot> retuned;  // type, enabled flag, damping, rotation lock or bullet changed
    std::vector<JointShot> jointsMade;
    std::vector<Body> bodies;
    std::vector<Target> targets;
};

// Listens to the game's world steps and keeps each step's input, with how
// many bodies it had awake (a sleeping body costs Box2D next to nothing) and
// how many contacts. Made when the copy is taken, it knows what the copy holds.
class StepRecorder {
public:
    explicit StepRecorder(b2World& w);
    void Watch(b2World& w, bool after);

    std::vector<StepInput> steps;

private:
    void Left(b2World& w);
    void Bodies(b2World& w, StepInput& in);
    void Joints(b2World& w, StepInput& in);

    // Where the last step left every body.
    std::unordered_map<uintptr_t, std::pair<b2Vec2, float>> left_;
    // What the copy holds once the steps so far are handed over.
    std::vector<uintptr_t> bodyOrder_, jointOrder_;
    std::unordered_map<uintptr_t, BodyShot> bodies_;
    std::unordered_map<uintptr_t, JointShot> joints_;
};

// The recorded steps played on a copy of the world. Every body and joint
// the steps name gets a slot beforehand, so that handing a step over is a
// walk down arrays.
class StepReplay {
public:
    StepReplay(std::vector<StepInput> steps, b2World& copy);
    size_t size() const { return steps_.size(); }
    const StepInput& input(size_t i) const { return inputs_[i]; }
    const std::vector<StepInput>& inputs() const { return inputs_; }
    float dt(size_t i) const { return steps_[i].dt; }
    // Puts step i's input on the copy, as the game put it on its world.
    void Apply(size_t i);

private:
    struct Step {
        float dt = 0;
        struct Refit {
            int body;
            const StepInput::Refit* refit;
            bool refresh;  // reshaped where no move puts the broad-phase boxes right
        };
        struct Joint {
            int joint, bodyA, bodyB;  // -1 for the ground
            const JointShot* shot;
        };
        std::vector<int> jointsGone, bodiesGone;
        std::vector<std::pair<int, const BodyShot*>> bodiesMade, retuned;
        std::vector<Refit> refits;
        std::vector<Joint> jointsMade;
        std::vector<std::pair<int, StepInput::Body>> bodies;
        std::vector<std::pair<int, b2Vec2>> targets;
    };
    int BodySlot(uintptr_t key);
    int JointSlot(uintptr_t key);
    b2Body* BodyIn(int slot) const { return slot < 0 ? ground_ : bodies_[static_cast<size_t>(slot)]; }
    void Unmake(int bodySlot);
    void Refit(b2Body& b, const StepInput::Refit& r, bool refresh);

    std::vector<StepInput> inputs_;
    b2World& copy_;
    b2Body* ground_ = nullptr;
    std::unordered_map<uintptr_t, int> bodySlots_, jointSlots_;
    std::vector<b2Body*> bodies_;
    std::vector<b2Joint*> joints_;
    std::vector<Step> steps_;
};
