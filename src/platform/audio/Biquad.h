#pragma once

// A second-order low-pass (Butterworth response) on two channels. Its cutoff
// may change between blocks: the state carries over, so a sweep is smooth.
class BiquadLowPass {
public:
    // Cutoff in Hz, clamped to [10, 0.49 * sampleRate]; NaN opens the filter fully.
    void SetCutoff(double hz, double sampleRate);
    double cutoff() const { return cutoff_; }
    // Filters `frames` interleaved stereo frames in place.
    void Process(float* stereo, int frames);
    void Clear();

    static constexpr double kQ = 0.70710678118654752;

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_[2] = {0, 0}, z2_[2] = {0, 0};
    double cutoff_ = 0;
};
