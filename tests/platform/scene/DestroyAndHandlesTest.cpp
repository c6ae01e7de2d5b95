/*
 * Checks when destroyed objects and components really go away, and what handles and lookups answer
 * meanwhile. Destroy only marks its target: handles keep resolving until the frame ends, while
 * Find and GetComponent skip a marked target at once. Running a frame is what completes the
 * destruction, so the tests compare answers before and after Frames(1). Further tests reuse freed
 * slots, within one engine and across two, to show that an old handle reads null and not the
 * newcomer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

class Marker : public Component {
public:
    int id = 0;
};

// Runs a callback in Update and another in LateUpdate, once each.
class Hook : public Component {
public:
    std::function<void()> onUpdate, onLateUpdate;
    void Update() override {
        // The member is emptied before the call, so the callback runs once and may even set a new
        // one. The callable itself lives in a temporary until the call returns.
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
    void LateUpdate() override {
        if (onLateUpdate) std::exchange(onLateUpdate, nullptr)();
    }
};

using DestroyTest = EngineTest;

// The checks inside the hook run in the middle of a real frame: Update destroys, LateUpdate looks
// at what is left. Both callbacks borrow locals by reference, which holds because they run within
// Frames(1) below.
TEST_F(DestroyTest, ObjectLivesUntilTheEndOfTheFrame) {
    GameObject* victim = Make("victim");
    Marker* m = victim->AddComponent<Marker>();
    GameObject* child = Make("victimChild", {}, victim->transform());
    const Handle<GameObject> hv(victim), hc(child);
    const Handle<Marker> hm(m);
    bool checkedLate = false;
    Hook* hook = Make("hook")->AddComponent<Hook>();
    // Taken once the victim, its child and the hook all exist, so losing the first two must give
    // before - 2.
    const size_t before = SceneManager::Get().objectCount();
    hook->onUpdate = [&] {
        Destroy(victim);
        EXPECT_TRUE(victim->destroyPending());
        EXPECT_EQ(hv.get(), victim);
    };
    hook->onLateUpdate = [&] {
        checkedLate = true;
        // Still there for the rest of the frame: readable, but no longer found.
        EXPECT_EQ(hv.get(), victim);
        EXPECT_EQ(hm.get(), m);
        EXPECT_EQ(hc.get(), child);
        EXPECT_EQ(victim->GetComponent<Marker>(), m);
        EXPECT_EQ(SceneManager::Get().Find("victim"), nullptr);
    };
    Frames(1);
    // Without this flag, a LateUpdate that never ran would skip its checks and the test would
    // still pass.
    EXPECT_TRUE(checkedLate);

    EXPECT_EQ(hv.get(), nullptr);
    EXPECT_FALSE(hv);
    EXPECT_EQ(hm.get(), nullptr);
    EXPECT_EQ(hc.get(), nullptr) << "children go with their parent";
    EXPECT_EQ(SceneManager::Get().objectCount(), before - 2);
}

// The lookup drops the component right away, but its handle still resolves until the frame ends.
// The owning object must outlive it with an empty component list.
TEST_F(DestroyTest, DestroyingAComponentKeepsItsObject) {
    GameObject* g = Make("g");
    Marker* m = g->AddComponent<Marker>();
    const Handle<Marker> hm(m);
    Destroy(m);
    EXPECT_EQ(g->GetComponent<Marker>(), nullptr) << "a component on its way out is not handed out";
    EXPECT_EQ(hm.get(), m);
    Frames(1);
    EXPECT_EQ(hm.get(), nullptr);
    EXPECT_EQ(Handle<GameObject>(g).get(), g);
    EXPECT_TRUE(g->components().empty());
}

// GetComponent keeps its last answer: after each change below, asking for
// each type (in both orders, so each answer is asked again after another)
// must give what a search of the object's components gives.
class SpecialMarker : public Marker {};

// The plain search that serves as the reference: the first component in the object's order that
// casts to T and is not marked for destruction. A SpecialMarker therefore also answers for Marker.
template <class T>
T* Searched(const GameObject* g) {
    for (const auto& c : g->components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && !t->destroyPending()) return t;
    return nullptr;
}

// Each step changes the components and then compares lookups with the search. Once the first
// marker is destroyed, for example, asking for Marker must move on to the special one, which
// derives from it.
TEST_F(DestroyTest, GetComponentFollowsComponentsAddedAndDestroyed) {
    GameObject* g = Make("g");
    Marker* first = nullptr;
    SpecialMarker* special = nullptr;
    const struct {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"nothing yet", [] {}},
        {"a marker", [&] { first = g->AddComponent<Marker>(); }},
        {"a special marker after it", [&] { special = g->AddComponent<SpecialMarker>(); }},
        {"the first destroyed", [&] { Destroy(first); }},
        {"a frame later", [&] { Frames(1); }},
        {"a plain marker again", [&] { first = g->AddComponent<Marker>(); }},
        {"the special one destroyed and gone before anyone asks",
         [&] {
             // Destruction and the frame share one step, so no lookup happens while the component
             // is merely marked. An answer kept from the step before would now point at a
             // component that is gone.
             Destroy(special);
             Frames(1);
         }},
        {"the last destroyed", [&] { Destroy(first); }},
        {"and gone", [&] { Frames(1); }},
    };
    for (const auto& step : steps) {
        step.change();
        for (int order = 0; order < 2; ++order) {
            if (order == 0) {
                EXPECT_EQ(g->GetComponent<Marker>(), Searched<Marker>(g)) << step.what;
                EXPECT_EQ(g->GetComponent<SpecialMarker>(), Searched<SpecialMarker>(g)) << step.what;
            } else {
                EXPECT_EQ(g->GetComponent<SpecialMarker>(), Searched<SpecialMarker>(g)) << step.what;
                EXPECT_EQ(g->GetComponent<Marker>(), Searched<Marker>(g)) << step.what;
            }
            // In the second order this repeats the same type back to back; in the first it follows
            // a lookup of the other type.
            EXPECT_EQ(g->GetComponent<Marker>(), Searched<Marker>(g)) << step.what << ", asked twice";
        }
    }
}

TEST_F(DestroyTest, StaleHandlesNeverResolveToANewObjectInTheSameSlot) {
    std::vector<Handle<GameObject>> oldObjects;
    std::vector<Handle<Marker>> oldMarkers;
    std::vector<uint32_t> oldSlots;
    for (int i = 0; i < 8; ++i) {
        GameObject* g = Make("old");
        oldObjects.emplace_back(g);
        oldMarkers.emplace_back(g->AddComponent<Marker>());
        oldSlots.push_back(g->slot());
        // Slots have to be noted while the marker is alive, because its handle reads null after
        // the frame.
        oldSlots.push_back(oldMarkers.back().get()->slot());
        Destroy(g);
    }
    Frames(1);

    int reused = 0;
    // Twice as many objects as were destroyed, to give the freed slots a good chance of being
    // taken again.
    for (int i = 0; i < 16; ++i) {
        GameObject* g = Make("new");
        Marker* m = g->AddComponent<Marker>();
        for (uint32_t s : oldSlots) reused += (g->slot() == s) + (m->slot() == s);
    }
    ASSERT_GT(reused, 0) << "the fixture must reuse the freed slots to show anything";
    for (const auto& h : oldObjects) EXPECT_EQ(h.get(), nullptr);
    for (const auto& h : oldMarkers) EXPECT_EQ(h.get(), nullptr);
}

// A live object is present on purpose: in an empty scene, an empty handle that wrongly looked up
// some slot could still read null by luck.
TEST(Handles, EmptyOnesReadAsEmptyAmongLiveObjects) {
    const Engine engine;
    GameObject* g = SceneManager::Get().CreateGameObject("live");
    Handle<GameObject> reset(g);
    reset.reset();
    for (const Handle<GameObject>& h : {Handle<GameObject>(), Handle<GameObject>(nullptr), reset}) {
        EXPECT_EQ(h.get(), nullptr);
        EXPECT_FALSE(h);
    }
    EXPECT_EQ(Handle<GameObject>(g).get(), g);
}

// The handle outlives the engine that made its object. The slot is copied out inside the block,
// since the object cannot be asked once that engine is gone.
TEST(Handles, StayDeadAcrossAFreshEngine) {
    Handle<GameObject> h;
    uint32_t slot = 0;
    {
        const Engine first;
        GameObject* g = SceneManager::Get().CreateGameObject("before");
        h = g;
        slot = g->slot();
    }
    const Engine fresh;  // its objects take the slots the first engine's left
    bool sameSlot = false;
    // The |= does not stop at the first match, so all eight objects are created; one of them has
    // to land in the remembered slot for the check below to mean anything.
    for (int i = 0; i < 8; ++i) sameSlot |= SceneManager::Get().CreateGameObject("after")->slot() == slot;
    ASSERT_TRUE(sameSlot);
    EXPECT_EQ(h.get(), nullptr);
}

// The partner is marked only while the first object is already being destroyed at the end of the
// frame. One Frames(1) must still remove both, so that pass has to pick up targets added while it
// runs.
TEST_F(DestroyTest, DestroyFromOnDestroyIsDoneInTheSameFrame) {
    // A component that takes a partner with it, as an explosion takes its fuse.
    struct Linked : public Component {
        GameObject* partner = nullptr;
        void OnDestroy() override {
            if (partner) Destroy(partner);
        }
    };
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    a->AddComponent<Linked>()->partner = b;
    const Handle<GameObject> hb(b);
    Destroy(a);
    Frames(1);
    EXPECT_EQ(hb.get(), nullptr);
    // The scene held just a and b, so zero shows that neither was left for a later frame.
    EXPECT_EQ(SceneManager::Get().objectCount(), 0u);
}

}  // namespace
