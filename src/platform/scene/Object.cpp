#include "platform/scene/Object.h"


namespace {
struct Registry {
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
    if (slots_.empty()) slots_.push_back(Slot{});  // slot 0 is never used
    if (!r.freeSlots.empty()) {
        slot_ = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(slots_.size());
        slots_.push_back(Slot{});
    }
    slotsAt_ = slots_.data();
    slots_[slot_].ptr = this;
    generation_ = slots_[slot_].generation;
    serial_ = r.nextSerial++;
}

Object::~Object() {
    Registry& r = Reg();
    if (slot_ < slots_.size() && slots_[slot_].ptr == this) {
        slots_[slot_].ptr = nullptr;
        // 0 is the empty handle's generation: a slot used up to the top starts again at 1.
        if (++slots_[slot_].generation == 0) slots_[slot_].generation = 1;
        r.freeSlots.push_back(slot_);
    }
}

void Object::RestartSerials() {
    for (const Slot& s : slots_)
        if (s.ptr) return;
    // Generations are kept, so a stale handle can never resolve to a new object.
    Reg().nextSerial = 1;
}
