#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"

// One contact callback as a receiver heard it.
struct Heard {
    std::string kind;   // "TriggerEnter", "TriggerStay", "TriggerExit", "CollisionEnter", "CollisionExit"
    std::string other;  // the other collider's object
    int step;           // Physics2D step count when it was heard
    Vector2 normal, relativeVelocity;
};

// Records every contact callback of its object.
class ContactLog : public Component {
public:
    std::vector<Heard> heard;
    int Count(const std::string& kind, const std::string& other = "") const {
        int n = 0;
        for (const Heard& h : heard) n += h.kind == kind && (other.empty() || h.other == other);
        return n;
    }
    std::vector<int> StepsOf(const std::string& kind) const {
        std::vector<int> s;
        for (const Heard& h : heard)
            if (h.kind == kind) s.push_back(h.step);
        return s;
    }

    void OnTriggerEnter2D(Collider2D* c) override { Put("TriggerEnter", c); }
    void OnTriggerStay2D(Collider2D* c) override { Put("TriggerStay", c); }
    void OnTriggerExit2D(Collider2D* c) override { Put("TriggerExit", c); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        heard.push_back({"CollisionEnter", c.gameObject->name, Physics2D::Get().stepCount(), c.normal,
                         c.relativeVelocity});
    }
    void OnCollisionExit2D(const Collision2D& c) override {
        heard.push_back({"CollisionExit", c.gameObject->name, Physics2D::Get().stepCount(), {}, {}});
    }

private:
    void Put(const char* kind, Collider2D* c) {
        heard.push_back({kind, c->gameObject()->name, Physics2D::Get().stepCount(), {}, {}});
    }
};

// Scene-building shorthands on top of the engine fixture. Each one builds like
// a template does, so the fields are set before the collider enters the world.
class PhysicsTest : public EngineTest {
protected:
    // A dynamic body with a circle: zero drag (and no gravity in this world).
    Rigidbody2D* Ball(GameObject* go, float radius = 0.5f, bool trigger = false, float mass = 1.0f) {
        SceneManager::Get().BeginBuild();
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->linearDrag = 0;
        rb->mass = mass;
        auto* c = go->AddComponent<CircleCollider2D>();
        c->radius = radius;
        c->isTrigger = trigger;
        SceneManager::Get().EndBuild();
        return rb;
    }
    // A collider without a body: it sits still where its object is.
    CircleCollider2D* StaticCircle(GameObject* go, float radius, bool trigger = false) {
        SceneManager::Get().BeginBuild();
        auto* c = go->AddComponent<CircleCollider2D>();
        c->radius = radius;
        c->isTrigger = trigger;
        SceneManager::Get().EndBuild();
        return c;
    }
    BoxCollider2D* StaticBox(GameObject* go, Vector2 size, bool trigger = false) {
        SceneManager::Get().BeginBuild();
        auto* c = go->AddComponent<BoxCollider2D>();
        c->size = size;
        c->isTrigger = trigger;
        SceneManager::Get().EndBuild();
        return c;
    }
    template <class T>
    std::vector<std::string> Names(const std::vector<T*>& cs) {
        std::vector<std::string> n;
        for (T* c : cs) n.push_back(c->gameObject()->name);
        std::sort(n.begin(), n.end());
        return n;
    }
};
