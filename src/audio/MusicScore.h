#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Synth.h"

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

// The sounds still going where a stretch of the track ends, for the next.
struct Carry;

// The same track made in pieces that may run at once, one stretch of the track each, then
// mixed down once all of them have run; the caller decides where the pieces run. The pieces
// refer to this object, which must outlive them. Any number of stretches gives the same track.
// `inOrder`: the caller runs the pieces one after another in the order given, on one
// thread. Then each stretch goes on with the sounds the one before left going instead of
// computing them again from their start, and the pieces also make all of the mixdown but
// its last, quick step, a stretch at a time: no piece is much longer than another.
class Rendering {
public:
    Rendering(int sampleRate, int stretches, bool inOrder = false);
    ~Rendering();
    std::vector<std::function<void()>> Pieces();
    void Mixdown();  // after every piece
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }

private:
    int64_t Start(int stretch) const { return frames_ * stretch / stretches_; }
    void MakeStretch(int stretch);
    // The echo and the saturation of frames [from, to), in order, and their peak.
    void Finish(int64_t from, int64_t to);

    int rate_;
    int64_t frames_;
    int stretches_;
    bool inOrder_;
    std::vector<float> dry_, echo_;
    std::unique_ptr<Carry> carry_;
    Synth::PingPongDelay echoLine_;
    float peak_ = 0;
    std::shared_ptr<const AudioClip> clip_;
};

}  // namespace MusicScore
