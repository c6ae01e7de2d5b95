#pragma once
#include <string>

// What tells this build of the game from any other: the hash of the running
// program's own file. Box2D repeats a simulation exactly only with the same
// binary, so a recording made by another build must not be played by this one.
// Where the program's file cannot be read, the time this file was compiled
// stands in (less strict: a rebuild that did not recompile it goes unnoticed).
namespace BuildIdentity {
// Sixteen hex digits after "exe-" (or "compiled-" and the compile time); worked out once.
const std::string& Get();
}  // namespace BuildIdentity
