#include "platform/scene/Object.h"


namespace {
struct Slot {
    Object* ptr = nullptr;
    uint32_t generation = 1;
};
struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used
    std::vector<uint32_t> freeSlots;
    uint64_t nextSerial = 1;
};
Registry& Reg() {
    static Registry r;
    return r;
}
}  // namespace

Object::Object() {
    Registry& r = Reg();
    if (!r.freeSlots.empty()) {
        slot_ = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(r.slots.size());
        r.slots.push_back(Slot{});
    }
    r.slots[slot_].ptr = this;
    generation_ = r.slots[slot_].generation;
    serial_ = r.nextSerial++;
}

Object::~Object() {
    Registry& r = Reg();
    if (slot_ < r.slots.size() && r.slots[slot_].ptr == this) {
        r.slots[slot_].ptr = nullptr;
        r.slots[slot_].generation++;
        r.freeSlots.push_back(slot_);
    }
}

void Object::RestartSerials() {
    Registry& r = Reg();
    for (const Slot& s : r.slots)
        if (s.ptr) return;
    // Generations are kept, so a stale handle can never resolve to a new object.
    r.nextSerial = 1;
}

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
    Registry& r = Reg();
    if (slot >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[slot];
    return s.generation == generation ? s.ptr : nullptr;
}
