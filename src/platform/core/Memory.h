#pragma once

namespace Memory {
// Gives the memory the process no longer uses back to the system at once,
// where the C library can (glibc's malloc_trim); elsewhere nothing is done.
// A scene load is a good moment: the last scene's objects are gone. Costs a
// walk over the allocator's free lists, so not for every frame.
void ReclaimUnreferenced();
}  // namespace Memory
