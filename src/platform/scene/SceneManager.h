#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Current.h"
#include "platform/core/Math.h"
#include "platform/scene/GameObject.h"

class Scene;
// A template builds an object tree and returns its root. Instantiate runs it
// inside a build, so Awake and OnEnable see the finished tree.
using Template = std::function<GameObject*()>;
// A scene is built by a function that creates its objects.
using SceneBuilder = std::function<void()>;

// Owns every game object, runs the components' lifecycle in creation order,
// destroys at the end of the frame and loads scenes there. One for each
// engine, a member of its context.
class SceneManager {
public:
    // The running engine's scene manager.
    static SceneManager& Get() { return Current<SceneManager>::Get(); }
    SceneManager() { Object::RestartSerials(); }
    // Destroys every object, running their OnDisable and OnDestroy.
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    GameObject* CreateGameObject(const std::string& name, Transform* parent = nullptr);
    GameObject* Instantiate(const Template& t, Vector3 position = {}, float rotationDeg = 0, Transform* parent = nullptr);
    // Defers Awake/OnEnable of everything created until the matching EndBuild.
    void BeginBuild();
    void EndBuild();

    void Destroy(GameObject* go);
    void Destroy(Component* c);
    GameObject* Find(const std::string& name) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& g : objects_)
            if (!g->destroyPending() && g->activeInHierarchy())
                if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }

    // Scenes by index and name. A load asked for during a frame happens at
    // its end; asking twice in one frame loads once (the later request wins).
    void RegisterScene(int index, const std::string& name, SceneBuilder builder);
    void LoadScene(int index);
    void LoadScene(const std::string& name);
    // Loads at once (start-up and tests).
    void LoadSceneNow(int index);
    int activeSceneIndex() const { return activeIndex_; }
    const std::string& activeSceneName() const;
    bool loadPending() const { return pendingLoad_ >= 0; }
    int sceneLoads() const { return loads_; }

    // Frame phases, called by the engine loop.
    void RunStarts() {
        if (!pendingStart_.empty()) StartPending();
    }
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void SendFocus(bool focused);
    void EndOfFrame();  // destroys, then a pending scene load

    size_t objectCount() const { return objects_.size(); }
    // How many live components the walk of `step` (one Component::Step) visits.
    size_t steppingCount(uint8_t step) const;

    // Hooks from GameObject and Component.
    void OnComponentAdded(Component* c);
    void OnActiveChanged(GameObject* go, bool active);
    void OnComponentEnabledChanged(Component* c);
    void OnLayerChanged(GameObject* go);
    // A component turned out to have no such step (one Component::Step).
    void LeaveStepList(Component* c, uint8_t step);

    // A live component in creation order (one gone from the list leaves a hole: null).
    struct LiveEntry {
        uint64_t serial;
        Component* c;
    };

    // Physics subscribes to layer changes of objects (the engine context wires it).
    std::function<void(GameObject*)> layerChanged;
    // Called as a scene load begins, while the scene before it is still whole
    // (a session notes how the run it ends went).
    std::function<void(int index)> beforeLoad;

private:
    struct SceneEntry {
        int index;
        std::string name;
        SceneBuilder builder;
    };
    void Awaken(Component* c);
    void StartPending();
    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c);
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void CollectGarbage();

    std::vector<std::unique_ptr<GameObject>> objects_;
    // The live components that have each step (fixed, frame, after-frame),
    // by creation order: a walk reads only these, packed together. One that
    // is disabled, destroyed or turns out to have no such step leaves a hole
    // (null) until the end of the frame; newly enabled ones wait in
    // `enabling_` until a walk begins with them started, so a walk never
    // sees its list shift under it and calls only started components.
    static constexpr int kStepLists = 3;
    std::vector<LiveEntry> stepping_[kStepLists];
    size_t holes_ = 0;  // null entries in the lists above since they were last packed
    std::vector<Component*> enabling_;
    bool walking_ = false;  // inside ForStepping, whose range must stay put
    std::vector<Component*> pendingStart_;
    void MergeEnabling();
    void LeaveStepLists(Component* c);
    template <class F>
    void ForStepping(int list, F&& f);
    // The components a focus change is being sent to (innermost first, when
    // a handler changes the focus again): one disabled meanwhile hears nothing.
    struct FocusWalk {
        std::vector<LiveEntry> due;
        FocusWalk* outer;
    };
    FocusWalk* focusWalk_ = nullptr;
    std::vector<Component*> deferred_;    // created inside a build
    std::vector<GameObject*> destroyQueue_;
    // Since the last collection: objects destroyed, and objects that lost a component.
    std::vector<GameObject*> dying_;
    std::vector<GameObject*> looseOwners_;
    std::vector<Component*> destroyComponentQueue_;
    std::vector<SceneEntry> scenes_;
    int buildDepth_ = 0;
    int pendingLoad_ = -1;
    int activeIndex_ = -1;
    int loads_ = 0;
    bool inDestroy_ = false;
};

// Shorthands the game code reads naturally.
inline GameObject* Instantiate(const Template& t, Vector3 position = {}, float rotationDeg = 0, Transform* parent = nullptr) {
    return SceneManager::Get().Instantiate(t, position, rotationDeg, parent);
}
inline void Destroy(GameObject* go) { SceneManager::Get().Destroy(go); }
inline void Destroy(Component* c) { SceneManager::Get().Destroy(c); }
