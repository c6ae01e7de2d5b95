#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

using Log = std::vector<std::string>;

// Writes "<object>.<callback>" for every lifecycle call it gets.
class Probe : public Component {
public:
    explicit Probe(Log* log) : log_(log) {}
    int value = 0;
    // Holds -1 until Awake has run, which tells "not woken" apart from a value of 0.
    int valueSeenInAwake = -1;
    Vector3 positionSeenInAwake;
    int childrenSeenInAwake = -1;

    // Copies the state as it is at this moment, so a test can later tell what was already in place
    // when the component woke.
    void Awake() override {
        valueSeenInAwake = value;
        positionSeenInAwake = transform()->position();
        childrenSeenInAwake = transform()->childCount();
        Put("Awake");
    }
    void OnEnable() override { Put("OnEnable"); }
    void Start() override { Put("Start"); }
    void FixedUpdate() override { Put("FixedUpdate"); }
    void Update() override { Put("Update"); }
    void LateUpdate() override { Put("LateUpdate"); }
    void OnDisable() override { Put("OnDisable"); }
    void OnDestroy() override { Put("OnDestroy"); }

private:
    // Reads the object's name on each call, including from OnDestroy, so the object must still be
    // readable there.
    void Put(const char* what) { log_->push_back(gameObject()->name + "." + what); }
    Log* log_;
};

// The log outlives the engine: the fixture's engine destroys what is left,
// and those components still write here.
struct LogHolder {
    Log log;
};

// LogHolder has to stay the first base. Bases are destroyed in reverse order, so the log is still
// alive while EngineTest shuts the engine down and the remaining probes write to it.
class Lifecycle : public LogHolder, public EngineTest {
protected:
    Probe* Attach(GameObject* go) { return go->AddComponent<Probe>(&log); }
    // Returns the entries since the previous call and leaves the log empty, so each comparison
    // covers one stretch of a test. Calling it without using the result discards setup entries.
    Log Take() {
        Log out;
        out.swap(log);
        return out;
    }
};

// A frame of 0.02 s contains one physics step, which comes before Update. Start comes ahead of
// both and is missing from the second frame.
TEST_F(Lifecycle, FirstFrameWithAPhysicsStep) {
    Attach(Make("a"));
    EXPECT_EQ(Take(), (Log{"a.Awake", "a.OnEnable"}));
    Frames(1, 0.02f);
    EXPECT_EQ(Take(), (Log{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    Frames(1, 0.02f);
    EXPECT_EQ(Take(), (Log{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, FirstFrameWithoutAPhysicsStep) {
    Attach(Make("a"));
    Take();
    Frames(1);  // 1/60 s: no 0.02 s step is due yet
    EXPECT_EQ(Take(), (Log{"a.Start", "a.Update", "a.LateUpdate"}));
    // Two frames add up to about 0.033 s, enough for one step of 0.02 s.
    Frames(1);
    EXPECT_EQ(Take(), (Log{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

// Adds a probed object from inside a frame callback.
class Spawner : public Component {
public:
    Log* log = nullptr;
    bool inFixed = false;
    bool done = false;
    void FixedUpdate() override {
        if (inFixed) Spawn();
    }
    void Update() override {
        if (!inFixed) Spawn();
    }
    void Spawn() {
        // Spawns once, however many steps follow. The flag is set before the object is created.
        if (done) return;
        done = true;
        SceneManager::Get().CreateGameObject("late")->AddComponent<Probe>(log);
    }
};

class LifecycleSpawn : public Lifecycle, public ::testing::WithParamInterface<bool> {};

// The parameter chooses whether the object is made in FixedUpdate or in Update. In both cases
// Start must come before either kind of step reaches the new component.
TEST_P(LifecycleSpawn, ComponentsMadeDuringAFrameStartBeforeTheirFirstStep) {
    auto* s = Make("spawner")->AddComponent<Spawner>();
    s->log = &log;
    s->inFixed = GetParam();
    // Twelve frames of 1/60 s make 0.2 s, about ten physics steps, so more than three are left
    // after the spawn.
    Frames(12);
    const Log got = Take();
    // Gives the index of the first matching entry, or the log's size if there is none. The
    // FixedUpdate count at the end confirms that such entries exist.
    auto first = [&](const std::string& what) { return std::find(got.begin(), got.end(), what) - got.begin(); };
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0], "late.Awake");
    EXPECT_EQ(got[1], "late.OnEnable");
    EXPECT_EQ(std::count(got.begin(), got.end(), "late.Start"), 1);
    EXPECT_LT(first("late.Start"), first("late.FixedUpdate"));
    EXPECT_LT(first("late.Start"), first("late.Update"));
    EXPECT_GT(std::count(got.begin(), got.end(), "late.FixedUpdate"), 3);
}

INSTANTIATE_TEST_SUITE_P(SpawnedIn, LifecycleSpawn, ::testing::Bool(),
                         [](const auto& tp) { return tp.param ? "FixedUpdate" : "Update"; });

TEST_F(Lifecycle, SetActiveDisablesAndReenablesWithoutASecondStart) {
    GameObject* a = Make("a");
    Attach(a);
    Frames(3);
    Take();

    // The callback comes from within SetActive, so it is in the log before another frame runs.
    a->SetActive(false);
    EXPECT_EQ(Take(), (Log{"a.OnDisable"}));
    Frames(3);
    EXPECT_TRUE(Take().empty()) << "no steps while inactive";

    a->SetActive(true);
    EXPECT_EQ(Take(), (Log{"a.OnEnable"}));
    Frames(1);
    const Log got = Take();
    EXPECT_EQ(std::count(got.begin(), got.end(), "a.Start"), 0);
    EXPECT_EQ(got.back(), "a.LateUpdate");
}

// Has a frame step and nothing else.
class FrameStepOnly : public Component {
public:
    explicit FrameStepOnly(Log* log) : log_(log) {}
    void Update() override { log_->push_back(gameObject()->name + ".Update"); }

private:
    Log* log_;
};

// A component takes part only in the walks whose callback it overrides. "b" has just Update, so
// the fixed and after-frame walks count two components and the frame walk three.
TEST_F(Lifecycle, WalksLeaveAComponentWithoutThatStepAndKeepTheOrder) {
    Attach(Make("a"));
    GameObject* b = Make("b");
    b->AddComponent<FrameStepOnly>(&log);
    Attach(Make("c"));
    SceneManager& sm = SceneManager::Get();
    Frames(2, 0.02f);
    EXPECT_EQ(sm.steppingCount(Component::kFixedStep), 2u);
    EXPECT_EQ(sm.steppingCount(Component::kFrameStep), 3u);
    EXPECT_EQ(sm.steppingCount(Component::kAfterFrameStep), 2u);
    Take();
    // Disabled and enabled again, it comes back to the frame walk only, in its place.
    b->SetActive(false);
    b->SetActive(true);
    Frames(1, 0.02f);
    EXPECT_EQ(Take(), (Log{"a.FixedUpdate", "c.FixedUpdate", "a.Update", "b.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}));
    EXPECT_EQ(sm.steppingCount(Component::kFixedStep), 2u);
}

// Objects switched off and on in many patterns (on again in the same frame,
// frames later, off again before the lists are packed): every walk visits
// each live component once, in creation order.
TEST_F(Lifecycle, SwitchingObjectsOffAndOnKeepsEveryWalkInCreationOrder) {
    constexpr int kObjects = 8;
    GameObject* objects[kObjects];
    for (int i = 0; i < kObjects; ++i) {
        objects[i] = Make(std::string(1, static_cast<char>('a' + i)));
        Attach(objects[i]);
    }
    // Gets the Start calls out of the way, so the rounds below see step callbacks alone.
    Frames(1, 0.02f);
    // Per round, which objects are switched off, and which of those on again before the frame.
    const struct {
        // State carries over between rounds. After the first, only object 2 is off, and the second
        // brings it back. Object 4 goes off in the fourth round, returns in the sixth and is
        // toggled within the seventh. After the last round all eight are on.
        std::vector<int> off, backOn;
    } rounds[] = {
        {{1, 2}, {1}}, {{}, {2}}, {{0, 7}, {0, 7}}, {{3, 4, 5}, {}},
        {{6}, {6}},    {{}, {4}}, {{4}, {4}},       {{}, {3, 5}},
        {{1, 3, 5, 7}, {5}}, {{}, {1, 3, 7}},
    };
    for (const auto& round : rounds) {
        for (int i : round.off) objects[i]->SetActive(false);
        for (int i : round.backOn) objects[i]->SetActive(true);
        // Drops the OnDisable and OnEnable entries of the switching, since only the walks are
        // compared.
        Take();
        Frames(1, 0.02f);
        // The expected log is one complete pass over the objects per callback, in creation order.
        // The objects have no parents, so activeSelf is enough to tell which ones take part.
        Log want;
        for (const char* step : {"FixedUpdate", "Update", "LateUpdate"})
            for (GameObject* g : objects)
                if (g->activeSelf()) want.push_back(g->name + "." + step);
        EXPECT_EQ(Take(), want);
    }
}

// Switching the component instead of its object gives the same callbacks, and they also come at
// once.
TEST_F(Lifecycle, SetEnabledOnTheComponent) {
    GameObject* a = Make("a");
    Probe* p = Attach(a);
    Frames(2);
    Take();
    p->SetEnabled(false);
    EXPECT_EQ(Take(), (Log{"a.OnDisable"}));
    EXPECT_FALSE(p->isActiveAndEnabled());
    Frames(3);
    EXPECT_TRUE(Take().empty());
    p->SetEnabled(true);
    EXPECT_EQ(Take(), (Log{"a.OnEnable"}));
}

TEST_F(Lifecycle, DestroyDisablesThenDestroysAtTheEndOfTheFrame) {
    GameObject* a = Make("a");
    Attach(a);
    Frames(2);
    Take();
    Destroy(a);
    EXPECT_TRUE(Take().empty()) << "nothing happens before the end of the frame";
    Frames(1);
    const Log got = Take();
    ASSERT_GE(got.size(), 2u);
    // Only the tail is checked, because step callbacks may come before it in the same frame.
    // OnDisable must precede OnDestroy.
    EXPECT_EQ(got[got.size() - 2], "a.OnDisable");
    EXPECT_EQ(got.back(), "a.OnDestroy");
    Frames(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(Lifecycle, CreatedInactiveWakesOnlyWhenFirstActivated) {
    GameObject* a = Make("a");
    a->SetActive(false);
    Probe* p = Attach(a);
    // Set after the component was added, yet Awake sees it, because waking is put off until the
    // first activation.
    p->value = 5;
    Frames(4);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(p->awoken());

    a->SetActive(true);
    EXPECT_EQ(Take(), (Log{"a.Awake", "a.OnEnable"}));
    EXPECT_EQ(p->valueSeenInAwake, 5);
    Frames(1);
    const Log first = Take();
    ASSERT_FALSE(first.empty());
    // Whether a physics step falls into this frame depends on the time built up so far, so just
    // the first and last entries are compared.
    EXPECT_EQ(first.front(), "a.Start");
    EXPECT_EQ(first.back(), "a.LateUpdate");

    // Going inactive and back does not wake it twice.
    a->SetActive(false);
    a->SetActive(true);
    EXPECT_EQ(Take(), (Log{"a.OnDisable", "a.OnEnable"}));
}

// The child's own switch is on throughout. Its parent alone keeps it asleep, so activating the
// parent is enough to wake it.
TEST_F(Lifecycle, ChildOfAnInactiveParentWakesWithTheParent) {
    GameObject* parent = Make("parent");
    parent->SetActive(false);
    GameObject* child = Make("child", {}, parent->transform());
    Attach(child);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(Take().empty());
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Log{"child.Awake", "child.OnEnable"}));
}

// Waking goes object by object, parent first, with Awake and OnEnable together. The root already
// sees its child in Awake, since the whole tree exists by then.
TEST_F(Lifecycle, TemplateComponentsWakeAfterTheTemplateReturns) {
    Probe* rootProbe = nullptr;
    Probe* childProbe = nullptr;
    const Template tmpl = [&]() -> GameObject* {
        GameObject* root = SceneManager::Get().CreateGameObject("root");
        rootProbe = Attach(root);
        rootProbe->value = 42;
        GameObject* child = SceneManager::Get().CreateGameObject("child", root->transform());
        childProbe = Attach(child);
        childProbe->value = 7;
        EXPECT_TRUE(log.empty()) << "nothing may wake while the template is still building";
        return root;
    };
    GameObject* root = Instantiate(tmpl, {3, -2, 0}, 90);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Take(), (Log{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
    EXPECT_EQ(rootProbe->valueSeenInAwake, 42);
    EXPECT_EQ(childProbe->valueSeenInAwake, 7);
    EXPECT_EQ(rootProbe->childrenSeenInAwake, 1);
    // Placed before waking.
    EXPECT_EQ(rootProbe->positionSeenInAwake, (Vector3{3, -2, 0}));
    // The child was created without an offset, so it shares the root's position.
    EXPECT_NEAR(childProbe->positionSeenInAwake.x, 3, 1e-5f);
    EXPECT_FLOAT_EQ(root->transform()->rotation(), 90);

    // Start waits for the frame, so fields set after Instantiate are seen there.
    Frames(1);
    // Each phase finishes for both objects before the next begins. There is no FixedUpdate, as
    // 1/60 s is shorter than a physics step.
    EXPECT_EQ(Take(), (Log{"root.Start", "child.Start", "root.Update", "child.Update", "root.LateUpdate",
                           "child.LateUpdate"}));
}

TEST_F(Lifecycle, NestedTemplatesWakeWhenTheOuterOneIsDone) {
    const Template inner = [&]() -> GameObject* {
        GameObject* g = SceneManager::Get().CreateGameObject("inner");
        Attach(g);
        return g;
    };
    const Template outer = [&]() -> GameObject* {
        GameObject* g = SceneManager::Get().CreateGameObject("outer");
        Attach(g);
        // This Instantiate returns while the outer template is still building, so its end must not
        // wake anything yet.
        Instantiate(inner, {}, 0, g->transform());
        EXPECT_TRUE(log.empty()) << "the inner build ended inside the outer one";
        return g;
    };
    Instantiate(outer);
    EXPECT_EQ(Take(), (Log{"outer.Awake", "outer.OnEnable", "inner.Awake", "inner.OnEnable"}));
}

TEST_F(Lifecycle, TemplateObjectLeftInactiveStaysAsleep) {
    const Template tmpl = [&]() -> GameObject* {
        GameObject* g = SceneManager::Get().CreateGameObject("pooled");
        Attach(g);
        // Switched off before waking, the object logs neither Awake nor OnDisable. Its first Awake
        // comes with the later activation.
        g->SetActive(false);
        return g;
    };
    GameObject* g = Instantiate(tmpl);
    Frames(2);
    EXPECT_TRUE(Take().empty());
    g->SetActive(true);
    EXPECT_EQ(Take(), (Log{"pooled.Awake", "pooled.OnEnable"}));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesTheChildren) {
    GameObject* parent = Make("parent");
    GameObject* child = Make("child", {}, parent->transform());
    GameObject* grandchild = Make("grandchild", {}, child->transform());
    GameObject* sleeper = Make("sleeper", {}, parent->transform());
    Attach(parent);
    Attach(child);
    Attach(grandchild);
    Probe* sleeperProbe = Attach(sleeper);
    Frames(2);
    // Switched off before its parent, so its OnDisable is dropped by the Take below and must not
    // appear again when the parent goes inactive.
    sleeper->SetActive(false);
    Take();

    parent->SetActive(false);
    // Goes down the tree from the parent, and activation below follows the same order. The
    // children keep their own switch on, which is what lets them return with the parent.
    EXPECT_EQ(Take(), (Log{"parent.OnDisable", "child.OnDisable", "grandchild.OnDisable"}));
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_FALSE(grandchild->activeInHierarchy());
    Frames(3);
    EXPECT_TRUE(Take().empty()) << "children of an inactive parent get no steps";

    parent->SetActive(true);
    EXPECT_EQ(Take(), (Log{"parent.OnEnable", "child.OnEnable", "grandchild.OnEnable"}));
    // A child switched off by itself stays off.
    EXPECT_FALSE(sleeper->activeInHierarchy());
    EXPECT_FALSE(sleeperProbe->isActiveAndEnabled());
}

// Moving an object under an inactive parent has the same effect as switching it off, and detaching
// it restores it. Both happen inside SetParent, without waiting for a frame.
TEST_F(Lifecycle, ReparentingUnderAnInactiveObjectDisables) {
    GameObject* off = Make("off");
    off->SetActive(false);
    GameObject* a = Make("a");
    Attach(a);
    Take();
    a->transform()->SetParent(off->transform());
    EXPECT_EQ(Take(), (Log{"a.OnDisable"}));
    a->transform()->SetParent(nullptr);
    EXPECT_EQ(Take(), (Log{"a.OnEnable"}));
}

// Does one thing to another object in its frame step, once armed.
class MidFrameActor : public Component {
public:
    std::function<void()> act;
    void Update() override {
        if (act) act();
        act = nullptr;
    }
};

enum class MidFrameChange { DestroyComponent, DestroyObject, SwitchOff, SwitchOn };

struct MidFrameCase {
    const char* name;
    MidFrameChange change;
    bool startedBefore;  // the target ran a frame before the change
    bool activeBefore;   // and is active when the change comes
    Log thisFrame, nextFrame;
};
void PrintTo(const MidFrameCase& k, std::ostream* os) { *os << k.name; }

class LifecycleMidFrame : public Lifecycle, public ::testing::WithParamInterface<MidFrameCase> {};

// A component made earlier changes a later one during the frame walk: which
// of the later one's steps still run that frame and the next.
TEST_P(LifecycleMidFrame, ALaterComponentChangedInTheFrameStep) {
    const MidFrameCase& k = GetParam();
    auto* actor = Make("a")->AddComponent<MidFrameActor>();
    GameObject* b = Make("b");
    if (!k.startedBefore) b->SetActive(false);
    Probe* target = Attach(b);
    Frames(1, 0.02f);
    if (k.startedBefore && !k.activeBefore) b->SetActive(false);
    Take();
    actor->act = [&] {
        switch (k.change) {
            case MidFrameChange::DestroyComponent: Destroy(target); break;
            case MidFrameChange::DestroyObject: Destroy(b); break;
            case MidFrameChange::SwitchOff: b->SetActive(false); break;
            case MidFrameChange::SwitchOn: b->SetActive(true); break;
        }
    };
    Frames(1, 0.02f);
    EXPECT_EQ(Take(), k.thisFrame);
    Frames(1, 0.02f);
    EXPECT_EQ(Take(), k.nextFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LifecycleMidFrame,
    ::testing::Values(
        // Its own destruction stops its steps at once; its object's waits for the end of the frame.
        MidFrameCase{"ComponentDestroyed", MidFrameChange::DestroyComponent, true, true,
                     {"b.FixedUpdate", "b.OnDisable", "b.OnDestroy"}, {}},
        MidFrameCase{"ObjectDestroyed", MidFrameChange::DestroyObject, true, true,
                     {"b.FixedUpdate", "b.Update", "b.LateUpdate", "b.OnDisable", "b.OnDestroy"}, {}},
        MidFrameCase{"SwitchedOff", MidFrameChange::SwitchOff, true, true, {"b.FixedUpdate", "b.OnDisable"}, {}},
        // Back on: the frame walk under way passes it by, the after-frame walk has it.
        MidFrameCase{"SwitchedOnAgain", MidFrameChange::SwitchOn, true, false, {"b.OnEnable", "b.LateUpdate"},
                     {"b.FixedUpdate", "b.Update", "b.LateUpdate"}},
        // On for the first time: no step before its Start, which comes with the next frame.
        MidFrameCase{"SwitchedOnFirstTime", MidFrameChange::SwitchOn, false, false, {"b.Awake", "b.OnEnable"},
                     {"b.Start", "b.FixedUpdate", "b.Update", "b.LateUpdate"}}),
    [](const auto& tp) { return std::string(tp.param.name); });

// Logs the focus changes it hears, and may change other objects when it does.
class FocusProbe : public Component {
public:
    FocusProbe(Log* log, std::string label) : log_(log), label_(std::move(label)) {}
    std::function<void()> onFocus;
    void OnApplicationFocus(bool focused) override {
        log_->push_back(label_ + (focused ? ".Focus" : ".Blur"));
        if (onFocus) onFocus();
    }
    void OnEnable() override { log_->push_back(label_ + ".OnEnable"); }
    void OnDisable() override { log_->push_back(label_ + ".OnDisable"); }

private:
    Log* log_;
    std::string label_;
};

// A focus change reaches the started, enabled components in creation order
// (a component added later to an older object comes after the younger
// objects'), and none that a handler before it switches off or on.
TEST_F(Lifecycle, FocusReachesTheLiveComponentsInCreationOrder) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    GameObject* c = Make("c");
    GameObject* d = Make("d");
    auto* heardFirst = a->AddComponent<FocusProbe>(&log, "a");
    b->AddComponent<FocusProbe>(&log, "b");
    c->AddComponent<FocusProbe>(&log, "c");
    d->AddComponent<FocusProbe>(&log, "d");
    Frames(1);
    d->SetActive(false);
    a->AddComponent<FocusProbe>(&log, "a2");  // not started yet: hears nothing
    Take();
    engine.SetFocus(false);
    EXPECT_EQ(Take(), (Log{"a.Blur", "b.Blur", "c.Blur"}));
    Frames(1);
    b->AddComponent<FocusProbe>(&log, "b2");
    Frames(1);
    heardFirst->onFocus = [&] {
        c->SetActive(false);
        d->SetActive(true);
    };
    Take();
    engine.SetFocus(true);
    EXPECT_EQ(Take(), (Log{"a.Focus", "c.OnDisable", "d.OnEnable", "b.Focus", "a2.Focus", "b2.Focus"}));
}

}  // namespace
