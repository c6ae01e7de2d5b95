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
    // A slot some object has had (a handle's), or slot 0 with generation 0
    // (the empty handle's): the registry never shrinks, so the slot is still
    // there, and only the generation needs a look. Slot 0 never holds an
    // object and no object has generation 0, so the empty handle reads as
    // empty by the same look.
    static Object* ResolveTaken(uint32_t slot, uint32_t generation) {
        const Slot& s = slotsAt_[slot];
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
    // slots_'s storage once it has any; before, an unused slot 0 of its own
    // (set before any constructor of a static runs), so an empty handle can
    // be read before any object was made.
    static const Slot kUnusedSlot;
    static const Slot* slotsAt_;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    uint64_t serial_ = 0;
};

// Both set at compile time, before any constructor of a static runs.
inline const Object::Slot Object::kUnusedSlot{};
inline const Object::Slot* Object::slotsAt_ = &Object::kUnusedSlot;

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
    T* get() const { return static_cast<T*>(Object::ResolveTaken(slot_, gen_)); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return slot_ == o.slot_ && gen_ == o.gen_; }
    void reset() { slot_ = gen_ = 0; }

private:
    uint32_t slot_ = 0, gen_ = 0;
};
