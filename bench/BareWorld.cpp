/*
 * Builds a twin of a Box2D world and keeps it level with the first by handing over differences.
 * The shot types read live objects into plain values that can be compared, applied to a
 * counterpart or used to make one. StepRecorder holds the latest shots, compares them with the
 * world just before it steps and writes what changed into a StepInput. StepReplay turns the keys
 * in those records into array slots, and Apply carries one record onto the copy. Pointers differ
 * between the two worlds, so the user-data key ties an object to its counterpart.
 */
#include "BareWorld.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "platform/core/Time.h"

namespace {

// What happened to one of Box2D's lists, which put what is made first: which
// of `was` are gone and which of `now` are new, oldest first. What was
// unmade and made again between two looks leaves its place for the front:
// the longest tail of `now` found in `was` in the same order is what stayed.
struct ListChange {
    // gone keeps the list's own order, while made is turned round, so that making its entries in
    // turn rebuilds the front of the list. A key can stand in both, when its object was unmade and
    // made again.
    std::vector<uintptr_t> gone, made;
};

// With was = {3, 2, 1} and now = {2, 4, 3, 1}, the walk from the back matches 1, then 3 (passing
// over 2), and stops at 4. So 1 and 3 stayed, gone is {2} and made is {4, 2}: 2 counts as remade
// although both lists hold it.
ListChange Diff(const std::vector<uintptr_t>& was, const std::vector<uintptr_t>& now) {
    ListChange c;
    if (was == now) return c;
    std::vector<bool> stayed(was.size(), false);
    // j bounds the part of `was` still open to a match. It moves toward the front and not back,
    // which is what holds the matches to the same order in both lists.
    size_t j = was.size(), kept = 0;
    for (size_t i = now.size(); i-- > 0;) {
        while (j > 0 && was[j - 1] != now[i]) --j;
        // now[i] has no match left. New entries go in at the front, so everything from here to the
        // front of `now` counts as made.
        if (j == 0) break;
        stayed[--j] = true;
        ++kept;
    }
    for (size_t i = 0; i < was.size(); ++i)
        if (!stayed[i]) c.gone.push_back(was[i]);
    for (size_t i = now.size() - kept; i-- > 0;) c.made.push_back(now[i]);
    return c;
}

bool SameVec(b2Vec2 a, b2Vec2 b) { return a.x == b.x && a.y == b.y; }

// Returns null when the body has no fixture with this key. If two share it, the one nearest the
// front, made last, is found.
b2Fixture* FixtureOf(b2Body& b, uintptr_t key) {
    for (b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext())
        if (f->GetUserData().pointer == key) return f;
    return nullptr;
}

// The joint types JointShot can read and make again. Cloning, recording and replaying all filter
// through this test, so a type added here also needs a branch in JointShot's constructor and in
// its Make.
bool Copied(const b2Joint& j) { return j.GetType() == e_mouseJoint || j.GetType() == e_revoluteJoint; }

}  // namespace

// A body with no user data of its own goes by its front fixture's, and a body with neither gives
// 0, which the recorder passes over. `b` must not be null.
uintptr_t BodyKey(b2Body* b) {
    if (const uintptr_t key = b->GetUserData().pointer) return key;
    b2Fixture* f = b->GetFixtureList();
    return f ? f->GetUserData().pointer : 0;
}

// Fixtures ------------------------------------------------------------------

FixtureShot::FixtureShot(b2Fixture& f)
    : key(f.GetUserData().pointer),
      type(f.GetType()),
      density(f.GetDensity()),
      friction(f.GetFriction()),
      restitution(f.GetRestitution()),
      sensor(f.IsSensor()),
      filter(f.GetFilterData()) {
    // The shape is copied by value, so the shot outlives the fixture. Any other shape type leaves
    // both members at their defaults, and Make then refuses the shot.
    if (type == b2Shape::e_circle) circle = *static_cast<const b2CircleShape*>(f.GetShape());
    else if (type == b2Shape::e_polygon) polygon = *static_cast<const b2PolygonShape*>(f.GetShape());
}

const b2Shape& FixtureShot::shape() const {
    if (type == b2Shape::e_circle) return circle;
    return polygon;
}

// Compares floats exactly: the question is whether the game touched the shape, not whether two
// shapes are close.
bool FixtureShot::SameShape(const FixtureShot& o) const {
    if (type != o.type) return false;
    if (type == b2Shape::e_circle) return circle.m_radius == o.circle.m_radius && SameVec(circle.m_p, o.circle.m_p);
    if (polygon.m_count != o.polygon.m_count || polygon.m_radius != o.polygon.m_radius ||
        !SameVec(polygon.m_centroid, o.polygon.m_centroid))
        return false;
    // Entries past m_count are no part of the polygon, so they must not decide the result.
    for (int32 i = 0; i < polygon.m_count; ++i)
        if (!SameVec(polygon.m_vertices[i], o.polygon.m_vertices[i]) || !SameVec(polygon.m_normals[i], o.polygon.m_normals[i]))
            return false;
    return true;
}

bool FixtureShot::SameMaterial(const FixtureShot& o) const {
    return density == o.density && friction == o.friction && restitution == o.restitution && sensor == o.sensor &&
           filter.categoryBits == o.filter.categoryBits && filter.maskBits == o.filter.maskBits &&
           filter.groupIndex == o.filter.groupIndex;
}

b2Fixture* FixtureShot::Make(b2Body& body) const {
    // shape() answers with the polygon for everything but a circle, so other types have to be
    // turned away before it is called.
    if (type != b2Shape::e_circle && type != b2Shape::e_polygon) return nullptr;
    b2FixtureDef fd;
    // CreateFixture clones the shape, so pointing at the shot's own member is enough and one shot
    // can make many fixtures.
    fd.shape = &shape();
    fd.density = density;
    fd.friction = friction;
    fd.restitution = restitution;
    fd.isSensor = sensor;
    fd.filter = filter;
    fd.userData.pointer = key;
    return body.CreateFixture(&fd);
}

// Writes the shape in place, inside the fixture, which keeps the fixture's identity and its place
// in the body's list. Destroying and making it again would move it to the front.
void FixtureShot::Refit(b2Fixture& f) const {
    // The casts below rely on the two types being equal.
    if (f.GetType() != type) return;
    if (type == b2Shape::e_circle) *static_cast<b2CircleShape*>(f.GetShape()) = circle;
    else if (type == b2Shape::e_polygon) *static_cast<b2PolygonShape*>(f.GetShape()) = polygon;
    // SetDensity does not work the body's mass out again. A changed mass travels separately, as
    // StepInput::Refit's mass.
    if (f.GetDensity() != density) f.SetDensity(density);
    if (f.GetFriction() != friction) f.SetFriction(friction);
    if (f.GetRestitution() != restitution) f.SetRestitution(restitution);
    if (f.IsSensor() != sensor) f.SetSensor(sensor);
    // SetFilterData makes Box2D filter the fixture's contacts afresh, so it is called on a real
    // change alone.
    const b2Filter& had = f.GetFilterData();
    if (had.categoryBits != filter.categoryBits || had.maskBits != filter.maskBits || had.groupIndex != filter.groupIndex)
        f.SetFilterData(filter);
}

// Bodies ---------------------------------------------------------------------

BodyShot::BodyShot(b2Body& b) : key(BodyKey(&b)) {
    def.type = b.GetType();
    def.position = b.GetPosition();
    def.angle = b.GetAngle();
    def.linearVelocity = b.GetLinearVelocity();
    def.angularVelocity = b.GetAngularVelocity();
    def.linearDamping = b.GetLinearDamping();
    def.angularDamping = b.GetAngularDamping();
    def.gravityScale = b.GetGravityScale();
    def.fixedRotation = b.IsFixedRotation();
    def.bullet = b.IsBullet();
    def.enabled = b.IsEnabled();
    def.awake = b.IsAwake();
    // Copied as it stands, even when zero. A body keyed through its fixture gets the same key in
    // the copy, because FixtureShot::Make passes the fixture's key on.
    def.userData = b.GetUserData();
    b.GetMassData(&mass);
    for (b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) fixtures.emplace_back(*f);
}

b2Body* BodyShot::Make(b2World& world) const {
    b2Body* c = world.CreateBody(&def);
    // Each new fixture goes to the front of the body's list, so making them from the back ends in
    // the recorded order, which Diff depends on later.
    for (auto it = fixtures.rbegin(); it != fixtures.rend(); ++it) it->Make(*c);
    // This has to follow the fixtures: creating one with density makes Box2D compute the mass
    // anew, which would overwrite a mass the game had set itself.
    if (def.type == b2_dynamicBody) c->SetMassData(&mass);
    return c;
}

// Leaves out pose, velocities and the awake flag, which go with each step's Body entry, and the
// mass and fixtures, which go through Refit.
bool BodyShot::SameSettings(const BodyShot& o) const {
    return def.type == o.def.type && def.enabled == o.def.enabled && def.linearDamping == o.def.linearDamping &&
           def.angularDamping == o.def.angularDamping && def.gravityScale == o.def.gravityScale &&
           def.fixedRotation == o.def.fixedRotation && def.bullet == o.def.bullet;
}

// SetType and SetFixedRotation make Box2D recompute the mass from the fixtures. Apply therefore
// retunes bodies before it runs the refits that set the mass.
void BodyShot::Retune(b2Body& b) const {
    if (b.GetType() != def.type) b.SetType(def.type);
    if (b.IsEnabled() != def.enabled) b.SetEnabled(def.enabled);
    if (b.GetLinearDamping() != def.linearDamping) b.SetLinearDamping(def.linearDamping);
    if (b.GetAngularDamping() != def.angularDamping) b.SetAngularDamping(def.angularDamping);
    if (b.GetGravityScale() != def.gravityScale) b.SetGravityScale(def.gravityScale);
    if (b.IsFixedRotation() != def.fixedRotation) b.SetFixedRotation(def.fixedRotation);
    if (b.IsBullet() != def.bullet) b.SetBullet(def.bullet);
}

bool BodyShot::SameMass(const BodyShot& o) const {
    return mass.mass == o.mass.mass && mass.I == o.mass.I && SameVec(mass.center, o.mass.center);
}

// Joints ---------------------------------------------------------------------

JointShot::JointShot(b2Joint& j)
    : key(j.GetUserData().pointer),
      type(j.GetType()),
      bodyA(BodyKey(j.GetBodyA())),
      bodyB(BodyKey(j.GetBodyB())),
      collideConnected(j.GetCollideConnected()) {
    if (type == e_mouseJoint) {
        auto& m = static_cast<b2MouseJoint&>(j);
        // Anchored where the game's joint is anchored, then aimed where it aims.
        mouse.target = m.GetAnchorB();
        mouse.maxForce = m.GetMaxForce();
        mouse.stiffness = m.GetStiffness();
        mouse.damping = m.GetDamping();
        aim = m.GetTarget();
    } else if (type == e_revoluteJoint) {
        auto& r = static_cast<b2RevoluteJoint&>(j);
        // Anchors and reference angle are in the bodies' own frames, so the hinge comes out the
        // same whatever pose the bodies have when it is made.
        hinge.localAnchorA = r.GetLocalAnchorA();
        hinge.localAnchorB = r.GetLocalAnchorB();
        hinge.referenceAngle = r.GetReferenceAngle();
        hinge.enableMotor = r.IsMotorEnabled();
        hinge.motorSpeed = r.GetMotorSpeed();
        hinge.maxMotorTorque = r.GetMaxMotorTorque();
        hinge.enableLimit = r.IsLimitEnabled();
        hinge.lowerAngle = r.GetLowerLimit();
        hinge.upperAngle = r.GetUpperLimit();
    }
}

// Gives null when an end is missing or the type is not one of the two handled. The definitions are
// copied before they are filled in, so the shot stays unchanged and can be used again.
b2Joint* JointShot::Make(b2World& world, b2Body* a, b2Body* b) const {
    if (!a || !b) return nullptr;
    auto join = [&](b2JointDef& jd) {
        jd.bodyA = a;
        jd.bodyB = b;
        jd.collideConnected = collideConnected;
        jd.userData.pointer = key;
    };
    if (type == e_mouseJoint) {
        b2MouseJointDef jd = mouse;
        join(jd);
        auto* m = static_cast<b2MouseJoint*>(world.CreateJoint(&jd));
        // Box2D takes the definition's target as the point of body B to hold. With the anchor at
        // (2, 0) and the aim at (5, 0), the joint is made at (2, 0) and then pulls toward (5, 0);
        // made at (5, 0) it would grip another point and pull nothing.
        m->SetTarget(aim);
        return m;
    }
    if (type == e_revoluteJoint) {
        b2RevoluteJointDef jd = hinge;
        join(jd);
        return world.CreateJoint(&jd);
    }
    return nullptr;
}

// The copy ---------------------------------------------------------------------

// Box2D puts what is made first last in its lists, so the copies are made
// from the back. The game's pointers go along as names only (BodyKey);
// nothing in the copy reads them.
std::unique_ptr<b2World> CloneWorld(b2World& src) {
    // Contacts are not copied. Box2D finds them when the copy steps, so their stored impulses
    // start from nothing.
    auto dst = std::make_unique<b2World>(b2Vec2(0, 0));
    std::vector<b2Body*> bodies;
    for (b2Body* b = src.GetBodyList(); b; b = b->GetNext()) bodies.push_back(b);
    std::vector<std::pair<b2Body*, b2Body*>> made;
    for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) made.emplace_back(*it, BodyShot(**it).Make(*dst));
    // Matches by pointer and not by key, since bodies without a key could not be told apart.
    auto copyOf = [&](b2Body* b) {
        for (auto& [a, c] : made)
            if (a == b) return c;
        return static_cast<b2Body*>(nullptr);
    };
    std::vector<b2Joint*> joints;
    for (b2Joint* j = src.GetJointList(); j; j = j->GetNext()) joints.push_back(j);
    // Joints wait until every body exists, as either end may be any of them. Those without a key
    // are copied too, but the recorder and the replay do not follow them.
    for (auto it = joints.rbegin(); it != joints.rend(); ++it)
        if (Copied(**it)) JointShot(**it).Make(*dst, copyOf((*it)->GetBodyA()), copyOf((*it)->GetBodyB()));
    return dst;
}

// Pairs bodies by list position, so the same bodies in another order count as different. Fixtures,
// mass and keys are not compared.
bool SameBodies(b2World& a, b2World& b) {
    b2Body* x = a.GetBodyList();
    b2Body* y = b.GetBodyList();
    for (; x && y; x = x->GetNext(), y = y->GetNext()) {
        const b2Vec2 p = x->GetPosition(), q = y->GetPosition();
        const b2Vec2 v = x->GetLinearVelocity(), w = y->GetLinearVelocity();
        if (p.x != q.x || p.y != q.y || x->GetAngle() != y->GetAngle() || v.x != w.x || v.y != w.y ||
            x->GetAngularVelocity() != y->GetAngularVelocity() || x->IsAwake() != y->IsAwake())
            return false;
    }
    // Both lists must run out together, or one world holds more bodies.
    return !x && !y;
}

// Recording ----------------------------------------------------------------------

StepRecorder::StepRecorder(b2World& w) {
    // Takes the starting poses, so that a move made before the first recorded step is noticed.
    Left(w);
    for (b2Body* b = w.GetBodyList(); b; b = b->GetNext())
        if (const uintptr_t key = BodyKey(b)) {
            bodyOrder_.push_back(key);
            bodies_.insert_or_assign(key, BodyShot(*b));
        }
    for (b2Joint* j = w.GetJointList(); j; j = j->GetNext())
        if (Copied(*j) && j->GetUserData().pointer) {
            jointOrder_.push_back(j->GetUserData().pointer);
            joints_.insert_or_assign(j->GetUserData().pointer, JointShot(*j));
        }
}

// Called on both sides of a world step. Before it, the differences since the last record are
// stored; after it, the poses are noted, so that any later change of pose must come from outside
// the step.
void StepRecorder::Watch(b2World& w, bool after) {
    if (after) {
        Left(w);
        return;
    }
    StepInput in;
    in.dt = Time::fixedDeltaTime();
    // Bodies goes first because it drops the joints that fell with their bodies from jointOrder_.
    // Joints then reports as gone just those unmade on their own.
    Bodies(w, in);
    Joints(w, in);
    in.contacts = w.GetContactCount();
    steps.push_back(std::move(in));
}

void StepRecorder::Bodies(b2World& w, StepInput& in) {
    std::vector<b2Body*> list;
    std::vector<uintptr_t> order;
    for (b2Body* b = w.GetBodyList(); b; b = b->GetNext())
        if (const uintptr_t key = BodyKey(b)) {
            list.push_back(b);
            order.push_back(key);
        }
    const ListChange change = Diff(bodyOrder_, order);
    for (uintptr_t k : change.gone) {
        in.bodiesGone.push_back(k);
        bodies_.erase(k);
        // The copy's joints on it go with it, as the game's did.
        for (size_t i = jointOrder_.size(); i-- > 0;) {
            const JointShot& j = joints_.at(jointOrder_[i]);
            if (j.bodyA == k || j.bodyB == k) {
                joints_.erase(jointOrder_[i]);
                jointOrder_.erase(jointOrder_.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
    std::unordered_set<uintptr_t> made(change.made.begin(), change.made.end());
    for (uintptr_t k : change.made) {
        // list and order run in parallel, so the key's index in one finds the body in the other.
        // This needs `order` before it is moved away below.
        const size_t at = static_cast<size_t>(std::find(order.begin(), order.end(), k) - order.begin());
        in.bodiesMade.emplace_back(*list[at]);
        bodies_.insert_or_assign(k, in.bodiesMade.back());
    }
    bodyOrder_ = std::move(order);

    for (b2Body* b : list) {
        const uintptr_t key = BodyKey(b);
        const bool isNew = made.count(key) != 0;
        if (!isNew) {
            BodyShot now(*b);
            const BodyShot& was = bodies_.at(key);
            if (!now.SameSettings(was)) in.retuned.push_back(now);
            StepInput::Refit refit;
            refit.body = key;
            // Fixtures are compared the way bodies are, by the order of their keys, so one
            // destroyed and made again under the same key shows up as both gone and made.
            std::vector<uintptr_t> had, has;
            for (const FixtureShot& f : was.fixtures) had.push_back(f.key);
            for (const FixtureShot& f : now.fixtures) has.push_back(f.key);
            const ListChange fixtures = Diff(had, has);
            refit.gone = fixtures.gone;
            for (uintptr_t k : fixtures.made)
                for (const FixtureShot& f : now.fixtures)
                    if (f.key == k) refit.made.push_back(f);
            for (const FixtureShot& f : now.fixtures) {
                // A fixture just made already carries its full shape and material.
                if (std::find(fixtures.made.begin(), fixtures.made.end(), f.key) != fixtures.made.end()) continue;
                for (const FixtureShot& g : was.fixtures)
                    if (g.key == f.key && (!f.SameShape(g) || !f.SameMaterial(g))) refit.changed.push_back(f);
            }
            // Making or unmaking a fixture makes Box2D work the mass out again.
            refit.setMass = now.def.type == b2_dynamicBody &&
                            (!now.SameMass(was) || !refit.gone.empty() || !refit.made.empty());
            refit.mass = now.mass;
            if (!refit.gone.empty() || !refit.made.empty() || !refit.changed.empty() || refit.setMass)
                in.refits.push_back(std::move(refit));
            // `was` refers to the entry replaced here, so this has to come after its last use.
            bodies_.insert_or_assign(key, std::move(now));
        }
        const auto was = left_.find(key);
        // A body made for this step is made where it stands.
        const bool moved = !isNew && (was == left_.end() || was->second.first.x != b->GetPosition().x ||
                                      was->second.first.y != b->GetPosition().y || was->second.second != b->GetAngle());
        // Recorded for every keyed body at every step, changed or not, because the copy's
        // velocities are set afresh each time.
        in.bodies.push_back({key, b->GetLinearVelocity(), b->GetAngularVelocity(), b->IsAwake(), moved,
                             b->GetType() == b2_staticBody, b->GetPosition(), b->GetAngle()});
        if (b->IsAwake()) ++in.awake;
    }
}

void StepRecorder::Joints(b2World& w, StepInput& in) {
    std::vector<b2Joint*> list;
    std::vector<uintptr_t> order;
    for (b2Joint* j = w.GetJointList(); j; j = j->GetNext())
        if (Copied(*j) && j->GetUserData().pointer) {
            list.push_back(j);
            order.push_back(j->GetUserData().pointer);
            // The target is recorded at every step, even when it has not moved.
            if (j->GetType() == e_mouseJoint)
                in.targets.push_back({j->GetUserData().pointer, static_cast<b2MouseJoint*>(j)->GetTarget()});
        }
    const ListChange change = Diff(jointOrder_, order);
    for (uintptr_t k : change.gone) {
        in.jointsGone.push_back(k);
        joints_.erase(k);
    }
    for (uintptr_t k : change.made) {
        const size_t at = static_cast<size_t>(std::find(order.begin(), order.end(), k) - order.begin());
        in.jointsMade.emplace_back(*list[at]);
        joints_.insert_or_assign(k, in.jointsMade.back());
    }
    jointOrder_ = std::move(order);
}

void StepRecorder::Left(b2World& w) {
    // Cleared first, so that a body since unmade leaves no old pose behind.
    left_.clear();
    for (b2Body* b = w.GetBodyList(); b; b = b->GetNext())
        if (const uintptr_t key = BodyKey(b)) left_[key] = {b->GetPosition(), b->GetAngle()};
}

// Replaying ----------------------------------------------------------------------

int StepReplay::BodySlot(uintptr_t key) {
    if (!key) return -1;
    const auto [it, added] = bodySlots_.try_emplace(key, static_cast<int>(bodies_.size()));
    if (added) bodies_.push_back(nullptr);
    return it->second;
}

int StepReplay::JointSlot(uintptr_t key) {
    const auto [it, added] = jointSlots_.try_emplace(key, static_cast<int>(joints_.size()));
    if (added) joints_.push_back(nullptr);
    return it->second;
}

StepReplay::StepReplay(std::vector<StepInput> steps, b2World& copy) : inputs_(std::move(steps)), copy_(copy) {
    for (b2Body* b = copy.GetBodyList(); b; b = b->GetNext()) {
        const uintptr_t key = BodyKey(b);
        if (!key) {
            if (!ground_) ground_ = b;
            continue;
        }
        bodies_[static_cast<size_t>(BodySlot(key))] = b;
    }
    for (b2Joint* j = copy.GetJointList(); j; j = j->GetNext())
        if (Copied(*j) && j->GetUserData().pointer) joints_[static_cast<size_t>(JointSlot(j->GetUserData().pointer))] = j;
    // The steps keep pointers into inputs_, so its records must not be changed or added to
    // afterwards. Moving a StepReplay carries the buffers along, but a copied one would still
    // point into the first one's records.
    for (const StepInput& in : inputs_) {
        Step s;
        s.dt = in.dt;
        for (uintptr_t k : in.jointsGone) s.jointsGone.push_back(JointSlot(k));
        for (uintptr_t k : in.bodiesGone) s.bodiesGone.push_back(BodySlot(k));
        for (const BodyShot& b : in.bodiesMade) s.bodiesMade.emplace_back(BodySlot(b.key), &b);
        for (const BodyShot& b : in.retuned) s.retuned.emplace_back(BodySlot(b.key), &b);
        for (const StepInput::Refit& r : in.refits) {
            // A moved body gets a SetTransform later in Apply, which also puts its fixtures' boxes
            // right. The extra refresh is needed when a fixture was reshaped and the body stayed
            // where it was.
            bool moved = false;
            for (const StepInput::Body& b : in.bodies)
                if (b.key == r.body) moved = b.moved;
            s.refits.push_back({BodySlot(r.body), &r, !r.changed.empty() && !moved});
        }
        for (const JointShot& j : in.jointsMade) s.jointsMade.push_back({JointSlot(j.key), BodySlot(j.bodyA), BodySlot(j.bodyB), &j});
        // A static body the game left where it was needs nothing handed over.
        for (const StepInput::Body& r : in.bodies)
            if (r.moved || !r.isStatic) s.bodies.emplace_back(BodySlot(r.key), r);
        for (const StepInput::Target& r : in.targets) s.targets.emplace_back(JointSlot(r.key), r.target);
        steps_.push_back(std::move(s));
    }
}

void StepReplay::Unmake(int slot) {
    b2Body* b = BodyIn(slot);
    // Slot -1 would find the ground, which must stay. An empty slot is no error, so Apply can call
    // this before filling one.
    if (!b || slot < 0) return;
    // DestroyBody also destroys the joints on the body. Their slots are emptied beforehand, while
    // the edges can still be walked, or Apply would later use dead pointers.
    for (b2JointEdge* e = b->GetJointList(); e; e = e->next)
        if (const auto it = jointSlots_.find(e->joint->GetUserData().pointer); it != jointSlots_.end())
            joints_[static_cast<size_t>(it->second)] = nullptr;
    copy_.DestroyBody(b);
    bodies_[static_cast<size_t>(slot)] = nullptr;
}

void StepReplay::Refit(b2Body& b, const StepInput::Refit& r, bool refresh) {
    // Old fixtures go before new ones are made. With a remade fixture both would carry the same
    // key, and FixtureOf would find the new one at the front and destroy that.
    for (uintptr_t k : r.gone)
        if (b2Fixture* f = FixtureOf(b, k)) b.DestroyFixture(f);
    for (const FixtureShot& f : r.made) f.Make(b);
    for (const FixtureShot& f : r.changed)
        if (b2Fixture* had = FixtureOf(b, f.key)) f.Refit(*had);
    // Follows the fixture changes, since each of them can make Box2D recompute the mass.
    if (r.setMass) b.SetMassData(&r.mass);
    // Box2D 2.4 moves a fixture's broad-phase box only when its body is put somewhere.
    if (refresh) b.SetTransform(b.GetPosition(), b.GetAngle());
}

// Each record holds changes from the one before, so steps must be applied once each, from 0
// upward, with the copy stepped by dt(i) after each.
void StepReplay::Apply(size_t i) {
    const Step& s = steps_[i];
    for (int j : s.jointsGone)
        if (b2Joint*& joint = joints_[static_cast<size_t>(j)]) {
            copy_.DestroyJoint(joint);
            joint = nullptr;
        }
    for (int b : s.bodiesGone) Unmake(b);
    for (const auto& [slot, shot] : s.bodiesMade) {
        Unmake(slot);
        bodies_[static_cast<size_t>(slot)] = shot->Make(copy_);
    }
    for (const auto& [slot, shot] : s.retuned)
        if (b2Body* b = BodyIn(slot)) shot->Retune(*b);
    for (const Step::Refit& r : s.refits)
        if (b2Body* b = BodyIn(r.body)) Refit(*b, *r.refit, r.refresh);
    // All bodies are in place by now, including those made in this step. A joint whose end is
    // missing leaves null in its slot, which the target loop skips.
    for (const Step::Joint& j : s.jointsMade)
        joints_[static_cast<size_t>(j.joint)] = j.shot->Make(copy_, BodyIn(j.bodyA), BodyIn(j.bodyB));
    // Motion comes after the retunes and refits, because changing a spinning body's centre of mass
    // also changes its linear velocity.
    for (const auto& [slot, r] : s.bodies) {
        b2Body* b = BodyIn(slot);
        if (!b) continue;
        if (r.moved) b->SetTransform(r.position, r.angle);
        if (r.awake) {
            // Kept awake through the step as the game's was; Box2D puts
            // to sleep at the end of a step, and the next step's record
            // says so.
            b->SetAwake(true);
            b->SetLinearVelocity(r.velocity);
            b->SetAngularVelocity(r.angularVelocity);
        } else if (b->IsAwake()) {
            // Putting a body to sleep zeroes its velocities. The recorded ones are not set here,
            // as a velocity other than zero would wake it again.
            b->SetAwake(false);
        }
    }
    // Comes after the joints are made, so that new ones get their target too. The recorder lists
    // mouse joints alone here, which the cast relies on.
    for (const auto& [j, target] : s.targets)
        if (b2Joint* joint = joints_[static_cast<size_t>(j)]) static_cast<b2MouseJoint*>(joint)->SetTarget(target);
}
