#pragma once
#include <random>
#include <string>
#include <vector>

#include "platform/sdl/SdlInputSender.h"

// Measures, in the window's own loop, how many frames go from an input
// event to the first drawn frame in which the first ball's velocity has
// changed for it. Events of each device are sent in turn, each at a random
// moment of a frame, from a ball at rest: a push toward one of the four
// directions, held a few frames, then let go (both edges count).
//
// For each event two counts, both in drawn frames and counting the one
// that shows it:
//   frames       from the first frame that reads the event (its poll of the
//                events comes after the event): what the loop adds;
//   after_event  from the event itself: one more when it came while a frame
//                was already being made, which that frame cannot show.
// The ball's velocity as drawn is how far it moved between two drawn frames
// over the physics time between them, both read as the picture is made; a
// frame without a physics step draws the ball where it was and tells
// nothing new.
class LatencyProbe {
public:
    static constexpr int kAimFrames = 2;       // at 60 frames a second
    static constexpr int kEventsPerDevice = 24;
    static constexpr int kGiveUpFrames = 30;   // an event not shown by then is lost

    LatencyProbe(SdlBackend& backend, uint64_t seed);
    ~LatencyProbe();
    // Plugs in the virtual pad (without one the pad is left out, with the
    // reason) and watches the backend draw.
    void Begin();
    // After each frame: looks at what it drew, then schedules the next event.
    void AfterFrame(int framesPerSecond);
    bool done() const { return device_ >= SdlInputSender::kDevices; }
    // Every device measured, nothing lost, no event beyond the aim.
    bool metAim() const;
    // {"fps":..,"physics_steps_per_second":..,"aim_frames":2,"met":..,"devices":{"key":{...},...}}
    std::string ToJson(int framesPerSecond) const;

private:
    enum class Phase { Settle, Waiting, Hold };
    struct Counts {
        std::vector<int> frames, afterEvent;
        int midFrame = 0;   // came while a frame was being made
        int stepless = 0;   // read by a frame that ran no physics step
        int disturbed = 0;  // something else moved the ball meanwhile: sent again
        int lost = 0;
        std::string missing;  // why the device was not measured
    };
    void Next(bool press, int framesPerSecond);
    // The first ball where the frame drew it, and the physics clock it was drawn at.
    struct Drawn {
        bool ball = false;
        Vector2 at;
        double physicsTime = 0;
    };

    SdlBackend& backend_;
    SdlInputSender sender_;
    std::mt19937 random_;
    Counts counts_[SdlInputSender::kDevices];
    int device_ = 0;
    Phase phase_ = Phase::Settle;
    int wait_ = 0;          // frames left in this phase
    int restFrames_ = 0;    // stepped frames in a row with the ball still
    bool press_ = false;    // the event waited for is a push (else a let-go)
    bool counted_ = true;   // false: a let-go after a disturbed push, not measured
    Vector2 direction_;
    Drawn drawn_;
    Vector2 drawnAt_, velocity_, home_;
    double drawnPhysicsTime_ = 0;
    bool seenBall_ = false;
    bool readStepless_ = false;  // the frame that read the event waited for ran no physics step
    int64_t waitedSince_ = 0;
};
