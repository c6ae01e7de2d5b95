/*
 * Owns the game objects and drives their components from Awake to OnDestroy. A component that
 * becomes active gets OnEnable and waits in `enabling_`; once started, it joins the serial-sorted
 * step lists when the next walk begins. Leaving a list only nulls the entry, so a walk under way
 * keeps its range. Destroy marks and queues; EndOfFrame then runs the teardown callbacks, frees
 * the memory, packs the lists when needed and performs a requested scene load.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/core/Log.h"

namespace {
using Entries = std::vector<SceneManager::LiveEntry>;
bool BySerial(const SceneManager::LiveEntry& a, const SceneManager::LiveEntry& b) { return a.serial < b.serial; }
// List k belongs to the step with bit 1 << k: 0 gives 1 (FixedUpdate), 1 gives 2 (Update), 2 gives
// 4 (LateUpdate). The order must match Component::Step.
uint8_t StepOfList(int list) { return static_cast<uint8_t>(1u << list); }

// The entry keeps its serial when its pointer is nulled, so the list stays sorted and the binary
// search goes on working.
void Unlist(Entries& list, Component* c, uint64_t serial) {
    auto [lo, hi] = std::equal_range(list.begin(), list.end(), SceneManager::LiveEntry{serial, nullptr}, BySerial);
    for (auto it = lo; it != hi; ++it)
        if (it->c == c) it->c = nullptr;
}
size_t EntryCount(const Entries* lists, int n) {
    size_t all = 0;
    for (int k = 0; k < n; ++k) all += lists[k].size();
    return all;
}
// True when the component took back the hole it left when it was disabled:
// a pooled object switched on again moves nothing in the list.
bool List(Entries& list, Component* c, uint64_t serial) {
    const SceneManager::LiveEntry e{serial, c};
    auto [lo, hi] = std::equal_range(list.begin(), list.end(), e, BySerial);
    for (auto it = lo; it != hi; ++it)
        if (!it->c) {
            it->c = c;
            return true;
        }
    // An insert can move the vector's storage, so this must not happen while a walk holds pointers
    // into the list.
    list.insert(hi, e);
    return false;
}
void DropHoles(Entries& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const SceneManager::LiveEntry& e) { return e.c == nullptr; }),
               list.end());
}
}  // namespace

SceneManager::~SceneManager() {
    // A load asked for in the last frame is dropped: nothing is built on the way out.
    pendingLoad_ = -1;
    // Queuing the roots is enough, since DestroyNow takes their children along. EndOfFrame then
    // gives the components OnDisable and OnDestroy before any object is freed.
    for (auto& g : objects_)
        if (!g->transform()->parent() && !g->destroyPending()) Destroy(g.get());
    EndOfFrame();
    objects_.clear();
    for (Entries& list : stepping_) list.clear();
    enabling_.clear();
    pendingStart_.clear();
    deferred_.clear();
    layerChanged = nullptr;
}

GameObject* SceneManager::CreateGameObject(const std::string& name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(name));
    GameObject* g = objects_.back().get();
    if (parent) g->transform()->SetParent(parent, false);
    return g;
}

GameObject* SceneManager::Instantiate(const Template& t, Vector3 position, float rotationDeg, Transform* parent) {
    BeginBuild();
    GameObject* root = TORIM_ASSERT(t, "Instantiate: the template is empty") ? t() : nullptr;
    if (root) {
        // Parent and pose are set before the build closes, so the deferred Awake and OnEnable
        // already see them.
        if (parent) root->transform()->SetParent(parent, false);
        root->transform()->SetPosition(position);
        root->transform()->SetRotation(rotationDeg);
    }
    // Reached even when the template is empty or returns null, which keeps the build depth
    // balanced.
    EndBuild();
    return root;
}

void SceneManager::BeginBuild() { ++buildDepth_; }

void SceneManager::EndBuild() {
    if (!TORIM_ASSERT(buildDepth_ > 0, "EndBuild without a BeginBuild")) return;
    // Only the outermost build wakes components; an inner one leaves its own in `deferred_` for
    // it.
    if (--buildDepth_ > 0) return;
    std::vector<Component*> batch;
    // Swapped out first because an Awake may build more objects: with the depth back at 0, that
    // build fills and drains `deferred_` by itself while this loop walks its own batch.
    batch.swap(deferred_);
    for (Component* c : batch) {
        // A component of an inactive object is dropped here; OnActiveChanged wakes it when the
        // object is first activated.
        if (c->destroyPending() || !c->gameObject()->activeInHierarchy()) continue;
        Awaken(c);
        // Checked again because Awake itself may have disabled the component, switched off its
        // object or destroyed it.
        if (c->enabled() && c->gameObject()->activeInHierarchy() && !c->destroyPending()) ActivateComponent(c);
    }
}

void SceneManager::Awaken(Component* c) {
    if (c->awoken_) return;
    // Set before the call, so an Awake that switches its own object off and on is not run a second
    // time.
    c->awoken_ = true;
    c->Awake();
}

void SceneManager::ActivateComponent(Component* c) {
    if (c->enableCalled_) return;
    c->enableCalled_ = true;
    enabling_.push_back(c);
    // Disabling and enabling again before Start leaves two entries here; StartPending skips the
    // second one by `started_`.
    if (!c->started_) pendingStart_.push_back(c);
    c->OnEnable();
}

void SceneManager::DeactivateComponent(Component* c) {
    if (!c->enableCalled_) return;
    c->enableCalled_ = false;
    LeaveStepLists(c);
    enabling_.erase(std::remove(enabling_.begin(), enabling_.end(), c), enabling_.end());
    // Focus walks under way hold raw pointers too. Clearing the entry in each nested walk keeps a
    // disabled or destroyed component from being called.
    for (FocusWalk* w = focusWalk_; w; w = w->outer) Unlist(w->due, c, c->serial());
    c->OnDisable();
}

void SceneManager::LeaveStepLists(Component* c) {
    if (!c->listed_) return;
    for (int k = 0; k < kStepLists; ++k)
        if (c->listed_ & StepOfList(k)) LeaveStepList(c, StepOfList(k));
}

// `step` must be a single bit: a combination matches no list, yet its bits would be cleared from
// `listed_`.
void SceneManager::LeaveStepList(Component* c, uint8_t step) {
    if (!(c->listed_ & step)) return;
    for (int k = 0; k < kStepLists; ++k)
        if (step == StepOfList(k)) Unlist(stepping_[k], c, c->serial());
    c->listed_ = static_cast<uint8_t>(c->listed_ & ~step);
    ++holes_;
}

void SceneManager::MergeEnabling() {
    // Taken out in place: an entry is only ever moved towards the front.
    size_t kept = 0;
    for (Component* c : enabling_) {
        if (!c->enableCalled_ || c->destroyPending()) continue;
        // Enabled during the frame walk: it starts before the next physics step.
        if (!c->started_) {
            // Not started yet, so it stays queued and keeps its place; a later merge lists it once
            // Start has run.
            enabling_[kept++] = c;
            continue;
        }
        for (int k = 0; k < kStepLists; ++k) {
            const uint8_t step = StepOfList(k);
            if (!(c->steps_ & step) || (c->listed_ & step)) continue;
            // Taking back an old hole leaves one fewer to pack, so the count follows. The
            // `listed_` test above prevents a second entry in the same list.
            if (List(stepping_[k], c, c->serial()) && holes_ > 0) --holes_;
            c->listed_ = static_cast<uint8_t>(c->listed_ | step);
        }
    }
    enabling_.resize(kept);
}

template <class F>
void SceneManager::ForStepping(int list, F&& f) {
    if (!enabling_.empty()) MergeEnabling();
    // A step may disable or destroy components, or turn out not to be one
    // the class has (their entries become holes), but the list neither grows
    // nor is packed before the next walk begins (only MergeEnabling and the
    // end of the frame do that, and neither runs inside a walk), so it is
    // walked on the range it has now. Every entry left is a started, enabled
    // component not yet destroyed.
    TORIM_ASSERT(!walking_, "a step list walk began inside another");
    walking_ = true;
    const LiveEntry* e = stepping_[list].data();
    const LiveEntry* const end = e + stepping_[list].size();
    for (; e != end; ++e)
        if (Component* c = e->c) f(c);
    walking_ = false;
}

// Counts listed components only, so those still waiting in `enabling_` are left out. `step` is one
// bit; a combination such as kAllSteps gives 0.
size_t SceneManager::steppingCount(uint8_t step) const {
    for (int k = 0; k < kStepLists; ++k)
        if (step == StepOfList(k))
            return static_cast<size_t>(std::count_if(stepping_[k].begin(), stepping_[k].end(), [step](const LiveEntry& e) {
                return e.c && (e.c->steps_ & step) && e.c->enableCalled_;
            }));
    return 0;
}

void SceneManager::OnComponentAdded(Component* c) {
    if (buildDepth_ > 0) {
        deferred_.push_back(c);
        return;
    }
    if (!c->gameObject()->activeInHierarchy()) return;
    Awaken(c);
    if (c->enabled() && c->gameObject()->activeInHierarchy()) ActivateComponent(c);
}

void SceneManager::OnActiveChanged(GameObject* go, bool active) {
    // Walked by index because a callback may add components and grow the vector. One added on the
    // way may be woken by OnComponentAdded already; the flags then make the second visit do
    // nothing.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->destroyPending()) continue;
        if (active) {
            if (buildDepth_ > 0 && !c->awoken_) continue;  // the build's end wakes it
            Awaken(c);
            if (c->enabled() && go->activeInHierarchy()) ActivateComponent(c);
        } else {
            DeactivateComponent(c);
        }
    }
}

void SceneManager::OnComponentEnabledChanged(Component* c) {
    // Before Awake the flag alone is enough: whoever wakes the component reads enabled()
    // afterwards.
    if (c->destroyPending() || !c->awoken_) return;
    if (c->enabled() && c->gameObject()->activeInHierarchy())
        ActivateComponent(c);
    else
        DeactivateComponent(c);
}

void SceneManager::OnLayerChanged(GameObject* go) {
    if (layerChanged) layerChanged(go);
}

void SceneManager::Destroy(GameObject* go) {
    if (!go || go->destroyPending()) return;
    // The components stay in their step lists, so they can still be stepped until EndOfFrame tears
    // the object down.
    go->destroyPending_ = true;
    destroyQueue_.push_back(go);
}

void SceneManager::Destroy(Component* c) {
    if (!c || c->destroyPending()) return;
    c->destroyPending_ = true;
    LeaveStepLists(c);  // no step of it runs again
    GameObject::ShapeChanged();
    destroyComponentQueue_.push_back(c);
}

void SceneManager::DestroyComponentNow(Component* c) {
    // A component can be queued itself and also sit on a destroyed object; the flag lets the
    // teardown run once.
    if (c->destroyed_) return;
    c->destroyed_ = true;
    DeactivateComponent(c);
    // One that was never woken, for example on an object that was never active, gets no OnDestroy.
    if (c->awoken_) c->OnDestroy();
    c->destroyPending_ = true;
    GameObject::ShapeChanged();
}

void SceneManager::DestroyNow(GameObject* go) {
    go->destroyPending_ = true;
    dying_.push_back(go);
    // A copy, because each child's DestroyNow erases that child from the parent's list. Children
    // are torn down before the components of their parent.
    std::vector<Transform*> kids = go->transform()->children();
    for (Transform* k : kids) DestroyNow(k->gameObject());
    for (auto& c : go->components_) DestroyComponentNow(c.get());
    if (Transform* p = go->transform()->parent()) {
        auto& siblings = p->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), go->transform()), siblings.end());
        go->transform()->parent_ = nullptr;
        GameObject::ShapeChanged();
    }
    go->transform()->children_.clear();
}

void SceneManager::CollectGarbage() {
    // Only the objects that lost a component and the objects destroyed are
    // looked at (a full arena holds thousands of sleeping ones), each in
    // creation order, which is the order of `objects_`.
    auto bySerial = [](const GameObject* a, const GameObject* b) { return a->serial() < b->serial(); };
    std::sort(looseOwners_.begin(), looseOwners_.end(), bySerial);
    looseOwners_.erase(std::unique(looseOwners_.begin(), looseOwners_.end()), looseOwners_.end());
    // Components first: their pointers die with their objects.
    std::vector<std::unique_ptr<Component>> loose;
    for (GameObject* g : looseOwners_) {
        // The whole object is about to go and takes its components with it.
        if (g->destroyPending()) continue;
        auto& cs = g->components_;
        // The cached answer may point to a component freed below, and GetComponent reads through
        // that pointer before searching.
        g->lastFound_ = {};
        for (auto& c : cs)
            if (c->destroyPending()) loose.push_back(std::move(c));
        cs.erase(std::remove(cs.begin(), cs.end(), nullptr), cs.end());
    }
    looseOwners_.clear();
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                       [](Component* c) { return c->destroyPending() || c->gameObject()->destroyPending(); }),
                        pendingStart_.end());
    std::sort(dying_.begin(), dying_.end(), bySerial);
    // A child queued on its own and also reached through its parent is in `dying_` twice; without
    // this its slot would be moved out twice.
    dying_.erase(std::unique(dying_.begin(), dying_.end()), dying_.end());
    std::vector<size_t> at;
    at.reserve(dying_.size());
    for (GameObject* g : dying_) {
        // The search relies on `objects_` being in serial order, which holds because objects are
        // appended as they are created.
        auto it = std::lower_bound(objects_.begin(), objects_.end(), g->serial(),
                                   [](const std::unique_ptr<GameObject>& o, uint64_t serial) { return o->serial() < serial; });
        if (TORIM_ASSERT(it != objects_.end() && it->get() == g, "a destroyed object is not among the scene's objects"))
            at.push_back(static_cast<size_t>(it - objects_.begin()));
    }
    dying_.clear();
    std::vector<std::unique_ptr<GameObject>> dead;
    dead.reserve(at.size());
    // Moved out only after all the searches are done, since they read the serial of entries in
    // `objects_` and a null one would break them. With positions 4 and 7, entries 0 to 3 are never
    // touched below.
    for (size_t i : at) dead.push_back(std::move(objects_[i]));
    // In creation order, so the first gap is the first destroyed object's;
    // the thousands of older ones before it (the pools') stay as they are.
    if (!at.empty()) {
        const auto firstGap = objects_.begin() + static_cast<std::ptrdiff_t>(at.front());
        objects_.erase(std::remove(firstGap, objects_.end(), nullptr), objects_.end());
    }
    // Freed last, when the lists are already packed, so destructors do not run halfway through the
    // rearranging.
    loose.clear();
    dead.clear();
}

void SceneManager::EndOfFrame() {
    // A callback that calls EndOfFrame during the teardown returns here; the loop below picks up
    // whatever it queued.
    if (inDestroy_ || !TORIM_ASSERT(!walking_, "EndOfFrame inside a step list walk")) return;
    inDestroy_ = true;
    bool any = false;
    // OnDisable and OnDestroy may destroy more, so rounds go on until both queues are empty, and
    // memory is freed only after the last one.
    while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
        any = true;
        std::vector<Component*> cs;
        cs.swap(destroyComponentQueue_);
        for (Component* c : cs) {
            DestroyComponentNow(c);
            looseOwners_.push_back(c->gameObject());
        }
        std::vector<GameObject*> gs;
        gs.swap(destroyQueue_);
        for (GameObject* g : gs) DestroyNow(g);
    }
    if (any) CollectGarbage();
    // Walks step over holes without reading the component, so the lists are
    // packed only once holes are a good part of them.
    if (holes_ * 4 > EntryCount(stepping_, kStepLists)) {
        for (Entries& list : stepping_) DropHoles(list);
        holes_ = 0;
    }
    inDestroy_ = false;
    if (pendingLoad_ >= 0) {
        const int idx = pendingLoad_;
        // Cleared first because LoadSceneNow calls EndOfFrame again, which would otherwise start
        // the same load. `inDestroy_` is already false, so that inner call does its work.
        pendingLoad_ = -1;
        LoadSceneNow(idx);
    }
}

void SceneManager::RegisterScene(int index, const std::string& name, SceneBuilder builder) {
    // Registering an index again replaces its entry. Indexes must not be negative, as EndOfFrame
    // takes a negative `pendingLoad_` for no load.
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [&](const SceneEntry& e) { return e.index == index; }),
                  scenes_.end());
    scenes_.push_back({index, name, std::move(builder)});
}

void SceneManager::LoadScene(int index) {
    for (const auto& e : scenes_)
        if (e.index == index) {
            // Only noted here, so the caller's scene lives on until EndOfFrame; of several
            // requests in a frame the last wins.
            pendingLoad_ = index;
            return;
        }
    Debug::LogError("LoadScene: no scene with index " + std::to_string(index));
    TORIM_ASSERT(false, "LoadScene: unknown scene index");
}

void SceneManager::LoadScene(const std::string& name) {
    for (const auto& e : scenes_)
        if (e.name == name) {
            pendingLoad_ = e.index;
            return;
        }
    Debug::LogError("LoadScene: no scene named " + name);
    TORIM_ASSERT(false, "LoadScene: unknown scene name");
}

const std::string& SceneManager::activeSceneName() const {
    // Static so that a reference can be returned when no scene matches. Otherwise the reference
    // points into `scenes_` and may not outlive a RegisterScene call.
    static const std::string none;
    for (const auto& e : scenes_)
        if (e.index == activeIndex_) return e.name;
    return none;
}

void SceneManager::LoadSceneNow(int index) {
    const SceneEntry* entry = nullptr;
    for (const auto& e : scenes_)
        if (e.index == index) entry = &e;
    if (!entry) {
        Debug::LogError("LoadScene: no scene with index " + std::to_string(index));
        TORIM_ASSERT(false, "LoadScene: unknown scene index");
        return;
    }
    if (beforeLoad) beforeLoad(index);
    // The keep flag is read on roots only; a child shares the fate of its root.
    for (auto& g : objects_)
        if (!g->transform()->parent() && !g->dontDestroyOnLoad) Destroy(g.get());
    // Tears the old scene down fully before the builder runs, so the two never mix.
    EndOfFrame();
    activeIndex_ = index;
    ++loads_;
    SceneBuilder builder = entry->builder;  // the entry may move while building
    BeginBuild();
    builder();
    EndBuild();
}

void SceneManager::StartPending() {
    // Start in the order the components were enabled; one disabled before
    // its start waits for its next enable.
    while (!pendingStart_.empty()) {
        std::vector<Component*> due;
        // A Start may enable further components; they land in the emptied queue and are started by
        // the next round of this same call.
        due.swap(pendingStart_);
        for (Component* c : due) {
            if (c->started_ || !c->enableCalled_ || c->destroyPending()) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

void SceneManager::RunFixedUpdate() { ForStepping(0, [](Component* c) { c->FixedUpdate(); }); }
void SceneManager::RunUpdate() { ForStepping(1, [](Component* c) { c->Update(); }); }
void SceneManager::RunLateUpdate() { ForStepping(2, [](Component* c) { c->LateUpdate(); }); }
void SceneManager::SendFocus(bool focused) {
    // Rare (the window's focus): every enabled component, gathered from the
    // objects and put in creation order.
    FocusWalk walk{{}, focusWalk_};
    for (const auto& g : objects_)
        for (const auto& c : g->components_)
            if (c->enableCalled_) walk.due.push_back({c->serial(), c.get()});
    std::sort(walk.due.begin(), walk.due.end(), BySerial);
    // Published only once sorted, because Unlist finds entries by binary search. The walk lives on
    // the stack and links to the outer one, so a nested SendFocus works and restores it at the
    // end.
    focusWalk_ = &walk;
    for (size_t i = 0; i < walk.due.size(); ++i) {
        Component* c = walk.due[i].c;
        if (c && c->started_ && !c->destroyPending()) c->OnApplicationFocus(focused);
    }
    focusWalk_ = walk.outer;
}

GameObject* SceneManager::Find(const std::string& name) const {
    // Returns the first match in creation order; inactive objects are not found.
    for (const auto& g : objects_)
        if (!g->destroyPending() && g->activeInHierarchy() && g->name == name) return g.get();
    return nullptr;
}

std::vector<GameObject*> SceneManager::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (const auto& g : objects_)
        if (!g->destroyPending() && g->activeInHierarchy() && g->tag == tag) out.push_back(g.get());
    return out;
}
