#include "platform/core/ClassState.h"

namespace {
// A function-local list, so registrations from any translation unit's static
// initialisation find it constructed.
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void RegisterClassStateReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void ResetAllClassState() {
    for (auto& reset : Resets()) reset();
}
