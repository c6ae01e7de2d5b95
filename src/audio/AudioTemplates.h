#pragma once

class GameObject;

namespace AudioTemplates {
// The sound library's object: the music source with its low-pass, the
// effects player and the library, with the game's clips (their clocks until
// the real sounds are made) and the bit-crush on the effects.
GameObject* SoundLibraryObject();
}  // namespace AudioTemplates
