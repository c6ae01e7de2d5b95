#pragma once
#include <cstdint>
#include <string>

#include "platform/scene/Object.h"

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

// A behaviour attached to a game object. The engine calls, in this order of
// life: Awake (created; deferred until the object is first active), OnEnable,
// Start (once, before the first physics or frame step), then every frame
// FixedUpdate (per physics step), Update, LateUpdate; contact callbacks after
// each physics step; OnDisable; OnDestroy. Objects built inside one template
// or scene build get their Awake and OnEnable only once the build is complete.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const { return transform_; }
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A class that keeps one of these three as it is has no such step: the
    // first call says so, and the frame loop walks past it from then on.
    virtual void FixedUpdate() { DropStep(kFixedStep); }
    virtual void Update() { DropStep(kFrameStep); }
    virtual void LateUpdate() { DropStep(kAfterFrameStep); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    // Sent every physics step while a trigger overlaps: a class that keeps
    // this one as it is says so on the first call and hears no more.
    virtual void OnTriggerStay2D(Collider2D*) { hearsTriggerStay_ = false; }
    virtual void OnTriggerExit2D(Collider2D*) {}
    virtual void OnApplicationFocus(bool) {}

    // Engine-side lifecycle bookkeeping.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    bool onEnableRan() const { return enableCalled_; }  // and OnDisable has not since

    // Which per-frame steps a component has: the engine's own components say
    // so in their constructors, and the frame loop skips the others' calls.
    // A class derived from one of them that adds a step must say so again.
    enum Step : uint8_t { kFixedStep = 1, kFrameStep = 2, kAfterFrameStep = 4, kAllSteps = 7 };
    uint8_t steps() const { return steps_; }
    bool hearsTriggerStay() const { return hearsTriggerStay_; }

protected:
    void UsesSteps(uint8_t steps) { steps_ = steps; }

private:
    // Also takes it out of the scene's list of that step (in place, so a walk
    // of the list under way goes on as it was).
    void DropStep(uint8_t step);

    friend class GameObject;
    friend class SceneManager;
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // the object's, kept here for the many reads a frame
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool destroyed_ = false;  // OnDestroy has run
    uint8_t steps_ = kAllSteps;
    uint8_t listed_ = 0;  // the step lists that hold it (Step bits), kept by the scene
    bool hearsTriggerStay_ = true;
};
