#pragma once
#include <cstdint>
#include <vector>

// Base of everything a handle can name: game objects and components. Each
// object takes a slot in one registry; a handle keeps the slot and the
// generation it saw, so a handle to a destroyed object reads as empty.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }
    // Creation order since the serials last restarted: a stable key for
    // deterministic ordering (maps of contact pairs and the like).
    uint64_t serial() const { return serial_; }
    // Destroy has been requested; the object is gone at the end of the frame.
    bool destroyPending() const { return destroyPending_; }

    // Restarts the creation serials when no object is alive, as a fresh
    // engine starts; while another engine's objects live, serials go on.
    static void RestartSerials();
    static Object* Resolve(uint32_t slot, uint32_t generation) {
        if (slot >= slots_.size()) return nullptr;
        return ResolveTaken(slot, generation);
    }
    // A slot some object has had (a handle's): the registry never shrinks,
    // so it is still there, and only the generation needs a look.
    static Object* ResolveTaken(uint32_t slot, uint32_t generation) {
        const Slot& s = slots_[slot];
        return s.generation == generation ? s.ptr : nullptr;
    }

protected:
    bool destroyPending_ = false;
    friend class SceneManager;

private:
    struct Slot {
        Object* ptr = nullptr;
        uint32_t generation = 1;
    };
    // Where every live object sits, read by every handle: starts empty (so
    // it is ready before any constructor of a static runs) and takes slot 0,
    // which is never used, with the first object.
    static inline std::vector<Slot> slots_;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    uint64_t serial_ = 0;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* obj) {  // NOLINT: a handle is made from a live pointer freely
        if (obj) {
            slot_ = obj->slot();
            gen_ = obj->generation();
        }
    }
    // Null once the object has been destroyed.
    T* get() const { return gen_ ? static_cast<T*>(Object::ResolveTaken(slot_, gen_)) : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return slot_ == o.slot_ && gen_ == o.gen_; }
    void reset() { slot_ = gen_ = 0; }

private:
    uint32_t slot_ = 0, gen_ = 0;
};
