#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"

// The game's music track: steady, minimal and driving, in A minor at about
// 167 beats a minute, about 110 s long. Its sections begin exactly at the
// points where a run's music may start, and the loop points (the end of the
// opening phrase and the end of the first part) close sections too, so a
// jump to or from any of them lands on a bar line.
namespace MusicScore {

struct Section {
    const char* name;
    double start, end;  // seconds
    int beats;          // whole beats; the section's own beat is (end - start) / beats
};

// In order, end to end, from 0 to Length().
const std::vector<Section>& Sections();
double Length();
int64_t Frames(int sampleRate);

// Renders the whole track (stereo). Takes a second or so: call it off the game thread.
std::shared_ptr<const AudioClip> Render(int sampleRate);

}  // namespace MusicScore
