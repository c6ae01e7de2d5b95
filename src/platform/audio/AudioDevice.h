#pragma once

class Mixer;

// Where the mixer's output goes. A device either pulls buffers from the
// mixer on its own thread (a sound card) or is moved on by the frame loop
// (no sound card, a file).
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Begins taking sound from `mixer`; false when the device cannot run.
    virtual bool Start(Mixer& mixer) = 0;
    // Stops for good; once it returns the mixer is no longer called.
    virtual void Stop() = 0;
    // Called by the frame loop with the real time of the frame (seconds).
    virtual void Update(float /*unscaledDt*/) {}
    // A person can hear it (worth preparing the sounds for).
    virtual bool audible() const = 0;
};
