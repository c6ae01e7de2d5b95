/*
 * Chooses at compile time between a call to malloc_trim and an empty body.
 */
#include "platform/core/Memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Memory {
void ReclaimUnreferenced() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
}  // namespace Memory
