/*
 * Owns the Box2D world, advances it, and turns its contacts into component callbacks. Step first
 * brings bodies and colliders up to date, runs the solver, lets the bodies react, and then calls
 * Dispatch. Contact events are only stored in records_ when Box2D reports them, whether inside the
 * step or when a fixture is destroyed between steps, and Dispatch replays them in that order.
 * pairs_ holds the touching pairs sorted by serial numbers and is the source of trigger stays. The
 * overlap queries stand apart from this cycle and read the world as it is when called.
 */
#include "platform/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <type_traits>

#include "platform/core/Assert.h"
#include "platform/core/Hash.h"
#include "platform/physics/Box2DProfileClock.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Joints.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"

// Box2D calls back during its step; nothing is changed there, only recorded.
class ContactBuffer : public b2ContactListener, public b2DestructionListener {
public:
    explicit ContactBuffer(Physics2D& owner) : owner_(owner) {}
    void BeginContact(b2Contact* c) override { owner_.OnContact(c->GetFixtureA(), c->GetFixtureB(), true); }
    void EndContact(b2Contact* c) override { owner_.OnContact(c->GetFixtureA(), c->GetFixtureB(), false); }
    // Box2D calls this for a joint that dies with one of its bodies. Clearing the component's
    // pointer keeps it from using a freed joint.
    void SayGoodbye(b2Joint* joint) override {
        if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) j->JointGone();
    }
    void SayGoodbye(b2Fixture*) override {}

private:
    Physics2D& owner_;
};

namespace {
// Null when the fixture carries no user data, which callers take as a fixture to skip.
Collider2D* ColliderOf(b2Fixture* f) { return f ? reinterpret_cast<Collider2D*>(f->GetUserData().pointer) : nullptr; }
// On its way out: the collider, its object or a parent of it is to be destroyed.
bool Leaving(const Collider2D* c) {
    if (c->destroyPending()) return true;
    for (const Transform* t = c->transform(); t; t = t->parent())
        if (t->gameObject()->destroyPending()) return true;
    return false;
}
Vector2 V(const b2Vec2& v) { return {v.x, v.y}; }

enum class Kind { Enter, Stay, Exit };

// Whether a component of the collider's object or of its body's object
// still listens for trigger stays; most never do, and a pair of those
// overlapping for seconds would otherwise walk both objects every step.
bool HearsTriggerStay(const Collider2D* c) {
    auto hears = [](const GameObject* g) {
        for (const auto& comp : g->components())
            if (comp->hearsTriggerStay()) return true;
        return false;
    };
    const GameObject* own = c->gameObject();
    if (hears(own)) return true;
    const Rigidbody2D* rb = c->attachedRigidbody();
    // The body's object is asked too because Send delivers to both objects. When they are the same
    // object, one walk is enough.
    return rb && rb->gameObject() != own && hears(rb->gameObject());
}

// A stay is sent only to a side that hears stays (see Physics2D::Hears).
void Send(Collider2D* self, Collider2D* other, bool trigger, Kind kind, const Collision2D* base, bool flip) {
    if (!self || !other) return;
    GameObject* own = self->gameObject();
    // A collider on a child of a body reports to its own object first and then to the body's
    // object.
    GameObject* viaBody = self->attachedRigidbody() ? self->attachedRigidbody()->gameObject() : nullptr;
    Collision2D col;
    // Triggers leave col at its defaults, since their callbacks receive only the other collider.
    if (!trigger && base) {
        col = *base;
        col.collider = other;
        col.otherCollider = self;
        col.rigidbody = other->attachedRigidbody();
        col.gameObject = other->gameObject();
        // The base is written from the first collider's view. A relative velocity of (3, 0) there
        // is (-3, 0) for the second, and the normal turns around likewise.
        if (flip) {
            col.relativeVelocity = -col.relativeVelocity;
            col.normal = -col.normal;
        }
    }
    auto deliver = [&](GameObject* g) {
        // Checked per object at delivery, because a callback on the first object may have marked
        // the second for destruction.
        if (!g || g->destroyPending()) return;
        g->ForEachLiveComponent([&](Component* c) {
            if (trigger) {
                if (kind == Kind::Enter) c->OnTriggerEnter2D(other);
                else if (kind == Kind::Stay) c->OnTriggerStay2D(other);
                else c->OnTriggerExit2D(other);
            } else {
                // Solid contacts have no stay callback, so a Stay that is not a trigger would do
                // nothing here.
                if (kind == Kind::Enter) c->OnCollisionEnter2D(col);
                else if (kind == Kind::Exit) c->OnCollisionExit2D(col);
            }
        });
    };
    deliver(own);
    if (viaBody && viaBody != own) deliver(viaBody);
}
}  // namespace

Physics2D::Physics2D()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))), listener_(std::make_unique<ContactBuffer>(*this)) {
    // Links the replacement of Box2D's profile clock into this program.
    static_cast<void>(Box2DProfileClock::Reads());
    // The world keeps these as raw pointers, so listener_ has to live as long as the world can
    // report anything.
    world_->SetContactListener(listener_.get());
    world_->SetDestructionListener(listener_.get());
    // A default definition makes a static body at the origin. It has no fixture, so it touches
    // nothing, but bodyCount and StateHash include it.
    b2BodyDef gd;
    ground_ = world_->CreateBody(&gd);
}

Physics2D::~Physics2D() {
    // Colliders hold raw pointers to fixtures inside the world, so they have to leave before it
    // goes.
    TORIM_ASSERT(bodies_.empty() && colliders_.empty(), "physics ends while bodies or colliders are left");
}

// A collider that is not listed needs nothing here: CreateFixture reads the layer when it builds
// the fixture.
void Physics2D::OnLayerChanged(GameObject* go) {
    for (Collider2D* c : colliders_)
        if (c->gameObject() == go) c->RefreshFilter();
}

int Physics2D::bodyCount() const { return world_->GetBodyCount(); }

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!TORIM_ASSERT(a >= 0 && b >= 0 && a < kLayers && b < kLayers, "IgnoreLayerCollision: layer out of range")) return;
    // Both halves are written because MaskBitsFor reads a single row, and Box2D's default filter
    // lets two fixtures meet only if each one's mask accepts the other.
    ignore_[a][b] = ignore_[b][a] = ignore;
    for (Collider2D* c : colliders_) c->RefreshFilter();
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) const {
    if (!TORIM_ASSERT(a >= 0 && b >= 0 && a < kLayers && b < kLayers, "GetIgnoreLayerCollision: layer out of range"))
        return true;
    // Out of range answers "ignored" above, in line with the empty mask that MaskBitsFor gives
    // such a layer.
    return ignore_[a][b];
}

// Sets one bit for each layer that may be hit: if only layers 0 and 3 are not ignored, the result
// is 1 + 8 = 9. Box2D's masks have 16 bits, so a layer of 16 or more would be cut off.
uint16_t Physics2D::MaskBitsFor(int layer) const {
    if (layer < 0 || layer >= kLayers) return 0;
    uint16_t m = 0;
    for (int j = 0; j < kLayers; ++j)
        if (!ignore_[layer][j]) m = static_cast<uint16_t>(m | (1u << j));
    return m;
}

void Physics2D::AddBody(Rigidbody2D* rb) {
    // Growing the vector during a walk could invalidate its iterators, so the request is queued
    // and EndWalk applies it.
    if (!TORIM_ASSERT(!walking_, "a body joins while a step walks the bodies")) return changesAfterWalk_.push_back({rb, nullptr, true});
    // Each is listed at most once, and knows whether it is.
    if (rb->listed_) return;
    rb->listed_ = true;
    bodies_.push_back(rb);
}
void Physics2D::RemoveBody(Rigidbody2D* rb) {
    if (!TORIM_ASSERT(!walking_, "a body leaves while a step walks the bodies")) return changesAfterWalk_.push_back({rb, nullptr, false});
    if (!rb->listed_) return;
    rb->listed_ = false;
    // The flag guarantees that the search finds an entry. Erasing keeps the rest in the order they
    // joined, which is the order the walks visit them.
    bodies_.erase(std::find(bodies_.begin(), bodies_.end(), rb));
}
void Physics2D::AddCollider(Collider2D* c) {
    if (!TORIM_ASSERT(!walking_, "a collider joins while a step walks the colliders")) return changesAfterWalk_.push_back({nullptr, c, true});
    if (c->listed_) return;
    c->listed_ = true;
    colliders_.push_back(c);
}
void Physics2D::RemoveCollider(Collider2D* c) {
    if (!TORIM_ASSERT(!walking_, "a collider leaves while a step walks the colliders")) return changesAfterWalk_.push_back({nullptr, c, false});
    if (!c->listed_) return;
    c->listed_ = false;
    colliders_.erase(std::find(colliders_.begin(), colliders_.end(), c));
}

// The flag is cleared first, otherwise the replayed calls would only be queued again. Changes
// apply in the order requested, so an add followed by a remove ends with the item not listed.
void Physics2D::EndWalk() {
    walking_ = false;
    std::vector<ListChange> changes;
    changes.swap(changesAfterWalk_);
    for (const ListChange& c : changes) {
        if (c.body) c.add ? AddBody(c.body) : RemoveBody(c.body);
        if (c.collider) c.add ? AddCollider(c.collider) : RemoveCollider(c.collider);
    }
}

// Runs inside Box2D's callbacks, where the world must not be changed, so it copies what Dispatch
// will need into a record.
void Physics2D::OnContact(b2Fixture* fa, b2Fixture* fb, bool begin) {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return;
    // The serials are stored beside the references so that Dispatch can still form the pair's key
    // after a collider is gone.
    Record r{a, b, a->serial(), b->serial(), begin, fa->IsSensor() || fb->IsSensor(), {}, {}, {}};
    if (begin && !r.trigger) {
        // The manifold of a touching contact; taken now because the contact
        // may be gone by the time callbacks run.
        b2Body* ba = fa->GetBody();
        b2Body* bb = fb->GetBody();
        // Only the fixtures were handed over, so their contact is looked up in the first body's
        // list, accepting them in either order.
        for (b2ContactEdge* e = ba->GetContactList(); e; e = e->next) {
            b2Contact* c = e->contact;
            if ((c->GetFixtureA() == fa && c->GetFixtureB() == fb) || (c->GetFixtureA() == fb && c->GetFixtureB() == fa)) {
                b2WorldManifold wm;
                c->GetWorldManifold(&wm);
                r.point = V(wm.points[0]);
                r.normal = V(wm.normal);
                // Box2D's normal points from the contact's fixture A to its fixture B. Turning it
                // when they are swapped keeps it pointing from a to b.
                if (c->GetFixtureA() != fa) r.normal = -r.normal;
                break;
            }
        }
        // Velocities are taken at the contact point, so spin counts too. If a moves at (2, 0) and
        // b rests, the result is (-2, 0).
        r.relVel = V(bb->GetLinearVelocityFromWorldPoint(b2Vec2(r.point.x, r.point.y))) -
                   V(ba->GetLinearVelocityFromWorldPoint(b2Vec2(r.point.x, r.point.y)));
    }
    records_.push_back(r);
}

namespace {
// Wakes the body of every proxy the broad phase reports, except `self`. Asked
// the union of two boxes, it keeps only the proxies whose own (fat) box
// overlaps one of them: exactly the proxies two queries would have reported.
// Waking is idempotent and order-free, so only that set matters.
template <bool kTwoBoxes>
class BodyWaker {
public:
    BodyWaker(const b2BroadPhase& broadPhase, const b2Body* self, const b2AABB* boxes = nullptr)
        : broadPhase_(broadPhase), self_(self), boxes_(boxes) {}
    // Returning true keeps the query going, including after a proxy that was filtered out.
    bool QueryCallback(int32 proxyId) {
        if constexpr (kTwoBoxes) {
            const b2AABB& fat = broadPhase_.GetFatAABB(proxyId);
            // The union also covers space between the boxes: for boxes spanning 0 to 1 and 9 to 10
            // on both axes, it would report a proxy at 4 to 5 that touches neither.
            if (!b2TestOverlap(fat, boxes_[0]) && !b2TestOverlap(fat, boxes_[1])) return true;
        }
        b2Body* b = static_cast<const b2FixtureProxy*>(broadPhase_.GetUserData(proxyId))->fixture->GetBody();
        if (b != self_) b->SetAwake(true);
        return true;
    }

private:
    const b2BroadPhase& broadPhase_;
    const b2Body* self_;
    const b2AABB* boxes_;
};

// Box2D does not update a contact between a static body and a sleeping one, so a sleeper would not
// notice that its support had changed. Moving bodies are left to Box2D's own waking.
bool WakesOthers(const b2Body* body) { return body && body->GetType() == b2_staticBody && body->IsEnabled(); }
}  // namespace

void Physics2D::WakeBodiesTouching(b2Body* body) {
    if (!WakesOthers(body)) return;
    const b2BroadPhase& broadPhase = world_->GetContactManager().m_broadPhase;
    BodyWaker<false> waker(broadPhase, body);
    // A shape can have several children, each with its own box in the broad phase.
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) broadPhase.Query(&waker, f->GetAABB(i));
}

void Physics2D::WakeBodiesTouching(b2Fixture* fixture, const b2AABB& movedBox) {
    if (!fixture || !WakesOthers(fixture->GetBody())) return;
    // The boxes below cover child 0 alone, so a shape with more children would leave some of its
    // neighbours asleep.
    TORIM_ASSERT(fixture->GetShape()->GetChildCount() == 1, "a moved and reshaped collider has one shape");
    // The old box comes from the caller because Reshape has already refreshed the fixture's own
    // box by now.
    const b2AABB boxes[2] = {movedBox, fixture->GetAABB(0)};
    b2AABB both;
    both.Combine(boxes[0], boxes[1]);
    const b2BroadPhase& broadPhase = world_->GetContactManager().m_broadPhase;
    BodyWaker<true> waker(broadPhase, fixture->GetBody(), boxes);
    broadPhase.Query(&waker, both);
}

void Physics2D::Step(float dt) {
    // What the walks call is the engine's own bookkeeping, which never adds
    // or removes a body or collider, so each list is walked as one range.
    walking_ = true;
    for (Rigidbody2D* rb : bodies_) rb->PreStep(dt);
    for (Collider2D* c : colliders_) c->FollowTransform();
    EndWalk();
    // The optional watcher sees the world just before the solver, with false, and just after it,
    // with true.
    if (watch_) watch_(*world_, false);
    // 8 velocity and 3 position iterations. Changing them changes the simulated results.
    world_->Step(dt, 8, 3);
    if (watch_) watch_(*world_, true);
    // Counted before Dispatch, so pairs that begin in this step carry the current number and get
    // no stay yet.
    ++steps_;
    walking_ = true;
    for (Rigidbody2D* rb : bodies_) rb->PostStep(dt);
    EndWalk();
    // Last, and outside both walks, so callbacks may add or remove bodies and colliders directly.
    Dispatch();
}

void Physics2D::Dispatch() {
    static_assert(std::is_trivially_copyable_v<Pair>, "touching pairs shift as plain bytes");
    // Callbacks may end contacts (a collider disabled, a body destroyed):
    // those records go to the next step's buffer, not this one.
    dispatching_.swap(records_);
    records_.clear();
    const auto at = [this](const PairKey& key) {
        // Finds the pair's place or, if it is absent, where to insert it so that pairs_ stays
        // sorted.
        return std::lower_bound(pairs_.begin(), pairs_.end(), key, [](const Pair& p, const PairKey& k) { return p.key < k; });
    };
    for (const Record& r : dispatching_) {
        // The smaller serial goes first, so (7, 3) and (3, 7) both become {3, 7} and name one
        // pair.
        const PairKey key = r.sa < r.sb ? PairKey{r.sa, r.sb} : PairKey{r.sb, r.sa};
        Collider2D* a = r.a.get();
        Collider2D* b = r.b.get();
        if (r.begin) {
            // If either collider died before delivery, the contact is neither listed nor
            // announced.
            if (!a || !b) continue;
            const Pair pair{key, r.a, r.b, r.trigger, steps_};
            const auto it = at(key);
            // A second begin for a listed pair overwrites it, which restarts its step number and
            // clears what Hears had remembered.
            if (it != pairs_.end() && it->key == key)
                *it = pair;
            else
                pairs_.insert(it, pair);
            Collision2D base{nullptr, nullptr, nullptr, nullptr, r.relVel, r.point, r.normal};
            Send(a, b, r.trigger, Kind::Enter, &base, false);
            Send(b, a, r.trigger, Kind::Enter, &base, true);
        } else {
            const auto it = at(key);
            // Done before the null check below, so the pair leaves the list even when a collider
            // is already gone and no exit can be sent.
            if (it != pairs_.end() && it->key == key) pairs_.erase(it);
            if (!a || !b) continue;
            // An exit has no contact point, normal or velocity to tell, so these stay zero.
            Collision2D base{};
            Send(a, b, r.trigger, Kind::Exit, &base, false);
            Send(b, a, r.trigger, Kind::Exit, &base, true);
        }
    }
    dispatching_.clear();
    // Pairs that were touching before this step hear "stay" once per step.
    // A pair whose collider is gone is dropped when the walk reaches it
    // (callbacks never add or remove pairs), packing the list as it goes.
    Pair* const first = pairs_.data();
    Pair* const end = first + pairs_.size();
    Pair* kept = first;
    for (const Pair* p = first; p != end; ++p) {
        Collider2D* a = p->a.get();
        Collider2D* b = p->b.get();
        if (!a || !b) continue;
        if (kept != p) *kept = *p;
        // The reference is to the slot that is kept, so what Hears notes in it lasts until the
        // next step.
        Pair& q = *kept++;
        // A pair that entered in step 5 gets its first stay in step 6.
        if (q.trigger && q.sinceStep < steps_) {
            if (Hears(q, 0, a)) Send(a, b, true, Kind::Stay, nullptr, false);
            if (Hears(q, 1, b)) Send(b, a, true, Kind::Stay, nullptr, true);
        }
    }
    pairs_.resize(static_cast<size_t>(kept - first));
}

// Remembers only the answer "no", separately for each side. A side that does listen is asked again
// every step, which costs little because the search stops at the first listener.
bool Physics2D::Hears(Pair& p, size_t side, const Collider2D* c) {
    const uint64_t revision = GameObject::shapeRevision();
    const Rigidbody2D* body = c->attachedRigidbody();
    // The body is compared as well as the revision, because a collider attached to another body
    // has a different object to ask.
    if (p.deafSince[side] == revision && p.deafBody[side] == body) return false;
    if (HearsTriggerStay(c)) return true;
    p.deafSince[side] = revision;
    p.deafBody[side] = body;
    return false;
}

namespace {
// Takes the world's finds in the broad phase's order, keeping the live
// colliders on the layers asked whose exact shapes overlap the query's;
// with nowhere to keep them all, it stops at the first.
template <class Q>
class OverlapFinder : public b2QueryCallback {
public:
    OverlapFinder(const Q& shape, uint32_t layerMask, std::vector<Collider2D*>* all)
        : shape_(shape), layerMask_(layerMask), all_(all) {
        // Query shapes are built in world coordinates, so they need no transform of their own.
        identity_.SetIdentity();
    }
    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = ColliderOf(f);
        // A collider marked for destruction can still have its fixture in the world, so it is left
        // out here.
        if (!c || Leaving(c) || !c->isActiveAndEnabled()) return true;
        if (!(layerMask_ & Physics2D::LayerBit(c->gameObject()->layer()))) return true;
        // The broad phase compares only enlarged boxes, so a reported fixture may still miss the
        // query shape.
        if (!b2TestOverlap(&shape_, 0, f->GetShape(), 0, identity_, f->GetBody()->GetTransform())) return true;
        if (!first) first = c;
        // Returning false ends Box2D's query.
        if (!all_) return false;
        all_->push_back(c);
        return true;
    }
    Collider2D* first = nullptr;

private:
    const Q& shape_;
    uint32_t layerMask_;
    std::vector<Collider2D*>* all_;
    b2Transform identity_;
};
}  // namespace

// The box from lo to hi must enclose the shape, since a fixture outside it is never offered to the
// finder.
template <class Q>
Collider2D* Physics2D::Query(const Q& shape, Vector2 lo, Vector2 hi, uint32_t layerMask, std::vector<Collider2D*>* all) const {
    b2AABB box;
    box.lowerBound = b2Vec2(lo.x, lo.y);
    box.upperBound = b2Vec2(hi.x, hi.y);
    OverlapFinder<Q> finder(shape, layerMask, all);
    world_->QueryAABB(&finder, box);
    return finder.first;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, uint32_t layerMask) const {
    b2CircleShape s;
    // The minimum keeps a zero radius usable as a query for practically a single point.
    s.m_radius = std::max(radius, 1e-4f);
    s.m_p.Set(center.x, center.y);
    std::vector<Collider2D*> all;
    Query(s, center - Vector2{radius, radius}, center + Vector2{radius, radius}, layerMask, &all);
    return all;
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, uint32_t layerMask) const {
    b2CircleShape s;
    s.m_radius = std::max(radius, 1e-4f);
    s.m_p.Set(center.x, center.y);
    // Without a list the search ends at the first match in broad-phase order, which need not be
    // the nearest collider.
    return Query(s, center - Vector2{radius, radius}, center + Vector2{radius, radius}, layerMask, nullptr);
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, uint32_t layerMask) const {
    b2PolygonShape s;
    // Half extents with a minimum, so size (2, 0) becomes (1, 0.0001). The box is always aligned
    // with the axes.
    const float hx = std::max(size.x * 0.5f, 1e-4f), hy = std::max(size.y * 0.5f, 1e-4f);
    s.SetAsBox(hx, hy, b2Vec2(center.x, center.y), 0.0f);
    std::vector<Collider2D*> all;
    Query(s, center - Vector2{hx, hy}, center + Vector2{hx, hy}, layerMask, &all);
    return all;
}

Collider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, uint32_t layerMask) const {
    b2PolygonShape s;
    const float hx = std::max(size.x * 0.5f, 1e-4f), hy = std::max(size.y * 0.5f, 1e-4f);
    s.SetAsBox(hx, hy, b2Vec2(center.x, center.y), 0.0f);
    return Query(s, center - Vector2{hx, hy}, center + Vector2{hx, hy}, layerMask, nullptr);
}

// Sums up each body's position, angle and velocities. The order counts: Box2D lists the newest
// body first, so equal bodies created in another order can give another hash. Contacts and sleep
// state are not included.
uint64_t Physics2D::StateHash() const {
    Hash64 h;
    for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        const b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
        h.AddValue(p.x);
        h.AddValue(p.y);
        h.AddValue(b->GetAngle());
        h.AddValue(v.x);
        h.AddValue(v.y);
        h.AddValue(b->GetAngularVelocity());
    }
    return h.value();
}
