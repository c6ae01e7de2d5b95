#pragma once
// The engine's process-wide objects (the scene manager, physics, time, input,
// the registries of cameras and sprites, ...) are members of one context that
// the running Engine owns (platform/engine/EngineContext.h). Code reaches them
// through their classes' static accessors (SceneManager::Get(),
// Time::deltaTime()), which read Current<T>: the member of type T of the
// context that is alive now.
//
//     struct State { int frames = 0; };
//     ContextMember<State> state;             // in the context
//     ++Current<State>::Get().frames;         // anywhere below it
//
// A member binds itself before it is built and lets go after it is gone, so
// the members built before it, and only those, are there while it starts and
// ends: the context's declaration order is the order of dependence.
#include <utility>

#include "platform/core/Assert.h"

template <class T>
class ContextMember;

template <class T>
class Current {
public:
    // The context's object. With no engine alive this is a broken contract;
    // a standby object of the process answers instead.
    static T& Get() {
        if (current_) [[likely]]
            return *current_;
        return Standby();
    }
    static bool bound() { return current_ != nullptr; }

private:
    // Out of line and cold: the accessors above stay one load and one test.
    [[gnu::noinline, gnu::cold]] static T& Standby() {
        TORIM_ASSERT(false, "an engine object was used while no engine was running");
        static T standby;
        return standby;
    }
    friend class ContextMember<T>;
    static inline T* current_ = nullptr;
};

namespace ContextDetail {
// Binds before the member is built and restores the previous one after it is
// destroyed: a base is constructed before, and destroyed after, the members.
template <class T>
class Binding {
protected:
    Binding(T* self, T*& slot) : self_(self), slot_(slot), previous_(slot) { slot_ = self_; }
    ~Binding() {
        TORIM_ASSERT(slot_ == self_, "engine contexts must end in the reverse order of their start");
        slot_ = previous_;
    }
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;

private:
    T* self_;
    T*& slot_;
    T* previous_;
};
}  // namespace ContextDetail

// One member of the engine context: a T that is Current<T> while it lives.
template <class T>
class ContextMember : private ContextDetail::Binding<T> {
public:
    template <class... Args>
    explicit ContextMember(Args&&... args)
        : ContextDetail::Binding<T>(&value_, Current<T>::current_), value_(std::forward<Args>(args)...) {}

    T& operator*() { return value_; }
    T* operator->() { return &value_; }
    const T& operator*() const { return value_; }
    const T* operator->() const { return &value_; }

private:
    T value_;
};
