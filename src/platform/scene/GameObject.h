#pragma once
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentCast.h"
#include "platform/scene/Transform.h"

// An object of a scene: a name, a tag, a physics layer, an active flag, a
// transform and components. Created through SceneManager (or Instantiate of a
// template), destroyed at the end of the frame through Destroy.
class GameObject : public Object {
public:
    explicit GameObject(std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    bool CompareTag(const std::string& t) const { return tag == t; }

    int layer() const { return layer_; }
    void SetLayer(int layer);

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Kept when another scene is loaded (with its children).
    bool dontDestroyOnLoad = false;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        // Components only join at the end and a destroyed one stays skipped,
        // so the first found stays the answer until it is destroyed itself.
        if (lastFound_.type == &typeid(T) && !lastFound_.c->destroyPending()) return static_cast<T*>(lastFound_.c);
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !t->destroyPending()) {
                lastFound_ = {&typeid(T), t};
                return t;
            }
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const {
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (T* t = c->gameObject()->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->transform_.parent() ? g->transform_.parent()->gameObject() : nullptr)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !t->destroyPending()) out.push_back(t);
        for (Transform* c : transform_.children()) c->gameObject()->GetComponentsInChildren<T>(out);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Changes whenever an object gains a component, a component is destroyed
    // or an object changes parent: a search of the tree for components holds
    // until it does. It only goes forward.
    static uint64_t shapeRevision() { return shapeRevision_; }

    // Engine side.
    void RefreshActiveInHierarchy();
    // Sent to every component of this object (collider contacts and the like).
    template <class F>
    void ForEachLiveComponent(F&& f) {
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (!c->destroyPending() && c->isActiveAndEnabled()) f(c);
        }
    }

private:
    friend class SceneManager;
    friend class Component;
    friend class Transform;
    static void ShapeChanged() { ++shapeRevision_; }
    static inline uint64_t shapeRevision_ = 1;
    void Attach(std::unique_ptr<Component> c);
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    // The last GetComponent answer and the type asked for (a script asking
    // for its body every step); forgotten when a component leaves the object.
    struct LastFound {
        const std::type_info* type = nullptr;
        Component* c = nullptr;
    };
    mutable LastFound lastFound_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
};

inline bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
