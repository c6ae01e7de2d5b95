#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "platform/scene/Component.h"

namespace component_cast {
// Whether components of one class are T's: `kind` is the class, null for none yet.
struct Answer {
    const std::type_info* kind = nullptr;
    bool is = false;
};
constexpr size_t kAnswers = 64;
inline size_t SlotOf(const std::type_info* kind) {
    const uint64_t bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(kind));
    return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> 58);
}
// The answers for T, one slot for each class seen (two classes meeting in a
// slot take turns in it, each asking again).
template <class T>
inline Answer answers[kAnswers];
}  // namespace component_cast

// `c` as a T, or null when it is not one: what dynamic_cast answers. A search
// of an object's components asks it of each one it passes (a body made or
// unmade looks through its tree for colliders), so the answer is kept for the
// component's class and the next of that class is answered by a compare.
// Every class of component holds Component once, and not as a virtual base.
template <class T>
T* ComponentCast(Component* c) {
    if constexpr (!std::is_base_of_v<Component, T>) {
        return dynamic_cast<T*>(c);
    } else {
        const std::type_info* kind = &typeid(*c);
        component_cast::Answer& a = component_cast::answers<std::remove_cv_t<T>>[component_cast::SlotOf(kind)];
        if (a.kind != kind) {
            a.is = dynamic_cast<T*>(c) != nullptr;
            a.kind = kind;
        }
        return a.is ? static_cast<T*>(c) : nullptr;
    }
}
