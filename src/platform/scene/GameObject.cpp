/*
 * Keeps a game object's layer, active flag and component list, along with its components' enabled
 * flags, and passes changes on to SceneManager, which runs the lifecycle calls. The setters return
 * early when the value stays the same, so the manager hears only of real changes. A change of the
 * active flag travels down the transform tree, parent before children.
 */
#include "platform/scene/GameObject.h"

#include "platform/core/Assert.h"
#include "platform/scene/SceneManager.h"

GameObject::GameObject(std::string n) : name(std::move(n)) {
    transform_.gameObject_ = this;
    transform_.transform_ = &transform_;
}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> c) {
    // The back pointers and the list entry must be in place before OnComponentAdded, which may run
    // Awake and OnEnable at once.
    c->gameObject_ = this;
    c->transform_ = &transform_;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    ShapeChanged();
    SceneManager::Get().OnComponentAdded(raw);
}

void GameObject::SetLayer(int layer) {
    if (!TORIM_ASSERT(layer >= 0 && layer <= 31, "SetLayer: layer out of range")) layer = layer < 0 ? 0 : 31;
    if (layer == layer_) return;
    layer_ = layer;
    SceneManager::Get().OnLayerChanged(this);
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* p = transform_.parent();
    const bool now = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    // Below here only this result and the children's own flags count, so an unchanged result ends
    // the descent.
    if (now == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = now;
    SceneManager::Get().OnActiveChanged(this, now);
    for (Transform* c : transform_.children()) c->gameObject()->RefreshActiveInHierarchy();
}

const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(const std::string& t) const { return gameObject_->tag == t; }

void Component::DropStep(uint8_t step) {
    steps_ = static_cast<uint8_t>(steps_ & ~step);
    if (listed_ & step) SceneManager::Get().LeaveStepList(this, step);
}

void Component::SetEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    SceneManager::Get().OnComponentEnabledChanged(this);
}
