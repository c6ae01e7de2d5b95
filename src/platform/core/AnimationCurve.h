#pragma once
#include <vector>

// A curve of keyframes with in and out tangents, evaluated with cubic Hermite
// segments. Outside its keys it holds the first or last value (clamped).
struct Keyframe {
    float time = 0, value = 0;
    float inTangent = 0, outTangent = 0;  // slopes, value per unit of time
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    // Rises from (t0, v0) to (t1, v1) with zero slope at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

    float Evaluate(float t) const;
    void AddKey(Keyframe k);
    const std::vector<Keyframe>& keys() const { return keys_; }

private:
    std::vector<Keyframe> keys_;  // sorted by time
};
